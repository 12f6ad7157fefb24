/*
 * Tests whether an alignment accounts for the content symbols of row 0 and of the rows below, and
 * reduces a group to the alignments that pass.
 */
#include "search/full_alignment.h"

#include <vector>

#include "base/fatal.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"

void weed_alignments(group* list) {
  // Collected first, so that list is not changed while it is being walked.
  std::vector<sequence*> weeds;
  for (sequence* a : list->children<sequence>()) {
    if (!is_full_alignment(a)) weeds.push_back(a);
  }
  for (sequence* a : weeds) {
    list->extract_child(a);
    delete a;
  }
}

bool is_full_alignment(sequence* alignment) {
  if (!all_new_contents_matched(alignment)) return false;
  for (symbol* column : alignment->children<symbol>()) {
    if (column->is_a_hit) continue;
    symbol* s = nullptr;
    // Row 0 is skipped: its content symbols were checked above.
    for (int row = 1; row < alignment->sequence_depth && s == nullptr; ++row)
      s = column->get_row_symbol(row);
    if (s == nullptr) fatal_error("Empty column in sequence::is_full_alignment()");
    if (s->status == symbol_status::CNT) return false;
  }
  return true;
}

bool all_new_contents_matched(sequence* alignment) {
  if (alignment->sequence_depth < 2)
    fatal_error("Invalid alignment in sequence::all_new_ID_symbols_matched()");
  child_link* first_column = alignment->first_link();
  if (first_column == nullptr) return false;
  sequence* new_pattern = alignment->row_pattern(0);
  if (new_pattern == nullptr) return false;
  child_link* cursor = nullptr;
  for (symbol* s : new_pattern->children<symbol>()) {
    if (s->status != symbol_status::CNT) continue;
    symbol* column = nullptr;
    do {
      // Null means before the first column; running off the end returns false below, so the walk
      // never restarts.
      cursor = cursor == nullptr ? first_column : cursor->next;
      column = cursor != nullptr ? static_cast<symbol*>(cursor->child) : nullptr;
    } while (column != nullptr && column->get_row_symbol(0) == nullptr);
    // Compared by identity, not name: with New symbols a b and row-0 columns a, x, the test fails
    // at b.
    if (column == nullptr || !column->is_a_hit || column->get_row_symbol(0) != s) return false;
  }
  return true;
}
