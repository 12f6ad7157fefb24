// Unit tests of the learning pass's listings and helpers: the name listing
// of the alphabet of Old, the ordering by ID, the listing by kind, and the
// size of the hit structure tables.
#include "pass/learning_pass.h"

#include <gtest/gtest.h>

#include <string>

#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "support/report_capture.h"
#include "support/test_corpus.h"

namespace {

// The learning pass on the corpus text; returns its report.
std::string pass_report(report_capture& report, const std::string& corpus) {
  const test_corpus loaded = load_test_corpus(corpus);
  learning_pass(loaded.setup());
  return report.text();
}

// The report from the alphabet listing of Old to the end.
std::string alphabet_listing(const std::string& text) {
  return text.substr(text.find("Symbols in Old after learning:"));
}

TEST(LearningPass, NamesOfOldTenToALine) {
  const struct {
    const char* corpus;
    const char* names;
    int size;
  } cases[] = {
      {"[[] []]", "", 0},
      {"[[] [(a)]]", "a.\n\n", 1},
      {"[[] [(a b c d e f g h i j)]]", "a, b, c, d, e, f, g, h, i, j.\n\n", 10},
      {"[[] [(a b c d e f g h i j k)]]", "a, b, c, d, e, f, g, h, i, j,\n\nk.\n\n", 11},
      {"[[] [(a b c d e f g h i j) (k l m n o p q r s t)]]",
       "a, b, c, d, e, f, g, h, i, j,\n\nk, l, m, n, o, p, q, r, s, t.\n\n", 20},
  };
  for (const auto& c : cases) {
    report_capture report;
    std::string listing = alphabet_listing(pass_report(report, c.corpus));
    EXPECT_EQ(listing.substr(0, listing.find("Current")),
              std::string("Symbols in Old after learning:\n\n") + c.names)
        << c.corpus;
    EXPECT_NE(listing.find("Current alphabet size = " + std::to_string(c.size) + "\n\n"),
              std::string::npos)
        << c.corpus;
  }
}

TEST(LearningPass, NegativeHitStructureRowsRunLikeZero) {
  for (int rows : {0, -7}) {
    report_capture report;
    parameter_values params;
    params.HIT_STRUCTURE_ROWS = rows;
    const test_corpus loaded = load_test_corpus("[[(a b)] [(a c)]]");
    // Without a single leaf slot the first hit already calls for pruning.
    EXPECT_EQ(fatal_message_of([&] { learning_pass(loaded.setup(params)); }),
              "Too few entries in half_list[]");
  }
}

TEST(LearningPass, HitStructureRowsAboveAMillionAreFatal) {
  for (int rows : {1000001, 2147483647}) {
    report_capture report;
    parameter_values params;
    params.HIT_STRUCTURE_ROWS = rows;
    const test_corpus loaded = load_test_corpus("[[(a b)] [(a c)]]");
    EXPECT_EQ(fatal_message_of([&] { learning_pass(loaded.setup(params)); }),
              "HIT_STRUCTURE_ROWS is too large for the hit structure tables")
        << rows;
  }
}

// A sequence of one symbol a with the given kind, for the helpers below.
sequence* kind_pattern(pattern_kind kind) {
  auto* s = new sequence(kind);
  s->add_child(new symbol("a", 1, -1));
  return s;
}

TEST(SortById, AscendingIds) {
  report_capture report;
  group list;
  sequence* first = kind_pattern(pattern_kind::none);  // ID 1
  sequence* second = kind_pattern(pattern_kind::none);
  sequence* third = kind_pattern(pattern_kind::none);
  list.add_child(third);
  list.add_child(first);
  list.add_child(second);
  list.sort_by_id();
  std::string ids;
  for (child_link* link = list.first_link(); link != nullptr; link = link->next)
    ids += std::to_string(static_cast<sequence*>(link->child)->ID) + " ";
  EXPECT_EQ(ids, "1 2 3 ");
}

TEST(ListCreated, ByKind) {
  report_capture report;
  group list;
  list.add_child(kind_pattern(pattern_kind::basic));
  list.add_child(kind_pattern(pattern_kind::abstract));
  sequence* frequent = kind_pattern(pattern_kind::basic);
  frequent->frequency = 2;
  list.add_child(frequent);
  list_created(&list, "Basic:", pattern_kind::basic);
  list_created(&list, "All:", pattern_kind::none);
  list_created(&list, "Codes:", pattern_kind::code);
  EXPECT_EQ(report.text(),
            "Basic:\n\nID1: (a)\n\nID3: (a)*2\n\n"
            "All:\n\nID1: (a)\n\nID2: (a)\n\nID3: (a)*2\n\n"
            "Codes:\n\n");
}

}  // namespace
