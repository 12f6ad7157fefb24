/*
 * Implements patterns and alignments: numbering, copying, printing, costs, and the link from an
 * alignment's rows to their original patterns. spread_row_patterns() makes each column name its
 * row's pattern, which lets row_pattern() answer from the first column alone. Printing and costing
 * both walk the children with the sequence's own cursor, so neither may run inside another cursor
 * walk of the same sequence.
 */
#include "model/sequence.h"

#include <cstdio>

#include "base/run_state.h"
#include "model/model_state.h"
#include "model/printing.h"
#include "model/symbol.h"

sequence::sequence(pattern_kind kind) : kind(kind) { ID = g_model.next_sequence_id++; }

// The children are cloned before the copy takes its own ID.
sequence::sequence(sequence& source)
    : scored_object(source),
      sequence_depth(source.sequence_depth),
      hit_node_ID(source.hit_node_ID),
      absolute_P(source.absolute_P),
      TC(source.TC),
      kind(source.kind) {
  // The summary slot, fingerprint and contents digest are not copied, so a copy starts with them
  // unset.
  ID = g_model.next_sequence_id++;
}

tree_element* sequence::clone() { return new sequence(*this); }

void sequence::print(print_mode mode) {
  FILE* out = report();
  write_wrapped(out, "(");
  set_cursor(nullptr);
  while (tree_element* child = next_child()) {
    child->print(mode);
    if (cursor()->next != nullptr) write_wrapped(out, " ");
  }
  write_wrapped(out, ")");
  if ((mode == print_mode::sequence_frequencies || mode == print_mode::all_frequencies) &&
      frequency != 1)
    write_frequency(out, frequency);
}

// A "<" of status CNT does not count, and an empty sequence is not bracketed.
bool sequence::is_bracketed() {
  child_link* first = first_link();
  if (first == nullptr) return false;
  auto* s = static_cast<symbol*>(first->child);
  return s->type == symbol_type::LB && s->status == symbol_status::ID;
}

sequence* sequence::row_pattern(int row) {
  child_link* first = first_link();
  return first != nullptr ? static_cast<symbol*>(first->child)->get_al_el(row).original_pattern
                          : nullptr;
}

void sequence::spread_row_patterns() {
  for (int row = 0; row < sequence_depth; ++row) {
    sequence* pattern = nullptr;
    // The first column that names a pattern for this row decides, and the second loop then
    // overwrites the row in every column. If columns hold null, P, null, all three end up with P.
    for (symbol* c : children<symbol>()) {
      pattern = c->get_al_el(row).original_pattern;
      if (pattern != nullptr) break;
    }
    for (symbol* c : children<symbol>()) c->set_row_pattern(row, pattern);
  }
}

void sequence::print_ID() { std::fprintf(report(), "%s%d", "ID", ID); }

// With "<" and ">" at 4 bits each and a DS at 8, all of status ID, plus a CNT symbol at 5, EC is
// 16 and TC is 21.
void compute_pattern_costs(sequence* pattern) {
  double ec = 0.0;
  double tc = 0.0;
  pattern->set_cursor(nullptr);
  while (tree_element* child = pattern->next_child()) {
    auto* s = static_cast<symbol*>(child);
    if (s->status == symbol_status::ID) ec += s->bit_cost;
    tc += s->bit_cost;
  }
  pattern->set_cost(ec);
  pattern->TC = tc;
}
