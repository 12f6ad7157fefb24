#include "search/forming.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "base/fatal.h"
#include "base/output_files.h"
#include "base/run_state.h"
#include "model/global_objects.h"
#include "model/hit_node.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/derive_code.h"
#include "search/hit_matching.h"
#include "search/pattern_walk.h"
#include "search/scoring.h"
#include "search/search_state.h"

// Used in this file only.

// Fills hit_sequence with the nodes from hit_root's child down to leaf
// (whose depth the caller has checked against the limits).
static void collect_hit_sequence(hit_node* leaf);

// When D is the current New pattern: true when every CNT symbol of T is
// matched in order and no CNT symbol of D is skipped between the first and
// the last hit (all driving symbols being CNT). True for any other D.
static bool matching_is_complete(hit_node* leaf);

// When D is not the current New pattern: true when the sequence ends inside
// both patterns, skips symbols of both at the same place, or starts inside
// both. False for the current New pattern.
static bool has_mismatch(hit_node* leaf);

// The alignment of the collected hit sequence ending at leaf, with its
// depth, hit node ID, original patterns per row and column statuses; null
// (after a VERBOSE report) when the New row is out of order or has too
// large a gap. Fatal for 50 rows or more, unless the limits are lifted.
static sequence* make_one_alignment(hit_node* leaf);

namespace {

using column_list = std::vector<std::unique_ptr<symbol>>;

// With VERBOSE on, writes text, the leaf's ID form and tail.
void report_about_leaf(const char* text, hit_node* leaf, const char* tail) {
  if (!g_search.options.VERBOSE) return;
  std::fprintf(report(), "%s", text);
  leaf->print_ID();
  std::fprintf(report(), "%s", tail);
}

// With VERBOSE on, writes "Alignment IDn for node #m" and tail, then
// flushes.
void report_about_alignment(sequence* alignment, hit_node* leaf, const char* tail,
                            sequence* duplicate) {
  if (!g_search.options.VERBOSE) return;
  FILE* out = report();
  std::fprintf(out, "Alignment ");
  alignment->print_ID();
  std::fprintf(out, " for node ");
  leaf->print_ID();
  if (duplicate != nullptr) {
    std::fprintf(out, " matches sequence ");
    duplicate->print_ID();
  }
  std::fprintf(out, "%s", tail);
  flush_output(out);
}

symbol* last_symbol(sequence* pattern) {
  child_link* last = pattern->find_previous_link(nullptr);
  return last != nullptr ? child_as<symbol>(last) : nullptr;
}

// The pattern of row 0: the pattern itself when plain.
sequence* row0_pattern(sequence* pattern) {
  return pattern->sequence_depth == 1 ? pattern : pattern->row_pattern(0);
}

// True when T's row 0 can be folded into row 0: T is an alignment with D's
// row pattern, and no hit has a row-0 symbol on both sides.
bool rows_merge(sequence* D, sequence* T) {
  if (T->sequence_depth <= 1 || row0_pattern(D) != row0_pattern(T)) return false;
  const search_state& s = g_search;
  for (int i = 0; i < s.hit_sequence_length; ++i) {
    const hit_node* hit = s.hit_sequence[i].node;
    const symbol* d0 =
        D->sequence_depth == 1 ? hit->driving_symbol : hit->driving_symbol->get_row_symbol(0);
    if (d0 != nullptr && hit->target_symbol->get_row_symbol(0) != nullptr) return false;
  }
  return true;
}

void set_row(symbol* column, int row, symbol* s, sequence* pattern, int position) {
  al_el& entry = column->get_al_el(row);
  entry.row_symbol = s;
  entry.original_pattern = pattern;
  entry.orig_patt_int_pos = position;
}

// Copies rows first..last of source into the column's rows from to on.
void copy_rows(symbol* column, int to, symbol* source, int first, int last) {
  for (int r = first; r <= last; ++r) column->get_al_el(to + r - first) = source->get_al_el(r);
}

// The frame of the alignment of the collected hit sequence: D's rows, then
// T's, less T's row 0 when it folds into row 0. Fatal for more rows than
// the alignment_rows table holds, unless the limits are lifted.
column_frame frame_of(sequence* D, sequence* T) {
  // Every hit shares T, so T's rows are counted once.
  const bool merge = rows_merge(D, T);
  const int rows = D->sequence_depth + T->sequence_depth - (merge ? 1 : 0);
  g_search.limits.check(fixed_table::alignment_rows, rows);
  return {.rows = rows, .D = D, .T = T, .first_target_row = D->sequence_depth, .merge = merge};
}

// The columns of D's side in their order, with the hit (or -1) each holds.
struct driving_side {
  column_list columns;
  std::vector<int> hit_of_column;
};

// D's side when D is the current New pattern: only its matched symbols get a
// column, each holding both symbols of its hit.
driving_side new_pattern_columns(const column_frame& frame) {
  search_state& s = g_search;
  driving_side side;
  for (int i = 0; i < s.hit_sequence_length; ++i) {
    hit_node* hit = s.hit_sequence[i].node;
    side.columns.emplace_back(
        make_column(frame, {hit->driving_symbol, hit->d_pos}, {hit->target_symbol, hit->t_pos}));
    symbol* column = side.columns.back().get();
    column->hit_node_ID = hit->ID;
    s.hit_sequence[i].column = column;
    side.hit_of_column.push_back(i);
  }
  return side;
}

// D's side for any other D: a column for each of its symbols (or columns),
// those of the hits marked as hits; T's rows come later.
driving_side driving_pattern_columns(const column_frame& frame) {
  search_state& s = g_search;
  const int length = s.hit_sequence_length;
  driving_side side;
  int next = 0;
  pattern_walk walk(frame.D);
  while (symbol* x = walk.next()) {
    side.columns.emplace_back(make_column(frame, {x, walk.position()}, {}));
    symbol* column = side.columns.back().get();
    if (next < length && x == s.hit_sequence[next].node->driving_symbol) {
      s.hit_sequence[next].column = column;
      column->hit_node_ID = s.hit_sequence[next].node->ID;
      column->is_a_hit = true;
      side.hit_of_column.push_back(next++);
    } else {
      side.hit_of_column.push_back(-1);
    }
  }
  if (next < length) fatal_error("Hit symbol not found in its driving pattern");
  return side;
}

// Gives every hit column its rows of T.
void add_target_rows(const column_frame& frame) {
  const int first_row = frame.first_target_row;
  const int dT = frame.T->sequence_depth;
  const search_state& s = g_search;
  for (int i = 0; i < s.hit_sequence_length; ++i) {
    const hit_sequence_entry& entry = s.hit_sequence[i];
    symbol* t = entry.node->target_symbol;
    symbol* c = entry.column;
    if (t->sequence_depth == 1) {
      set_row(c, first_row, t, frame.T, entry.node->t_pos);
    } else if (frame.merge) {
      if (t->get_row_symbol(0) != nullptr && c->get_row_symbol(0) == nullptr)
        c->get_al_el(0) = t->get_al_el(0);
      copy_rows(c, first_row, t, 1, dT - 1);
    } else {
      copy_rows(c, first_row, t, 0, dT - 1);
    }
  }
}

// T's unmatched symbols as columns of their own, grouped by the hit they
// stand before; the last group follows the last hit.
std::vector<column_list> target_only_columns(const column_frame& frame) {
  const search_state& s = g_search;
  const int length = s.hit_sequence_length;
  std::vector<column_list> before_hit(length + 1);
  pattern_walk walk(frame.T);
  for (int i = 0; i <= length; ++i) {
    const symbol* hit_symbol = i < length ? s.hit_sequence[i].node->target_symbol : nullptr;
    for (symbol* x = walk.next(); x != nullptr && x != hit_symbol; x = walk.next())
      before_hit[i].emplace_back(make_column(frame, {}, {x, walk.position()}));
  }
  return before_hit;
}

// Appends the columns in their order: before each of D's columns that holds
// a hit, T's symbols that come before the hit; after D's columns, T's symbols
// after the last hit.
void add_columns(sequence* alignment, driving_side& side, std::vector<column_list>& before_hit) {
  for (std::size_t j = 0; j < side.columns.size(); ++j) {
    if (side.hit_of_column[j] >= 0) {
      for (auto& column : before_hit[side.hit_of_column[j]]) alignment->add_child(column.release());
    }
    alignment->add_child(side.columns[j].release());
  }
  for (auto& column : before_hit.back()) alignment->add_child(column.release());
}

// Brackets and code symbols are ID columns unless matched or holding a
// contents symbol; data columns are contents.
void set_column_statuses(sequence* alignment) {
  for (symbol* column : alignment->children<symbol>()) {
    switch (column->type) {
      case symbol_type::CCS:
      case symbol_type::DS:
      case symbol_type::LB:
      case symbol_type::RB:
        column->status = column->is_a_hit || column_has_content_row(column) ? symbol_status::CNT
                                                                            : symbol_status::ID;
        break;
      case symbol_type::DATA:
        column->status = symbol_status::CNT;
        break;
      case symbol_type::none:
        break;
    }
  }
}

}  // namespace

sequence* unify_best(int slot, const forming_options& options) {
  search_state& s = g_search;
  hit_node* leaf = slot >= 0 && slot < static_cast<int>(s.hits.leaf_array.size())
                       ? s.hits.leaf_array[slot]
                       : nullptr;
  if (leaf == nullptr) fatal_error("NIL value for leaf_node in unify_best");
  s.limits.check(fixed_table::hit_chain, leaf->depth);
  // A complete hit sequence from the New pattern has one hit for each
  // contents symbol of the target: a sequence of another length is
  // incomplete before it is read.
  if (options.complete_test && leaf->driving_pattern == g_search.current_new_pattern &&
      leaf->depth != static_cast<int>(contents_symbols_of(leaf->target_pattern).size())) {
    report_about_leaf("Incomplete matching found in hit sequence ", leaf,
                      ". No new alignment is formed.\n\n");
    return nullptr;
  }
  collect_hit_sequence(leaf);
  if (options.complete_test && !matching_is_complete(leaf)) {
    report_about_leaf("Incomplete matching found in hit sequence ", leaf,
                      ". No new alignment is formed.\n\n");
    return nullptr;
  }
  if (has_mismatch(leaf)) {
    report_about_leaf("Mis-match found in hit sequence ", leaf,
                      ". No new alignment is formed.\n\n");
    return nullptr;
  }
  std::unique_ptr<sequence> alignment(make_one_alignment(leaf));
  if (alignment == nullptr) return nullptr;
  if (options.full_scoring) {
    score_alignment(alignment.get());
  } else {
    score_by_code(alignment.get());
  }
  leaf->NSC = alignment->NSC;
  leaf->set_cost(alignment->EC);
  leaf->CR = alignment->CR;
  leaf->CD = alignment->CD;
  if (alignment->CD <= g_search.options.FAIL_SCORE) {
    report_about_alignment(alignment.get(), leaf, " has a fail score and is deleted.\n\n", nullptr);
    leaf->CD = g_search.options.FAIL_SCORE;
    return nullptr;
  }
  if (g_search.options.SHOW_AL_STRUCTURE) show_alignment_structure(alignment.get(), leaf);
  if (sequence* duplicate = find_duplicate(alignment.get())) {
    report_about_alignment(alignment.get(), leaf, " and is discarded.\n\n", duplicate);
    leaf->CD = g_search.options.FAIL_SCORE;
    return nullptr;
  }
  s.hits.leaf_alignment[slot] = alignment.get();
  s.hits.formed_slots.push_back(slot);
  return alignment.release();
}

void collect_hit_sequence(hit_node* leaf) {
  search_state& s = g_search;
  const int count = leaf->depth;
  if (static_cast<int>(s.hit_sequence.size()) < count) s.hit_sequence.resize(count);
  s.hit_sequence_length = count;
  hit_node* node = leaf;
  for (int i = count - 1; i >= 0; --i, node = node->parent) s.hit_sequence[i] = {node, nullptr};
}

namespace {

const pattern_contents& new_pattern_contents(sequence* pattern) {
  pattern_contents& c = g_search.new_pattern_contents;
  if (c.pattern == pattern) return c;
  // Made again in place, so that the tables keep their storage.
  c.pattern = pattern;
  c.symbols.clear();
  c.contents_before.clear();
  c.contents_before.push_back(0);
  for (const symbol* s : pattern->children<symbol>()) {
    c.symbols.push_back(s);
    c.contents_before.push_back(c.contents_before.back() +
                                (s->status == symbol_status::CNT ? 1 : 0));
  }
  return c;
}

// The complete test as it reads, walking both patterns from their start.
bool matching_is_complete_by_walks(hit_node* leaf) {
  sequence* D = leaf->driving_pattern;
  sequence* T = leaf->target_pattern;
  pattern_walk d_walk(D);
  pattern_walk t_walk(T);
  const symbol* previous = nullptr;
  for (int i = 0; i < g_search.hit_sequence_length; ++i) {
    const hit_node* hit = g_search.hit_sequence[i].node;
    const symbol* d = hit->driving_symbol;
    if (d->status != symbol_status::CNT) return false;
    // Walk D on to d; between two hits no contents symbol may be skipped.
    for (const symbol* x = d_walk.next(); x != nullptr && x != d; x = d_walk.next()) {
      if (previous != nullptr && x->status == symbol_status::CNT) return false;
    }
    const symbol* t = t_walk.next();
    while (t != nullptr && t->status != symbol_status::CNT) t = t_walk.next();
    if (t == nullptr || t != hit->target_symbol) return false;
    previous = d;
  }
  while (const symbol* t = t_walk.next()) {
    if (t->status == symbol_status::CNT) return false;
  }
  return true;
}

}  // namespace

// The same test through the patterns' contents: T's contents symbols must be
// the hits' target symbols, in order, and no contents symbol of D may stand
// between two hits' driving symbols. A hit whose driving symbol is not the
// symbol of D at its d_pos, or does not stand after the one before, is left
// to the walks.
bool matching_is_complete(hit_node* leaf) {
  sequence* D = leaf->driving_pattern;
  sequence* T = leaf->target_pattern;
  if (D != g_search.current_new_pattern) return true;
  const pattern_contents& d = new_pattern_contents(D);
  const std::vector<const symbol*>& t_contents = contents_symbols_of(T);
  const int length = g_search.hit_sequence_length;
  if (length != static_cast<int>(t_contents.size())) return false;
  int previous = -1;
  for (int i = 0; i < length; ++i) {
    const hit_node* hit = g_search.hit_sequence[i].node;
    const symbol* ds = hit->driving_symbol;
    if (ds->status != symbol_status::CNT || hit->target_symbol != t_contents[i]) return false;
    const int position = hit->d_pos;
    if (position <= previous || position >= static_cast<int>(d.symbols.size()) ||
        d.symbols[position] != ds)
      return matching_is_complete_by_walks(leaf);
    if (previous >= 0 && d.contents_before[position] != d.contents_before[previous + 1])
      return false;
    previous = position;
  }
  return true;
}

bool has_mismatch(hit_node* leaf) {
  sequence* D = leaf->driving_pattern;
  sequence* T = leaf->target_pattern;
  if (D == g_search.current_new_pattern) return false;
  if (leaf->driving_symbol != last_symbol(D) && leaf->target_symbol != last_symbol(T)) return true;
  const search_state& s = g_search;
  for (int i = 1; i < s.hit_sequence_length; ++i) {
    const hit_node* before = s.hit_sequence[i - 1].node;
    const hit_node* after = s.hit_sequence[i].node;
    if (after->d_pos - before->d_pos > 1 && after->t_pos - before->t_pos > 1) return true;
  }
  const hit_node* first = s.hit_sequence[0].node;
  return first->d_pos >= 1 && first->t_pos >= 1;
}

sequence* make_one_alignment(hit_node* leaf) {
  sequence* D = leaf->driving_pattern;
  const column_frame frame = frame_of(D, leaf->target_pattern);
  std::unique_ptr<sequence> alignment(new sequence);
  driving_side side = D == g_search.current_new_pattern ? new_pattern_columns(frame)
                                                        : driving_pattern_columns(frame);
  add_target_rows(frame);
  std::vector<column_list> before_hit = target_only_columns(frame);
  add_columns(alignment.get(), side, before_hit);

  if (!new_row_in_order(alignment.get())) {
    alignment.reset();
    report_about_leaf("Anomalous ordering of symbols from New in hit sequence ", leaf,
                      ". No new alignment is formed.\n\n");
    return nullptr;
  }
  if (!new_row_gaps_ok(alignment.get())) {
    alignment.reset();
    report_about_leaf("Gaps too large in hit sequence ", leaf, ". Alignment is discarded.\n\n");
    return nullptr;
  }
  alignment->sequence_depth = frame.rows;
  alignment->hit_node_ID = leaf->ID;
  alignment->spread_row_patterns();
  // The list keeps its positions up to date; nothing to renumber.
  set_column_statuses(alignment.get());
  return alignment.release();
}

symbol* make_column(const column_frame& frame, column_entry driving, column_entry target) {
  const symbol* source = driving.s != nullptr ? driving.s : target.s;
  if (source == nullptr)
    fatal_error("driving_symbol and target_symbol are both NIL in \t\tmake_column");
  std::unique_ptr<symbol> column(new symbol(*source, frame.rows, NULL_VALUE));
  column->bit_cost = source->bit_cost;
  column->set_type(source->type, symbol_status::none);
  sequence* D = frame.D;
  if (driving.s != nullptr) {
    if (D->sequence_depth == 1) {
      set_row(column.get(), 0, driving.s, D, driving.position);
    } else {
      copy_rows(column.get(), 0, driving.s, 0, D->sequence_depth - 1);
    }
  }
  if (target.s != nullptr) {
    const int first_row = frame.first_target_row;
    const int dT = frame.T->sequence_depth;
    if (dT == 1) {
      const symbol* held = column->get_row_symbol(first_row);
      if (held != nullptr && held != target.s)
        fatal_error("Anomaly in make_column \t\t\t\t(target_pattern_depth == 1)");
      set_row(column.get(), first_row, target.s, frame.T, target.position);
    } else if (frame.merge) {
      if (column->get_row_symbol(0) == nullptr) column->get_al_el(0) = target.s->get_al_el(0);
      copy_rows(column.get(), first_row, target.s, 1, dT - 1);
    } else {
      copy_rows(column.get(), first_row, target.s, 0, dT - 1);
    }
  }
  // Every row is in place: the matches decide whether the column is a hit.
  column->set_symbol_matches();
  return column.release();
}

bool new_row_in_order(sequence* alignment) {
  bool seen = false;
  int last = 0;
  for (symbol* c : alignment->children<symbol>()) {
    const int position = c->get_al_el(0).orig_patt_int_pos;
    if (position == -1) continue;
    if (seen && position <= last) return false;
    seen = true;
    last = position;
  }
  return true;
}

bool new_row_gaps_ok(sequence* alignment) {
  bool have_previous = false;
  int previous = 0;
  for (symbol* c : alignment->children<symbol>()) {
    const int position = c->get_al_el(0).orig_patt_int_pos;
    if (position == -1) {
      have_previous = false;
      continue;
    }
    if (have_previous && position - previous - 1 > g_search.options.MAX_NEW_GAP) return false;
    have_previous = true;
    previous = position;
  }
  return true;
}

bool column_has_content_row(symbol* column) {
  for (int r = 0; r < column->sequence_depth; ++r) {
    const symbol* s = column->get_row_symbol(r);
    if (s != nullptr && s->status == symbol_status::CNT) return true;
  }
  return false;
}
