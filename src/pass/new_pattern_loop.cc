#include "pass/new_pattern_loop.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/fatal.h"
#include "base/interruption.h"
#include "base/progress.h"
#include "base/run_state.h"
#include "display/alignment_block.h"
#include "grammar/grammar.h"
#include "grammar/probabilities.h"
#include "learning/extraction.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/printing.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "pass/finished_learning.h"
#include "search/full_alignment.h"
#include "search/hit_matching.h"
#include "search/search_cycle.h"
#include "search/search_state.h"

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
  for (sequence* a : list->children<sequence>()) {
    if (written >= most) break;
    write_alignment_with_scores(a, {.flat_form = false});
    ++written;
  }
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
    g_search.best_score = g_search.options.FAIL_SCORE;
    g_search.window_cursor_moved = false;
    if (g_objects.driving_patterns_and_alignments->first_link() != nullptr)
      fatal_error("driving_patterns_and_alignments not empty.");
    std::fprintf(report(), "DRIVING PATTERN FROM NEW (");
    print_progress_label();
    std::fprintf(report(), ")\n\n");
    print_id_and_line(pattern);
    g_objects.driving_patterns_and_alignments->add_child(pattern);
    for (int cycle = 1; search_cycle(mode, cycle); ++cycle) {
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
void learn_from_best(group* kept, const pass_options& options) {
  const int limit = std::max(options.EXTRACTION_LIMIT, 1);
  int treated = 0;
  for (child_link* link = kept->first_link(); link != nullptr;) {
    tree_element* a = link->child;
    extract_patterns_and_classes(static_cast<sequence*>(a), options.limits);
    if (++treated >= limit) break;
    link = kept->get_el_pos_by_child(a)->next;
  }
}

}  // namespace

pass_options pass_options_of(const parameter_values& p, const table_limits& limits) {
  pass_options o;
  o.limits = limits;
  o.EXTRACTION_LIMIT = p.EXTRACTION_LIMIT;
  o.PROBABILITIES = p.PROBABILITIES != 0;
  return o;
}

std::vector<long> parse_new_patterns(parse_mode mode, const pass_options& options,
                                     void (*after_each)()) {
  const bool learning = mode == parse_mode::learning;
  std::vector<long> purges;
  g_search.final_alignment_count = 0;
  g_run.pattern_count = 0;
  begin_pass(learning ? run_pass::learning : run_pass::re_parse, g_objects.New->child_count());
  for (sequence* pattern : g_objects.New->children<sequence>()) {
    stop_if_interrupted({.finished = g_run.pattern_count});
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
    const long purges_before = g_search.hits.purges;
    run_windows(pattern, mode);
    purges.push_back(g_search.hits.purges - purges_before);
    if (after_each != nullptr) after_each();

    if (learning) {
      report_stored_pattern(pattern);
      g_objects.current_alignments_from_parsing->sort_by_cd(kUnsortable);
      learn_from_best(g_objects.current_alignments_from_parsing, options);
    }
    if (options.PROBABILITIES) {
      child_link* best = g_objects.current_alignments_from_parsing->first_link();
      compute_probabilities(best != nullptr ? static_cast<sequence*>(best->child) : nullptr);
    }

    group* kept = g_objects.current_alignments_from_parsing;
    while (child_link* first = kept->first_link()) {
      tree_element* a = first->child;
      kept->extract_child(a);
      g_objects.finished_alignments->add_child(a);
    }
    if (learning) {
      retire_created_patterns();
      release_finished_alignments();
    }
    note_pattern_finished();
  }
  g_search.current_new_pattern = nullptr;
  g_search.stored_new_pattern = nullptr;
  clear_terminal_progress();
  return purges;
}
