#include "grammar/new_pattern_loop.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/fatal.h"
#include "base/progress.h"
#include "base/run_state.h"
#include "display/alignment_block.h"
#include "grammar/grammar.h"
#include "grammar/probabilities.h"
#include "grammar/re_parse.h"
#include "input/parameters.h"
#include "learning/extraction.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/printing.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/hit_matching.h"
#include "search/search_cycle.h"
#include "search/search_state.h"

// Used in this file only.

// Removes and destroys every member of list that is not a full alignment.
static void weed_alignments(group* list);

namespace {

// How many of the best alignments learning mode writes after each window.
constexpr int kBestShown = 5;

// The failure of a sort of the kept alignments by CD.
constexpr char kUnsortable[] = "No best alignment found in sort_by_cd()";

void print_id_and_line(sequence* pattern) {
  pattern->print_ID();
  std::fprintf(report(), " ");
  print_pattern_line(pattern, print_mode::no_frequencies);
}

void write_members(group* list, int most) {
  int written = 0;
  for (child_link* l = list->first_link(); l != nullptr && written < most; l = l->next, ++written)
    write_alignment_with_scores(static_cast<sequence*>(l->child), {.flat_form = false});
}

// The end of one window: the best alignments so far, sorted, and (when
// re-parsing) weeded of those that are not full.
void report_window(parse_mode mode) {
  group* kept = g_objects.current_alignments_from_parsing;
  if (kept->first_link() == nullptr) {
    std::fprintf(report(), "BEST ALIGNMENT FOUND SINCE START: None\n\n");
    return;
  }
  kept->sort_by_cd(kUnsortable);
  if (mode == parse_mode::learning) {
    std::fprintf(report(), "%s%d%s", "BEST ALIGNMENTS FOUND UP TO ", kBestShown, " (");
    print_progress_label();
    std::fprintf(report(), ")\n\n");
    write_members(kept, kBestShown);
    return;
  }
  std::fprintf(report(), "BEST ALIGNMENTS (FULL) BEFORE WEEDING\n\n");
  write_members(kept, kept->child_count());
  weed_alignments(kept);
  if (kept->first_link() == nullptr) {
    std::fprintf(report(), "No alignments left after weeding.\n\n");
  } else {
    std::fprintf(report(), "BEST ALIGNMENTS (FULL) AFTER WEEDING:\n\n");
    write_members(kept, kept->child_count());
  }
}

// Runs the windows of the current New pattern. A window whose first cycle
// leaves the window cursor where it was (no target was matched symbol by
// symbol) would be followed by the same window again; the windows end there.
void run_windows(sequence* pattern, parse_mode mode) {
  // Learning from the previous New pattern may have changed Old.
  forget_reference_summaries();
  g_run.window_count = 0;
  g_search.window_cursor = nullptr;
  do {
    g_run.cycle_count = 0;
    ++g_run.window_count;
    g_search.best_score = params.FAIL_SCORE;
    g_search.window_cursor_moved = false;
    if (g_objects.driving_patterns_and_alignments->first_link() != nullptr)
      fatal_error("driving_patterns_and_alignments not empty.");
    std::fprintf(report(), "DRIVING PATTERN FROM NEW (");
    print_progress_label();
    std::fprintf(report(), ")\n\n");
    print_id_and_line(pattern);
    g_objects.driving_patterns_and_alignments->add_child(pattern);
    while (search_cycle(mode)) {
    }
    report_window(mode);
    std::fprintf(report(), "END OF ");
    print_progress_label();
    std::fprintf(report(), "\n\n");
  } while (g_search.window_cursor != nullptr && g_search.window_cursor_moved);
}

void report_stored_pattern(sequence* pattern) {
  sequence* stored = g_search.stored_new_pattern;
  std::fprintf(report(), "%s%d%s%d%s", "From current_new_pattern ID", pattern->ID,
               ",\nthe corresponding pattern stored in Old is ID", stored->ID, ": ");
  print_pattern_line(stored, print_mode::no_frequencies);
  print_symbol_list(stored);
}

// Hands the best alignments, in order, to learning, at least the first and
// at most EXTRACTION_LIMIT. Learning may take other members out of the list
// and append new ones as it goes; the walk follows the list as it is.
void learn_from_best(group* kept) {
  const int limit = std::max(params.EXTRACTION_LIMIT, 1);
  int treated = 0;
  for (child_link* link = kept->first_link(); link != nullptr;) {
    tree_element* a = link->child;
    extract_patterns_and_classes(static_cast<sequence*>(a));
    if (++treated >= limit) break;
    link = kept->get_el_pos_by_child(a)->next;
  }
}

}  // namespace

void parse_new_patterns(parse_mode mode) {
  const bool learning = mode == parse_mode::learning;
  g_search.final_alignment_count = 0;
  g_run.pattern_count = 0;
  for (child_link* p = g_objects.New->first_link(); p != nullptr; p = p->next) {
    auto* pattern = static_cast<sequence*>(p->child);
    g_search.current_new_pattern = pattern;
    ++g_run.pattern_count;
    std::fprintf(report(), "NEXT PATTERN FROM NEW:\n\n");
    print_id_and_line(pattern);
    print_symbol_list(pattern);

    if (learning) {
      auto* stored = new sequence;
      g_objects.Old->add_child(stored);
      g_objects.naive_grammar->patterns->add_child_if_absent(stored);
      g_search.stored_new_pattern = stored;
    }
    run_windows(pattern, mode);
    if (!learning) count_patterns_and_symbol_types();

    if (learning) {
      report_stored_pattern(pattern);
      g_objects.current_alignments_from_parsing->sort_by_cd(kUnsortable);
      learn_from_best(g_objects.current_alignments_from_parsing);
    }
    if (params.PROBABILITIES) {
      child_link* best = g_objects.current_alignments_from_parsing->first_link();
      compute_probabilities(best != nullptr ? static_cast<sequence*>(best->child) : nullptr);
    }

    group* kept = g_objects.current_alignments_from_parsing;
    while (child_link* first = kept->first_link()) {
      tree_element* a = first->child;
      kept->extract_child(a);
      g_objects.finished_alignments->add_child(a);
    }
  }
  g_search.current_new_pattern = nullptr;
  g_search.stored_new_pattern = nullptr;
  clear_terminal_progress();
}

void weed_alignments(group* list) {
  std::vector<sequence*> weeds;
  for (child_link* l = list->first_link(); l != nullptr; l = l->next) {
    auto* a = static_cast<sequence*>(l->child);
    if (!is_full_alignment(a)) weeds.push_back(a);
  }
  for (sequence* a : weeds) {
    list->extract_child(a);
    delete a;
  }
}

bool is_full_alignment(sequence* alignment) {
  if (!all_new_ID_symbols_matched(alignment)) return false;
  for (child_link* c = alignment->first_link(); c != nullptr; c = c->next) {
    auto* column = static_cast<symbol*>(c->child);
    if (column->is_a_hit) continue;
    symbol* s = nullptr;
    for (int row = 1; row < alignment->sequence_depth && s == nullptr; ++row)
      s = column->get_row_symbol(row);
    if (s == nullptr) fatal_error("Empty column in sequence::is_full_alignment()");
    if (s->status == symbol_status::CNT) return false;
  }
  return true;
}

bool all_new_ID_symbols_matched(sequence* alignment) {
  if (alignment->sequence_depth < 2)
    fatal_error("Invalid alignment in sequence::all_new_ID_symbols_matched()");
  child_link* first_column = alignment->first_link();
  if (first_column == nullptr) return false;
  sequence* new_pattern = alignment->row_pattern(0);
  if (new_pattern == nullptr) return false;
  child_link* cursor = nullptr;
  for (child_link* l = new_pattern->first_link(); l != nullptr; l = l->next) {
    auto* s = static_cast<symbol*>(l->child);
    if (s->status != symbol_status::CNT) continue;
    symbol* column = nullptr;
    do {
      cursor = cursor == nullptr ? first_column : cursor->next;
      column = cursor != nullptr ? static_cast<symbol*>(cursor->child) : nullptr;
    } while (column != nullptr && column->get_row_symbol(0) == nullptr);
    if (column == nullptr || !column->is_a_hit || column->get_row_symbol(0) != s) return false;
  }
  return true;
}
