#include "learning/sub_alignments.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "base/fatal.h"
#include "base/run_state.h"
#include "display/alignment_block.h"
#include "learning/combination.h"
#include "learning/contents_match.h"
#include "model/classes.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/derive_code.h"
#include "search/search_state.h"

// Used in this file only.

// True, after reporting it, when the existing alignment o has k rows and as
// many columns as stretch (columns of a), named as they are, and each of its
// rows holds the same symbols of the same pattern as a distinct row of a in
// the stretch.
static bool matches_sub_alignment(sequence* o, sequence* a, int k,
                                  const std::vector<symbol*>& stretch);

namespace {

// The columns of a from first to last, in order.
std::vector<symbol*> stretch_of(sequence* a, symbol* first, symbol* last) {
  std::vector<symbol*> columns;
  for (symbol* c : child_range<symbol>(a->get_el_pos_by_child(first))) {
    columns.push_back(c);
    if (c == last) return columns;
  }
  // Guards the walk past the alignment's last column.
  fatal_error("Stretch does not end in its alignment in make_matched_sub_alignment()");
}

// True when every symbol of the row in the stretch stands in a matched
// column and follows the row's previous symbol without a gap.
bool row_is_contiguous(const std::vector<symbol*>& stretch, int row) {
  bool seen = false;
  int previous = 0;
  for (symbol* column : stretch) {
    const al_el& entry = column->get_al_el(row);
    if (entry.row_symbol == nullptr) continue;
    if (!column->is_a_hit) return false;
    if (seen && entry.orig_patt_int_pos > previous + 1) return false;
    seen = true;
    previous = entry.orig_patt_int_pos;
  }
  return true;
}

// The New position of the row-0 symbol of the first matched column that has
// one; -1 when there is none.
int new_start_of(const std::vector<symbol*>& columns) {
  for (symbol* column : columns) {
    if (column->is_a_hit && column->get_row_symbol(0) != nullptr)
      return column->get_al_el(0).orig_patt_int_pos;
  }
  return -1;
}

int new_start_of(sequence* x) {
  std::vector<symbol*> columns;
  for (symbol* c : x->children<symbol>()) columns.push_back(c);
  return new_start_of(columns);
}

// Takes a destroyed alignment out of every list that only refers to it.
void forget_alignment(sequence* gone, sequence* replacement, combination* comb) {
  unfile_alignment(gone);
  for (tree_element* m : comb->sub_alignments->children()) {
    if (m == gone) {
      comb->sub_alignments->extract_child(gone);
      break;
    }
  }
  if (g_search.best_alignment == gone) g_search.best_alignment = replacement;
}

// Replaces o, a member of list, by a copy in current_alignments_from_parsing
// and adds the copy to comb as the stretch's sub-alignment.
void reuse(sequence* o, group* list, int new_start, combination* comb) {
  auto* copy = new sequence_with_class(*o);
  list->extract_child(o);
  forget_alignment(o, copy, comb);
  delete o;
  g_objects.current_alignments_from_parsing->add_child(copy);
  copy->class_ref = class_reference_of(copy);
  if (copy->class_ref == nullptr)
    fatal_error("No class reference found in \t\t\t\t\tmake_matched_sub_alignment()");
  comb->add_sub_alignment(copy, new_start);
}

// The first alignment of list that is already the stretch's sub-alignment.
sequence* find_reusable(group* list, sequence* a, int k, const std::vector<symbol*>& stretch) {
  for (sequence* o : list->children<sequence>()) {
    if (matches_sub_alignment(o, a, k, stretch)) return o;
  }
  return nullptr;
}

symbol* new_column(symbol* named_as, int rows, symbol_type type, symbol_status status,
                   double cost) {
  auto* column = new symbol(named_as->name(), rows, NULL_VALUE);
  column->set_type(type, status);
  column->bit_cost = cost;
  return column;
}

// The column of T for an ID symbol of the stretch pattern, in its last row.
symbol* id_column(symbol* s, symbol_type type, int rows) {
  symbol* column = new_column(s, rows, type, symbol_status::ID, s->bit_cost);
  column->set_row_symbol(rows - 1, s);
  return column;
}

// Builds the sub-alignment T of the stretch: row 0 the New pattern, then the
// other rows of a taking part, in order, and the stretch pattern s last.
std::unique_ptr<sequence_with_class> build_sub_alignment(
    sequence* a, int r, const std::vector<symbol*>& stretch, const std::vector<bool>& taking_part,
    const std::vector<sequence*>& original_patterns, sequence* s, int rows) {
  const int n = a->sequence_depth;
  const int last_row = rows - 1;
  std::vector<int> row_of(n, -1);
  std::vector<sequence*> pattern_of_row(rows, nullptr);
  row_of[0] = 0;
  pattern_of_row[0] = g_search.current_new_pattern;
  int next_row = 1;
  for (int j = 1; j < n; ++j) {
    if (j == r || !taking_part[j]) continue;
    // Guards the rows of T, which has one for the New pattern.
    if (next_row >= last_row)
      fatal_error("Stretch without a New symbol in make_matched_sub_alignment()");
    pattern_of_row[next_row] = original_patterns[j];
    row_of[j] = next_row++;
  }
  row_of[r] = last_row;
  pattern_of_row[last_row] = s;

  auto t = std::make_unique<sequence_with_class>(pattern_kind::sub_alignment);
  t->sequence_depth = rows;
  child_link* s_first = s->first_link();
  symbol* closing =
      id_column(child_as<symbol>(s->find_previous_link(nullptr)), symbol_type::RB, rows);
  t->add_child(id_column(child_as<symbol>(s_first), symbol_type::LB, rows));
  t->add_child(closing);

  // The code columns: every CCS among the ID symbols that follow the first.
  child_link* walk = s_first;
  while (walk->next != nullptr && child_as<symbol>(walk->next)->status == symbol_status::ID) {
    walk = walk->next;
    if (child_as<symbol>(walk)->type == symbol_type::CCS)
      t->precede(id_column(child_as<symbol>(walk), symbol_type::CCS, rows), closing);
  }

  // The contents columns; the stretch pattern's symbols stand in the columns
  // where the Old row had its symbols.
  for (symbol* x : stretch) {
    symbol* column = new_column(x, rows, x->type, x->status, x->bit_cost);
    column->is_a_hit = x->is_a_hit;
    t->precede(column, closing);
    for (int j = 0; j < n; ++j) {
      if (row_of[j] >= 0 && j != r) column->set_row_symbol(row_of[j], x->get_row_symbol(j));
    }
    if (x->get_row_symbol(r) != nullptr) {
      walk = walk != nullptr ? walk->next : nullptr;
      if (walk != nullptr) column->set_row_symbol(last_row, child_as<symbol>(walk));
    }
    column->set_symbol_matches();
  }

  // Every row names its pattern; every row symbol's position is its
  // position there.
  for (symbol* c : t->children<symbol>()) {
    for (int row = 0; row < rows; ++row) {
      al_el& entry = c->get_al_el(row);
      entry.original_pattern = pattern_of_row[row];
      if (entry.row_symbol == nullptr) continue;
      // Guards the read of the position in the row's pattern.
      if (entry.original_pattern == nullptr)
        fatal_error("Row without original pattern in make_matched_sub_alignment()");
      entry.orig_patt_int_pos = entry.original_pattern->get_int_pos_by_child(entry.row_symbol);
    }
  }
  return t;
}

}  // namespace

bool matches_sub_alignment(sequence* o, sequence* a, int k, const std::vector<symbol*>& stretch) {
  const int n = a->sequence_depth;
  const int c = static_cast<int>(stretch.size());
  if (o->sequence_depth != k || o->child_count() != c) return false;
  std::vector<symbol*> columns;
  for (symbol* x : o->children<symbol>()) columns.push_back(x);
  for (int i = 0; i < c; ++i) {
    if (!columns[i]->same_name_as(*stretch[i])) return false;
  }

  std::vector<bool> paired(n, false);
  for (int row = 0; row < k; ++row) {
    const al_el& head = columns[0]->get_al_el(row);
    bool found = false;
    for (int partner = 0; partner < n && !found; ++partner) {
      if (paired[partner]) continue;
      const al_el& candidate = stretch[0]->get_al_el(partner);
      if (candidate.original_pattern != head.original_pattern ||
          candidate.row_symbol != head.row_symbol)
        continue;
      bool same = true;
      for (int i = 1; i < c && same; ++i)
        same = stretch[i]->get_row_symbol(partner) == columns[i]->get_row_symbol(row);
      if (same) {
        paired[partner] = true;
        found = true;
      }
    }
    if (!found) return false;
  }
  std::fprintf(report(), "%s%d%s%d%s", "Sub-alignment of ID", a->ID, " has been found: ID", o->ID,
               "\n\n");
  return true;
}

bool make_matched_sub_alignment(sequence* a, int r, symbol* first, symbol* last, combination* comb,
                                const table_limits& limits) {
  const int n = a->sequence_depth;
  limits.check(fixed_table::original_patterns, n);
  std::vector<symbol*> stretch = stretch_of(a, first, last);
  if (!row_is_contiguous(stretch, r) || !row_is_contiguous(stretch, 0)) return false;

  // Per row of a: the row's original pattern when it takes part in the
  // stretch.
  std::vector<sequence*> patterns(n, nullptr);
  std::vector<bool> taking_part(n, false);
  for (symbol* column : stretch) {
    for (int j = 0; j < n; ++j) {
      const al_el& entry = column->get_al_el(j);
      if (entry.row_symbol == nullptr) continue;
      patterns[j] = entry.original_pattern;
      taking_part[j] = true;
    }
  }
  int rows = 0;
  for (int j = 0; j < n; ++j) rows += taking_part[j] ? 1 : 0;
  const int k = rows - 1;

  group* parsed = g_objects.current_alignments_from_parsing;
  if (sequence* o = find_reusable(parsed, a, k, stretch)) {
    reuse(o, parsed, new_start_of(stretch), comb);
    return true;
  }
  if (sequence* o = find_reusable(g_objects.created_alignments, a, k, stretch)) {
    reuse(o, g_objects.created_alignments, new_start_of(stretch), comb);
    return true;
  }

  auto made = std::make_unique<sequence>(pattern_kind::abstract);
  for (symbol* column : stretch) {
    if (symbol* s = column->get_row_symbol(r)) made->add_child(new symbol(*s));
  }
  sequence* s = find_contents_match(made.get());
  if (s != nullptr) {
    made.reset();
  } else {
    s = made.get();
    s->add_ID_symbols(nullptr);
    g_objects.Old->add_child(made.release());
    write_alignment_with_scores(s, {.heading = "NEW 'ABSTRACT' PATTERN:"});
  }

  // Guards the rows of T: counted without the New row, they would be one
  // short of the rows it writes.
  if (!taking_part[0]) fatal_error("Stretch without a New symbol in make_matched_sub_alignment()");
  std::unique_ptr<sequence_with_class> t =
      build_sub_alignment(a, r, stretch, taking_part, patterns, s, rows);
  sequence* code = derive_code_and_scores(t.get());
  g_objects.created_codes->add_child(code);
  const int new_start = new_start_of(t.get());
  t->class_ref = class_reference_of(t.get());
  if (t->class_ref == nullptr)
    fatal_error("No class reference found in \t\t\tmake_matched_sub_alignment()");
  sequence_with_class* sub = t.get();
  comb->add_sub_alignment(sub, new_start);
  comb->adopt(std::move(t));
  write_alignment_with_scores(sub, {.heading = "NEW SUB-ALIGNMENT:", .code = code});
  return true;
}
