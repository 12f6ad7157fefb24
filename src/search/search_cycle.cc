#include "search/search_cycle.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "base/fatal.h"
#include "base/interruption.h"
#include "base/output_files.h"
#include "base/progress.h"
#include "base/run_state.h"
#include "display/alignment_block.h"
#include "display/horizontal_drawing.h"
#include "model/classes.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/hit_node.h"
#include "model/printing.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/forming.h"
#include "search/hit_matching.h"
#include "search/hit_structure.h"
#include "search/search_state.h"

// Used in this file only.

// Matches every driving pattern against every target; true when the hit
// structure has at least one hit sequence. Empties the driving list.
// first_cycle: the window's first cycle.
static bool build_hit_structures(parse_mode mode, bool first_cycle);

// Forms an alignment from each leaf whose CD passes FAIL_SCORE, best leaf
// first, up to one more than MAX_ALIGNMENTS_IN_ONE_CYCLE, each with
// unify_best() and options; true when at least one was formed.
static bool make_alignments(const forming_options& options);

// Keeps, for every symbol of the current New pattern, the best KEEP_ROWS
// alignments that match it; the best DRIVING_KEEP_ROWS of those drive the
// next cycle. The kept ones pass to current_alignments_from_parsing and are
// filed in their classes; the rest are destroyed.
static void select_alignments(parse_mode mode);

// Destroys the alignments of the cycle that were not retained.
static void purge_al_constrs();

// Notes the best CD of the window so far, found in cycle number cycle, and
// reports it.
static void find_best_score(int cycle);

// True (with a report) when the best score has not improved for
// MAX_UNSUPPORTED_CYCLES cycles up to cycle number cycle.
static bool unsupported_limit_reached(int cycle);

namespace {

// True when the cycles write their tracing: always, but under --brief.
bool tracing() { return !g_search.options.brief; }

// Writes before, the progress label and after, when the cycles write their
// tracing.
void print_labelled(const char* before, const char* after) {
  if (!tracing()) return;
  std::fprintf(report(), "%s", before);
  print_progress_label();
  std::fprintf(report(), "%s", after);
}

void check_columns(sequence* pattern) {
  g_search.limits.check(fixed_table::search_columns, pattern->child_count() + 1);
}

// Matches driving against target, through class references when both are
// bracketed, else symbol by symbol from cursor; true for the latter.
// first_cycle: the window's first cycle.
bool match_pair(sequence* driving, bool driving_bracketed, sequence* target, child_link*& cursor,
                parse_mode mode, bool first_cycle) {
  check_columns(target);
  g_objects.hit_template->target_pattern = target;
  if (driving_bracketed && summary_of(target).bracketed) {
    match_bracketed_patterns(driving, target, first_cycle);
    return false;
  }
  match_patterns(driving, cursor, target, mode, first_cycle);
  return true;
}

// Matches driving, in a cycle after the first, against every target of
// list (indexed by index) in its order. A bracketed driving pattern skips
// the bracketed targets it cannot meet (bracketed_targets()); that is safe
// only when no target could fail the column check on its own.
void match_list(sequence* driving, bool driving_bracketed, group* list, const target_index& index,
                parse_mode mode, std::vector<int>& positions) {
  if (!driving_bracketed ||
      !g_search.limits.fits(fixed_table::search_columns, index.most_symbols + 1LL)) {
    for (sequence* t : list->children<sequence>()) {
      child_link* cursor = nullptr;
      match_pair(driving, driving_bracketed, t, cursor, mode, false);
    }
    return;
  }
  bracketed_targets(index, driving, positions);
  for (int position : positions) {
    child_link* cursor = nullptr;
    match_pair(driving, driving_bracketed, index.members[position], cursor, mode, false);
  }
  // As after a walk over the whole list.
  if (!index.members.empty()) g_objects.hit_template->target_pattern = index.members.back();
}

// The rows of the selection table that may hold an entry: lifted, the table
// grows to as many as are asked for.
int usable_rows(int rows) {
  if (g_search.limits.lifted()) return std::max(rows, 0);
  return std::clamp(rows, 0, SELECTION_TABLE_SIZE);
}

// The columns of the selection table: one per New symbol, SELECTION_TABLE_SIZE
// unless the limits are lifted and the New pattern is longer.
int selection_columns() {
  const auto& table = g_search.symbol_selection_array;
  return table.empty() ? 0 : static_cast<int>(table[0].size());
}

// Makes the lifted selection table hold row k and column p.
void grow_selection_table(int k, int p) {
  auto& table = g_search.symbol_selection_array;
  const std::size_t columns = std::max<std::size_t>(selection_columns(), p + 1);
  if (table.size() <= static_cast<std::size_t>(k)) table.resize(k + 1);
  for (auto& row : table) row.resize(columns, nullptr);
}

// Writes the members of list five to a line: ID, CR and CD.
void list_members(group* list) {
  int index = 0;
  for (child_link* link : list->links()) {
    auto* a = child_as<sequence>(link);
    if (index > 0 && index % 5 == 0) std::fprintf(report(), "\n");
    a->print_ID();
    std::fprintf(report(), "%s%1.2f%s%1.2f", " CR = ", a->CR, ", CD = ", a->CD);
    std::fprintf(report(), "%s", link->next == nullptr ? "\n\n" : ", ");
    ++index;
  }
}

// Enters every alignment formed in the column of each New symbol it
// matches, in the first of the rows 0 to rows - 1 that is free there.
void fill_selection_table(int rows) {
  auto& table = g_search.symbol_selection_array;
  int position = 0;
  sequence* a = nullptr;
  int slot = -1;
  while (next_leaf(position, a, slot) != nullptr) {
    if (a == nullptr) continue;
    for (symbol* c : a->children<symbol>()) {
      const al_el& row0 = c->get_al_el(0);
      if (row0.row_symbol == nullptr || row0.same_column_below == -1) continue;
      const int p = row0.orig_patt_int_pos;
      if (p < 0 || (p >= SELECTION_TABLE_SIZE && !g_search.limits.lifted()))
        fatal_error("Invalid New position in select_alignments");
      for (int k = 0; k < rows; ++k) {
        if (k >= static_cast<int>(table.size()) || p >= selection_columns())
          grow_selection_table(k, p);
        if (table[k][p] == nullptr) {
          table[k][p] = a;
          break;
        }
      }
    }
  }
}

// Inserts into list by CD, once each, the alignments of the table's rows 0
// to rows - 1 in the columns of the New pattern's n symbols, row by row;
// answers how many.
int gather_selected(int rows, int n, group* list) {
  const auto& table = g_search.symbol_selection_array;
  std::unordered_set<sequence*> in_list;
  int added = 0;
  const int columns = std::min(n, selection_columns());
  for (int k = 0; k < rows && k < static_cast<int>(table.size()); ++k) {
    for (int p = 0; p < columns; ++p) {
      sequence* entry = table[k][p];
      if (entry != nullptr && in_list.insert(entry).second) {
        insert_by_cd(entry, list);
        ++added;
      }
    }
  }
  return added;
}

// The most entries, among rows 0 to rows - 1, that a column of the New
// pattern's n symbols holds in the table.
int fullest_column(int rows, int n) {
  const auto& table = g_search.symbol_selection_array;
  int most = 0;
  const int columns = std::min(n, selection_columns());
  const int held_rows = std::min(rows, static_cast<int>(table.size()));
  for (int p = 0; p < columns; ++p) {
    int filled = 0;
    while (filled < held_rows && table[filled][p] != nullptr) ++filled;
    most = std::max(most, filled);
  }
  return most;
}

// Hands the alignments the purge left to current_alignments_from_parsing
// and files them in their classes.
void keep_leaf_alignments() {
  int position = 0;
  sequence* a = nullptr;
  int slot = -1;
  while (next_leaf(position, a, slot) != nullptr) {
    if (a == nullptr) continue;
    g_objects.current_alignments_from_parsing->add_child(a);
    assign_to_classes(a);
  }
  g_search.hits.leaf_alignments_owned = false;
}

// Writes the selected alignments and the lists of the retained and the
// driving ones.
void show_selection(parse_mode mode, int retained, int driving) {
  print_labelled(mode == parse_mode::learning
                     ? "SELECTED SET OF (FULL AND PARTIAL) ALIGNMENTS FORMED IN "
                     : "SELECTED SET OF (FULL) ALIGNMENTS FORMED IN ",
                 "\n\n");
  int position = 0;
  sequence* a = nullptr;
  int slot = -1;
  while (hit_node* leaf = next_leaf(position, a, slot)) {
    if (a == nullptr) continue;
    write_alignment_with_scores(a, {.heading = "SELECTED ALIGNMENT", .node = leaf});
  }
  std::fprintf(report(), "%s%d%s", "LIST OF ", retained, " NEW ALIGNMENTS RETAINED IN ");
  print_labelled("", "\n\n");
  list_members(g_objects.retained_alignments);
  std::fprintf(report(), "%s%d%s", "LIST OF ", driving, " NEW DRIVING ALIGNMENTS FROM ");
  print_labelled("", "\n\n");
  list_members(g_objects.driving_patterns_and_alignments);
  flush_output(report());
}

// Learning forms partial alignments and scores them in full; the re-parse
// forms complete ones only and scores them by their codes.
forming_options forming_for(parse_mode mode) {
  const bool learning = mode == parse_mode::learning;
  return {.complete_test = !learning, .full_scoring = learning};
}

}  // namespace

bool search_cycle(parse_mode mode, int cycle) {
  stop_if_interrupted({.finished = g_run.pattern_count - 1,
                       .in_search = true,
                       .window = g_run.window_count,
                       .cycles = cycle - 1});
  g_run.cycle_count = cycle;
  show_terminal_progress();
  print_labelled("START OF ", ":\n\n");
  reset_hit_structure();
  const bool first_cycle = cycle == 1;
  bool found = build_hit_structures(mode, first_cycle);
  if (mode == parse_mode::learning && first_cycle)
    g_search.stored_new_pattern->add_ID_symbols(nullptr);
  if (!found || !make_alignments(forming_for(mode))) {
    destroy_hit_structure();
    return false;
  }
  select_alignments(mode);
  find_best_score(cycle);
  destroy_hit_structure();
  if (unsupported_limit_reached(cycle)) {
    g_objects.driving_patterns_and_alignments->unlink_all_children();
    return false;
  }
  print_labelled("END OF ", "\n\n");
  return true;
}

bool build_hit_structures(parse_mode mode, bool first_cycle) {
  print_labelled("DRIVING PATTERNS (", ")\n\n");
  group* driving_list = g_objects.driving_patterns_and_alignments;
  child_link* window_start = g_search.window_cursor;
  std::vector<int> positions;
  if (!first_cycle) {
    // Matching adds hits only: the lists stand as they are while the driving
    // patterns are matched.
    refresh_target_index(g_search.old_targets, g_objects.Old);
    refresh_target_index(g_search.kept_targets, g_objects.current_alignments_from_parsing);
  }
  for (sequence* driving : driving_list->children<sequence>()) {
    if (tracing()) {
      print_labelled("NEXT DRIVING PATTERN (", ")\n\n");
      driving->print_ID();
      std::fprintf(report(), " ");
      print_pattern_line(driving, print_mode::no_frequencies);
    }
    check_columns(driving);
    g_objects.hit_template->driving_pattern = driving;
    const bool bracketed = driving->is_bracketed();

    if (first_cycle) {
      bool moved = false;
      child_link* stopped_at = window_start;
      for (sequence* t : g_objects.Old->children<sequence>()) {
        child_link* cursor = window_start;
        if (match_pair(driving, bracketed, t, cursor, mode, true)) {
          moved = true;
          stopped_at = cursor;
        }
      }
      if (moved) g_search.window_cursor = stopped_at;
      g_search.window_cursor_moved = moved && stopped_at != window_start;
      break;
    }
    match_list(driving, bracketed, g_objects.Old, g_search.old_targets, mode, positions);
    match_list(driving, bracketed, g_objects.current_alignments_from_parsing, g_search.kept_targets,
               mode, positions);
  }
  driving_list->unlink_all_children();

  if (!g_objects.hit_root->child_nodes().empty()) {
    if (g_search.options.SHOW_H_STRUCTURE) show_hit_structure();
    sort_leaves(0, g_search.hits.fe_sort - 1);
    if (g_search.hits.fe_sort >= 1) {
      if (g_search.options.SHOW_UNSELECTED_ALIGNMENTS) {
        print_labelled("SET OF ALIGNMENTS FORMED, BEFORE SELECTION, IN ", "\n\n");
        flush_output(report());
      }
      return true;
    }
  }
  print_labelled("FOR ", ", NO HIT SEQUENCES HAVE BEEN FOUND.\n\n");
  return false;
}

bool make_alignments(const forming_options& options) {
  print_labelled("STARTING make_alignments (", ")\n\n");
  flush_output(report());
  g_search.formed_count = 0;
  g_search.new_pattern_contents.pattern = nullptr;
  g_search.hits.leaf_alignments_owned = true;
  int position = 0;
  sequence* existing = nullptr;
  int slot = -1;
  while (hit_node* leaf = next_leaf(position, existing, slot)) {
    if (!(leaf->CD > g_search.options.FAIL_SCORE)) continue;
    sequence* a = unify_best(slot, options);
    if (a == nullptr) continue;
    if (g_search.options.SHOW_UNSELECTED_ALIGNMENTS) {
      std::fprintf(report(), "NEW ALIGNMENT\n\n");
      a->print_ID();
      std::fprintf(report(), " : ");
      leaf->driving_pattern->print_ID();
      std::fprintf(report(), " : ");
      leaf->target_pattern->print_ID();
      std::fprintf(report(), " : ");
      leaf->print_ID();
      std::fprintf(report(), "%s%1.2f%s%1.2f%s%1.2f%s%1.12g%s%1.12g%s", " NSC = ", a->NSC,
                   ", EC = ", a->EC, ", CR = ", a->CR, ", CD = ", a->CD,
                   ",\nAbsolute P = ", a->absolute_P, "\n\n");
      draw_alignment(a);
      flush_output(report());
    }
    if (++g_search.formed_count > g_search.options.MAX_ALIGNMENTS_IN_ONE_CYCLE) {
      if (tracing())
        std::fprintf(report(), "%s%s%d%s", "Formation of alignments cut short by ",
                     "MAX_ALIGNMENTS_IN_ONE_CYCLE (", g_search.options.MAX_ALIGNMENTS_IN_ONE_CYCLE,
                     ")\n\n");
      break;
    }
  }
  // From here on only the leaves that hold an alignment are read.
  sort_leaves_holding_alignments();
  print_labelled("FINISHED make_alignments (", ")\n\n");
  flush_output(report());
  if (g_search.formed_count == 0) {
    print_labelled("FOR ", "\nNO NEW ALIGNMENTS HAVE BEEN FOUND.\n\n");
    return false;
  }
  return true;
}

void insert_by_cd(sequence* alignment, group* list) {
  for (sequence* s : list->children<sequence>()) {
    if (s->CD <= alignment->CD) {
      list->precede(alignment, s);
      return;
    }
  }
  list->add_child(alignment);
}

void select_alignments(parse_mode mode) {
  const int n = g_search.current_new_pattern->child_count();
  const int keep_rows = usable_rows(g_search.options.KEEP_ROWS);
  fill_selection_table(keep_rows);
  const int retained = gather_selected(keep_rows, n, g_objects.retained_alignments);
  const int driving = gather_selected(usable_rows(g_search.options.DRIVING_KEEP_ROWS), n,
                                      g_objects.driving_patterns_and_alignments);
  if (tracing()) {
    print_labelled("FOR ", "");
    std::fprintf(report(), "%s%s%d%s", ",\nTHE MAXIMUM NUMBER OF ENTRIES IN A COLUMN OF ",
                 "symbol_selection_array[][] IS ", fullest_column(keep_rows, n), "\n\n");
  }

  purge_al_constrs();
  keep_leaf_alignments();
  if (g_search.options.SHOW_ALL_PARSING_ALIGNMENTS) show_selection(mode, retained, driving);

  g_search.final_alignment_count += retained;
  g_objects.retained_alignments->unlink_all_children();
}

void purge_al_constrs() {
  print_labelled("STARTING purge_al_constrs (", ")\n\n");
  flush_output(report());
  for (auto& row : g_search.symbol_selection_array) std::fill(row.begin(), row.end(), nullptr);

  std::unordered_set<tree_element*> retained;
  for (tree_element* item : g_objects.retained_alignments->children()) retained.insert(item);
  int purged = 0;
  int position = 0;
  sequence* a = nullptr;
  int slot = -1;
  while (next_leaf(position, a, slot) != nullptr) {
    if (a == nullptr || retained.count(a) > 0) continue;
    if (g_search.options.VERBOSE) {
      std::fprintf(report(), "Alignment ");
      a->print_ID();
      std::fprintf(report(), "%s%d%s%s", " (hit node #", a->hit_node_ID, "), and code, is ",
                   "not to 'keep' and is purged\n\n");
    }
    delete a;
    g_search.hits.leaf_alignment[slot] = nullptr;
    ++purged;
  }
  if (tracing())
    std::fprintf(report(), "%s%d%s%d%s", "Number of alignments purged = ", purged,
                 "\n\nTotal number of sequences = ", g_search.final_alignment_count, "\n\n");
  print_labelled("FINISHED purge_al_constrs (", ")\n\n");
  flush_output(report());
}

void find_best_score(int cycle) {
  int position = 0;
  sequence* a = nullptr;
  int slot = -1;
  sequence* best = nullptr;
  while (next_leaf(position, a, slot) != nullptr) {
    if (a != nullptr) {
      best = a;
      break;
    }
  }
  if (best == nullptr && g_search.options.KEEP_ROWS < 1)
    fatal_error("Alignment not found in find_best_score",
                "KEEP_ROWS is " + std::to_string(g_search.options.KEEP_ROWS) +
                    (g_search.options.KEEP_ROWS == 0 ? " (left out of the parameters file)" : "") +
                    ": it must be at least 1, such as 5");
  if (best == nullptr) fatal_error("Alignment not found in find_best_score");
  if (best->CD > g_search.best_score) {
    g_search.best_score = best->CD;
    g_search.best_alignment = best;
    g_search.best_cycle = cycle;
  }
  if (!tracing()) return;
  std::fprintf(report(), "%s%d%s%1.2f%s", "THE BEST SCORE IN WINDOW ", g_run.window_count, " IS ",
               g_search.best_score, " FOR ALIGNMENT ");
  if (g_search.best_alignment != nullptr) g_search.best_alignment->print_ID();
  std::fprintf(report(), "%s%d%s", " IN CYCLE ", g_search.best_cycle, "\n\n");
}

bool unsupported_limit_reached(int cycle) {
  if (cycle - g_search.best_cycle < g_search.options.MAX_UNSUPPORTED_CYCLES) return false;
  if (!tracing()) return true;
  print_labelled("FOR ", "");
  std::fprintf(report(), "%s%d%s", ", THE MAXIMUM NUMBER OF UNSUPPORTED CYCLES (",
               g_search.options.MAX_UNSUPPORTED_CYCLES, ") HAS BEEN REACHED\n\n");
  return true;
}
