// A benchmark of the innermost loop of the search: a long New pattern
// matched symbol by symbol against many Old patterns, with pruning as the
// slots run short. It prints the hits added per second and checks nothing.
// Built on demand with the test fixtures, not run by ctest:
//   make bench-hits
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "model/global_objects.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/engine_fixture.h"
#include "search/hit_matching.h"
#include "search/search_state.h"
#include "support/report_capture.h"
#include "support/test_corpus.h"

namespace {

constexpr int kNewLength = 199;
constexpr int kOldPatterns = 900;  // the alphabet holds at most 999 types
constexpr int kOldLength = 12;
constexpr int kAlphabet = 26;

// One New pattern and kOldPatterns Old patterns of random letters; each Old
// pattern opens with an ID symbol of its own.
std::string random_corpus() {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> letter(0, kAlphabet - 1);
  std::string text = "[[(";
  for (int i = 0; i < kNewLength; ++i)
    text += std::string(1, static_cast<char>('a' + letter(random))) + " ";
  text += ")] [";
  for (int p = 0; p < kOldPatterns; ++p) {
    text += "(!k" + std::to_string(p);
    for (int i = 0; i < kOldLength; ++i)
      text += std::string(" ") + static_cast<char>('a' + letter(random));
    text += ") ";
  }
  return text + "]]";
}

// The number of hits cycle 1 hands to add_hit().
long long count_hits() {
  long long hits = 0;
  for (child_link* d = new_pattern(0)->first_link(); d != nullptr; d = d->next) {
    auto* s = static_cast<symbol*>(d->child);
    for (child_link* p = g_objects.Old->first_link(); p != nullptr; p = p->next) {
      for (child_link* t = static_cast<sequence*>(p->child)->first_link(); t != nullptr;
           t = t->next) {
        auto* u = static_cast<symbol*>(t->child);
        if (u->status != symbol_status::ID && s->status != symbol_status::ID &&
            std::string(s->name()) == u->name())
          ++hits;
      }
    }
  }
  return hits;
}

std::size_t count_of(const std::string& text, const std::string& word) {
  std::size_t n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

TEST(HitBench, LongNewPatternAgainstManyOldPatterns) {
  for (int gaps : {0, 2, 4}) {
    report_capture report;
    set_engine_defaults();
    g_search.options.HIT_STRUCTURE_ROWS = 5000;
    g_search.options.WINDOW_SIZE = kNewLength;
    g_search.options.MAX_DRIVING_GAP = gaps;
    g_search.options.MAX_TARGET_GAP = gaps;
    const test_corpus loaded = prepare_engine(random_corpus());
    const long long hits = count_hits();
    const auto start = std::chrono::steady_clock::now();
    for (child_link* p = g_objects.Old->first_link(); p != nullptr; p = p->next) {
      child_link* cursor = nullptr;
      match_patterns(new_pattern(0), cursor, static_cast<sequence*>(p->child),
                     parse_mode::re_parsing, true);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("gaps %d: %lld hits in %.3f s, %.0f hits/s, %zu purges, %d leaves at the end\n",
                gaps, hits, seconds, hits / seconds, count_of(report.text(), "PURGING OF"),
                g_search.hits.fe_sort);
  }
}

}  // namespace
