#include "grammar/probabilities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "base/fatal.h"
#include "base/output_files.h"
#include "base/run_state.h"
#include "common/report_headings.h"
#include "display/alignment_block.h"
#include "grammar/grammar_state.h"
#include "model/classes.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/printing.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/derive_code.h"
#include "search/scoring.h"
#include "search/search_state.h"

// Used in this file only.

// The symbols alignment stands for, in column order: of each column the
// symbol of its first row that holds one, New symbols that match nothing
// excepted; only the first symbol of each name.
static std::vector<symbol*> symbols_of_alignment(sequence* alignment);

namespace {

// The selections by descending value start below every probability.
constexpr double kNoValue = -1.0;

// A pattern or a symbol with its probability.
template <typename T>
struct probability_entry {
  T* item = nullptr;
  double p = 0.0;
  bool counted = false;
  bool printed = false;
};

// The New symbols that the alignment's columns match, in column order.
std::vector<symbol*> matched_new_symbols(sequence* a) {
  std::vector<symbol*> matched;
  for (symbol* c : a->children<symbol>()) {
    const al_el& row0 = c->get_al_el(0);
    if (row0.row_symbol != nullptr && row0.same_column_below != -1)
      matched.push_back(row0.row_symbol);
  }
  return matched;
}

// The index of the not yet printed entry of greatest value (the first of
// equal values); -1 when none is left.
template <typename Entry, typename Value>
int next_to_print(const std::vector<Entry>& entries, Value value) {
  int chosen = -1;
  double best = kNoValue;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].printed && value(entries[i]) > best) {
      best = value(entries[i]);
      chosen = static_cast<int>(i);
    }
  }
  return chosen;
}

void write_scores(sequence* a) {
  std::fprintf(report(), "%s%1.2f%s%1.2f%s%1.2f%s%1.2f%s%1.12g%s", "NSC = ", a->NSC,
               ", EC = ", a->EC, ", CR = ", a->CR, ", CD = ", a->CD,
               ",\nAbsolute P = ", a->absolute_P, "\n\n");
}

// Takes a destroyed alignment out of the lists that only refer to it.
void forget_alignment(sequence* gone) {
  group* full = g_objects.full_alignments_from_parsing;
  for (tree_element* item : full->children()) {
    if (item == gone) {
      full->extract_child(gone);
      break;
    }
  }
  unfile_alignment(gone);
  if (g_search.best_alignment == gone) g_search.best_alignment = nullptr;
}

void add_best(sequence* a, int& count) {
  g_grammar.best_alignments.push_back({a});
  g_grammar.limits.check(fixed_table::best_alignments, ++count);
}

// Sets each entry's relative P. When every absolute P has underflowed to 0,
// the same quotients are taken from the ECs.
void set_relative_probabilities(double total) {
  std::vector<best_alignment_entry>& entries = g_grammar.best_alignments;
  if (total != 0.0) {
    for (best_alignment_entry& e : entries) e.relative_P = e.alignment->absolute_P / total;
    return;
  }
  double smallest = INFINITY;
  for (const best_alignment_entry& e : entries) smallest = std::fmin(smallest, e.alignment->EC);
  double sum = 0.0;
  for (const best_alignment_entry& e : entries) sum += std::pow(2.0, smallest - e.alignment->EC);
  for (best_alignment_entry& e : entries)
    e.relative_P = std::pow(2.0, smallest - e.alignment->EC) / sum;
}

void list_alignments() {
  std::vector<best_alignment_entry>& entries = g_grammar.best_alignments;
  for (best_alignment_entry& e : entries) e.printed = false;
  for (;;) {
    const int i =
        next_to_print(entries, [](const best_alignment_entry& e) { return e.relative_P; });
    if (i < 0) break;
    best_alignment_entry& e = entries[i];
    e.printed = true;
    sequence* a = e.alignment;
    std::fprintf(report(), "ALIGNMENT:\n\n");
    a->print_ID();
    std::fprintf(report(), "%s%1.2f%s%1.2f%s%1.2f%s%1.2f%s%1.12g%s%1.12g%s", ", NSC = ", a->NSC,
                 ", EC = ", a->EC, ", CR = ", a->CR, ", CD = ", a->CD,
                 ",\nAbsolute P = ", a->absolute_P, ", Relative P = ", e.relative_P, "\n\n");
    draw_alignment(a);
  }
}

// Adds r to the probability of item unless it was already counted for the
// current alignment; an item not yet in the table gets an entry (fatal with
// message when the table is full).
template <typename T, typename Same>
void add_probability(std::vector<probability_entry<T>>& entries, int& count, T* item, double r,
                     Same same, fixed_table table) {
  probability_entry<T>* entry = nullptr;
  for (auto& candidate : entries) {
    if (entry == nullptr && same(candidate.item, item)) entry = &candidate;
  }
  if (entry == nullptr) {
    entries.push_back({item});
    g_grammar.limits.check(table, ++count);
    entry = &entries.back();
  }
  if (!entry->counted) {
    entry->counted = true;
    entry->p += r;
  }
}

// Writes the entries by descending probability, the first of equal ones
// first, each with write.
template <typename T, typename Write>
void list_by_probability(std::vector<probability_entry<T>>& entries, Write write) {
  for (;;) {
    const int i = next_to_print(entries, [](const auto& e) { return e.p; });
    if (i < 0) break;
    entries[i].printed = true;
    write(entries[i]);
  }
}

void list_pattern_probabilities() {
  std::vector<probability_entry<sequence>> patterns;
  int count = 0;
  for (const best_alignment_entry& e : g_grammar.best_alignments) {
    for (auto& entry : patterns) entry.counted = false;
    sequence* a = e.alignment;
    for (int row = 1; row < a->sequence_depth; ++row) {
      sequence* p = a->row_pattern(row);
      add_probability(
          patterns, count, p, e.relative_P, [](sequence* x, sequence* y) { return x == y; },
          fixed_table::patterns_in_sequences);
    }
  }
  std::fprintf(report(), "PROBABILITIES OF PATTERNS:\n\n");
  list_by_probability(patterns, [](probability_entry<sequence>& e) {
    e.item->print_ID();
    std::fprintf(report(), "%s%1.12g%s", ", p = ", e.p, " ");
    print_pattern_line(e.item, print_mode::no_frequencies);
  });
}

void list_symbol_probabilities() {
  std::vector<probability_entry<symbol>> symbols;
  int count = 0;
  for (const best_alignment_entry& e : g_grammar.best_alignments) {
    for (auto& entry : symbols) entry.counted = false;
    const std::vector<symbol*> named = symbols_of_alignment(e.alignment);
    for (std::size_t i = 0; i < named.size(); ++i) {
      // One symbol more than the table holds is fatal when its turn comes.
      g_grammar.limits.check(fixed_table::symbols_of_sequence, static_cast<long long>(i) + 1);
      add_probability(
          symbols, count, named[i], e.relative_P,
          [](symbol* x, symbol* y) { return x->same_name_as(*y); },
          fixed_table::symbols_in_alignments);
    }
  }
  std::fprintf(report(), "PROBABILITIES OF SYMBOLS:\n\n");
  list_by_probability(symbols, [](probability_entry<symbol>& e) {
    std::fprintf(report(), "%s%s%1.12g%s", e.item->name(), ", p = ", e.p, " ");
    std::fprintf(report(), "\n");
  });
  std::fprintf(report(), "\n");
}

// Adds to the best alignments each other alignment of the current New
// pattern that matches the same New symbols as best and has no redundant
// rows; answers, in order, those that had redundant rows and were edited
// (each reported and drawn).
std::vector<sequence*> gather_competitors(sequence* best, int& best_count) {
  // The matched New symbols are gathered in a temporary group, which takes
  // a group ID as it always has.
  group temporary;
  (void)temporary;
  const std::vector<symbol*> matched = matched_new_symbols(best);
  std::vector<sequence*> modified;
  int modified_count = 0;
  group* parsed = g_objects.current_alignments_from_parsing;
  for (sequence* b : parsed->children<sequence>()) {
    if (b == best || matched_new_symbols(b) != matched) continue;
    if (check_for_redundant_rows(b)) {
      std::fprintf(report(), "%s%d%s\n\n", heading::kEditedStart, b->ID, heading::kEditedEnd);
      draw_alignment(b);
      modified.push_back(b);
      g_grammar.limits.check(fixed_table::modified_alignments, ++modified_count);
    } else {
      add_best(b, best_count);
    }
  }
  return modified;
}

// An edited alignment that now matches another alignment of the New pattern
// is destroyed; any other is scored again by its code and joins the best.
void settle_edited(sequence* m, int& best_count) {
  group* parsed = g_objects.current_alignments_from_parsing;
  sequence* duplicate = nullptr;
  for (sequence* d : parsed->children<sequence>()) {
    if (d != m && alignment_matches(d, m)) {
      duplicate = d;
      break;
    }
  }
  if (duplicate != nullptr) {
    if (g_grammar.options.VERBOSE) {
      std::fprintf(report(), "Alignment ");
      m->print_ID();
      std::fprintf(report(), " matches sequence ");
      duplicate->print_ID();
      std::fprintf(report(), " and is discarded.\n\n");
      flush_output(report());
    }
    parsed->extract_child(m);
    forget_alignment(m);
    delete m;
    return;
  }
  std::fprintf(report(), "%s%d%s", "After editing, alignment %", m->ID,
               " does not match any earlier alignment\n\n");
  score_by_code(m);
  std::fprintf(report(), "%s%d%s", "New scores for alignment %", m->ID, " are:\n\n");
  write_scores(m);
  add_best(m, best_count);
}

// Marks the Old rows of a (with columns cols) that another row, of a
// pattern at least as long, covers from the first symbol of its pattern on,
// in the same columns. Rows are examined in order; a row found redundant
// covers no later row.
std::vector<bool> redundant_rows(sequence* a, const std::vector<symbol*>& cols) {
  const int rows = a->sequence_depth;
  const int columns = static_cast<int>(cols.size());
  auto pattern_length = [&](int row) {
    sequence* p = a->row_pattern(row);
    return p != nullptr ? p->child_count() : 0;
  };
  std::vector<bool> redundant(rows, false);
  for (int i = 1; i < rows; ++i) {
    int c = 0;
    while (c < columns && cols[c]->get_row_symbol(i) == nullptr) ++c;
    if (c == columns || cols[c]->get_al_el(i).orig_patt_int_pos != 0) continue;
    const int length = pattern_length(i);
    std::vector<bool> candidate(rows, false);
    for (int j = 1; j < rows; ++j) {
      candidate[j] = j != i && !redundant[j] && pattern_length(j) >= length &&
                     cols[c]->get_row_symbol(j) != nullptr;
    }
    int previous = cols[c]->get_al_el(i).orig_patt_int_pos;
    for (int x = c + 1; x < columns; ++x) {
      const al_el& entry = cols[x]->get_al_el(i);
      if (entry.row_symbol == nullptr) continue;
      if (entry.orig_patt_int_pos > previous + 1) break;
      previous = entry.orig_patt_int_pos;
      for (int j = 1; j < rows; ++j)
        candidate[j] = candidate[j] && cols[x]->get_row_symbol(j) != nullptr;
    }
    for (int j = 1; j < rows && !redundant[i]; ++j) redundant[i] = candidate[j];
  }
  return redundant;
}

// A copy of column old without the rows marked redundant, its rows that
// hold a symbol chained anew from top to bottom.
symbol* column_without(symbol* old, const std::vector<bool>& redundant, int kept_rows) {
  const int rows = static_cast<int>(redundant.size());
  auto column = std::make_unique<symbol>(old->name(), kept_rows, NULL_VALUE);
  column->set_type(old->type, old->status);
  column->bit_cost = old->bit_cost;
  int to = 0;
  for (int row = 0; row < rows; ++row) {
    if (redundant[row]) continue;
    if (to >= kept_rows) fatal_error("row2 is too large in check_for_redundant_rows");
    column->get_al_el(to++) = old->get_al_el(row);
  }
  int above = -1;
  int held = 0;
  for (int row = 0; row < kept_rows; ++row) {
    al_el& entry = column->get_al_el(row);
    entry.same_column_above = -1;
    entry.same_column_below = -1;
    if (entry.row_symbol == nullptr) continue;
    ++held;
    if (above >= 0) {
      column->get_al_el(above).same_column_below = row;
      entry.same_column_above = above;
    }
    above = row;
  }
  column->is_a_hit = held >= 2;
  return column.release();
}

}  // namespace

void compute_probabilities(sequence* best) {
  if (best == nullptr) {
    std::fprintf(report(), "%s\n\n", heading::kNoGoodAlignments);
    return;
  }
  std::vector<best_alignment_entry>& entries = g_grammar.best_alignments;
  entries.assign(1, {best});
  int best_count = 1;
  for (sequence* m : gather_competitors(best, best_count)) settle_edited(m, best_count);

  double total = 0.0;
  for (const best_alignment_entry& e : entries) total += e.alignment->absolute_P;
  std::fprintf(report(), "%s%s%s%1.12g%s", heading::kProbabilities, "\n\n",
               "Total absolute P = ", total, "\n\n");
  set_relative_probabilities(total);
  list_alignments();
  list_pattern_probabilities();
  list_symbol_probabilities();
}

std::vector<symbol*> symbols_of_alignment(sequence* alignment) {
  if (alignment == nullptr)
    fatal_error("Invalid value for al1 in \t\tget_next_symbol_from_sequence");
  std::vector<symbol*> named;
  for (symbol* column : alignment->children<symbol>()) {
    int row = 0;
    while (row < alignment->sequence_depth && column->get_row_symbol(row) == nullptr) ++row;
    if (row == alignment->sequence_depth) continue;
    const al_el& entry = column->get_al_el(row);
    if (entry.same_column_above != -1 || (row == 0 && entry.same_column_below == -1)) continue;
    bool seen = false;
    for (symbol* s : named) seen = seen || s->same_name_as(*entry.row_symbol);
    if (!seen) named.push_back(entry.row_symbol);
  }
  return named;
}

bool check_for_redundant_rows(sequence* a) {
  const int rows = a->sequence_depth;
  const int columns = a->child_count();
  g_grammar.limits.check(fixed_table::redundant_rows, rows);
  g_grammar.limits.check(fixed_table::redundant_columns, columns);
  std::vector<symbol*> cols;
  for (symbol* c : a->children<symbol>()) cols.push_back(c);
  const std::vector<bool> redundant = redundant_rows(a, cols);
  const int removed = static_cast<int>(std::count(redundant.begin(), redundant.end(), true));
  if (removed == 0) return false;

  const int kept_rows = rows - removed;
  std::vector<std::unique_ptr<symbol>> rebuilt;
  for (symbol* old : cols) rebuilt.emplace_back(column_without(old, redundant, kept_rows));
  g_grammar.limits.check(fixed_table::rebuilt_columns, static_cast<long long>(rebuilt.size()));
  a->destroy_children();
  for (auto& column : rebuilt) a->add_child(column.release());
  a->sequence_depth = kept_rows;
  return true;
}
