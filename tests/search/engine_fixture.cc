/*
 * Builds the state the engine tests run on and turns results into short strings they can compare.
 * Nearly everything passes through the globals g_search, g_objects and g_run, so order matters:
 * options first, then prepare_engine(), then cycles. In a cycle, matching leaves hit nodes in the
 * current structure, forming turns leaves into alignments held in slots, and keeping hands those
 * to a group before the next cycle resets the structure. The text helpers only read.
 */
#include "search/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/run_state.h"
#include "grammar/grammar_state.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/hit_node.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/costs.h"
#include "search/forming.h"
#include "search/hit_matching.h"
#include "search/hit_structure.h"
#include "search/scaling_factors.h"
#include "search/search_state.h"
#include "support/test_corpus.h"

namespace {

// An empty pattern answers false. A "<" that is contents rather than an ID symbol does not count
// either.
bool bracketed(sequence* pattern) {
  child_link* first = pattern->first_link();
  if (first == nullptr) return false;
  auto* s = static_cast<symbol*>(first->child);
  return s->type == symbol_type::LB && s->status == symbol_status::ID;
}

}  // namespace

// Call before prepare_engine(), which reads HIT_STRUCTURE_ROWS and whose costs depend on
// COST_FACTOR; a test overrides single options in between.
void set_engine_defaults() {
  g_search.options.COST_FACTOR = 1.0;
  g_search.options.HIT_STRUCTURE_ROWS = 1000;
  g_search.options.FAIL_SCORE = -100;
  g_search.options.MAX_DRIVING_GAP = 10;
  g_search.options.MAX_TARGET_GAP = 10;
  g_search.options.MAX_NEW_GAP = 10;
  g_search.options.WINDOW_SIZE = 100;
}

test_corpus prepare_engine(const std::string& corpus) {
  test_corpus loaded(corpus);
  // Puts bit costs on the patterns' symbols, so it comes before the steps that work out pattern
  // costs and scaling factors.
  set_up_alphabet(loaded.root(), loaded.id_marks());
  for (child_link* p = g_objects.Old->first_link(); p != nullptr; p = p->next)
    compute_pattern_costs(static_cast<sequence*>(p->child));
  compute_scaling_factors();
  allocate_search_tables(g_search.options.HIT_STRUCTURE_ROWS);
  g_search.current_new_pattern = new_pattern(0);
  start_cycle(1);
  return loaded;
}

void start_cycle(int cycle) {
  g_run.cycle_count = cycle;
  reset_hit_structure();
}

void match_pairs(int cycle, const std::vector<std::pair<sequence*, sequence*>>& pairs) {
  for (const auto& [driving, target] : pairs) {
    g_objects.hit_template->driving_pattern = driving;
    g_objects.hit_template->target_pattern = target;
    // Both sides must qualify. New "j k m n" against "< %N 1 j k >" goes symbol by symbol; in a
    // later cycle the alignment "< %N 1 j k >" against the sentence goes through the references.
    if (bracketed(driving) && bracketed(target)) {
      match_bracketed_patterns(driving, target, cycle == 1);
    } else {
      child_link* cursor = nullptr;
      match_patterns(driving, cursor, target, parse_mode::re_parsing, cycle == 1);
    }
  }
}

std::vector<sequence*> form_alignments(const forming_options& options) {
  search_state& s = g_search;
  sort_leaves(0, s.hits.fe_sort - 1);
  std::vector<sequence*> formed;
  int position = 0;
  int slot = 0;
  sequence* alignment = nullptr;
  while (hit_node* leaf = next_leaf(position, alignment, slot)) {
    // A CD equal to FAIL_SCORE fails too: at -100 against -100 the leaf is passed over, and the
    // loop goes on to the next one.
    if (!(leaf->CD > g_search.options.FAIL_SCORE)) continue;
    if (sequence* a = unify_best(slot, options)) formed.push_back(a);
  }
  return formed;
}

void keep_alignments(const std::vector<sequence*>& alignments) {
  search_state& s = g_search;
  for (sequence* a : alignments) {
    g_objects.current_alignments_from_parsing->add_child(a);
    // The group owns the alignment now, so no slot may go on holding it.
    for (sequence*& entry : s.hits.leaf_alignment)
      if (entry == a) entry = nullptr;
  }
}

std::vector<sequence*> run_cycle(int cycle,
                                 const std::vector<std::pair<sequence*, sequence*>>& pairs) {
  start_cycle(cycle);
  match_pairs(cycle, pairs);
  std::vector<sequence*> formed = form_alignments();
  keep_alignments(formed);
  return formed;
}

sequence* with_row_pattern(const std::vector<sequence*>& list, int r, sequence* pattern) {
  for (sequence* a : list) {
    // The first column is enough, because a column records the row's pattern even where that row
    // has no symbol. Row r must exist in every alignment of the list.
    if (static_cast<symbol*>(a->first_link()->child)->get_al_el(r).original_pattern == pattern)
      return a;
  }
  return nullptr;
}

const char* const kSentenceCorpus =
    "[[(j k m n)] [(< !%N !1 j k >) (< !%V !2 m n >) (< !%S !3 < %N > < %V > >)]]";

std::string leaves_text() {
  std::string text;
  for (int position = 0; position < g_search.hits.fe_sort; ++position) {
    std::string path;
    // Climbs from leaf to root, putting each step in front: "k 1:4", then "j 0:3", gives "j 0:3 k
    // 1:4".
    for (hit_node* node = g_search.hits.leaf_array[g_search.hits.leaf_index[position]];
         node != g_objects.hit_root; node = node->parent) {
      std::string step = std::string(node->driving_symbol->name()) + " " +
                         std::to_string(node->d_pos) + ":" + std::to_string(node->t_pos);
      path = path.empty() ? step : step + " " + path;
    }
    text += (text.empty() ? "" : " | ") + path;
  }
  return text;
}

std::string names_of(sequence* s) {
  std::string text;
  for (child_link* link = s->first_link(); link != nullptr; link = link->next)
    text += (text.empty() ? "" : " ") + std::string(static_cast<symbol*>(link->child)->name());
  return text;
}

std::string row_text(sequence* alignment, int r) {
  std::string text;
  for (child_link* link = alignment->first_link(); link != nullptr; link = link->next) {
    symbol* held = static_cast<symbol*>(link->child)->get_row_symbol(r);
    text += (text.empty() ? "" : " ") + std::string(held != nullptr ? held->name() : "-");
  }
  return text;
}

std::string column_statuses(sequence* alignment) {
  std::string text;
  for (child_link* link = alignment->first_link(); link != nullptr; link = link->next) {
    const symbol_status status = static_cast<symbol*>(link->child)->status;
    text += status == symbol_status::ID ? 'I' : status == symbol_status::CNT ? 'C' : '?';
  }
  return text;
}

double cost(const char* name) {
  for (child_link* link = g_search.alphabet->first_link(); link != nullptr; link = link->next) {
    auto* type = static_cast<symbol*>(link->child);
    if (std::strcmp(type->name(), name) == 0) return type->bit_cost;
  }
  // An unknown name fails the test without stopping it, and 0.0 is returned.
  ADD_FAILURE() << "no symbol type " << name;
  return 0.0;
}

// Needs prepare_engine() first, and a span within the table.
double factor(int span) { return g_search.scaling_factors[span]; }
