/*
 * Scores an alignment in bits and finds out whether an equal one is already held.
 * score_alignment() makes one pass over the columns for row 0 and another for the rows below it,
 * both weighted by g_search.scaling_factors, which must be filled beforehand. find_duplicate()
 * compares cached fingerprints first and runs the column and row comparison of alignment_matches()
 * only when they agree. The cached values hold for one g_search.summary_stamp.
 */
#include "search/scoring.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/fatal.h"
#include "base/output_files.h"
#include "base/run_state.h"
#include "display/alignment_block.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/hit_node.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/hit_structure.h"
#include "search/search_state.h"

namespace {

// The index is not checked here, so callers compare the span with MAX_SCALED_SPAN first.
double scaling_factor(long long span) { return g_search.scaling_factors[span]; }

// sequence::row_pattern(), which must not be null.
sequence* required_row_pattern(sequence* alignment, int row) {
  sequence* pattern = alignment->row_pattern(row);
  if (pattern == nullptr) fatal_error("Row without original pattern in score_alignment");
  return pattern;
}

// Positions of symbols in a pattern, for lookups that mostly move forward
// through it: each search starts after the symbol found last and falls back
// to a search from the start.
class position_finder {
 public:
  explicit position_finder(sequence* pattern) : pattern_(pattern) {}

  // If the last symbol was found at position 2 and s stands at 5, three links are visited. A
  // symbol at or before the last one is missed by the forward walk and found by the lookup from
  // the start, which also serves the first call, when link_ is still null.
  int position_of(symbol* s) {
    int position = position_;
    for (child_link* link : link_range(link_ != nullptr ? link_->next : nullptr)) {
      ++position;
      if (link->child == s) return found(link, position);
    }
    position = pattern_->get_int_pos_by_child(s);  // fatal when s is not in the pattern
    return found(pattern_->get_el_pos_by_child(s), position);
  }

 private:
  int found(child_link* link, int position) {
    link_ = link;
    position_ = position;
    return position;
  }

  sequence* pattern_;
  child_link* link_ = nullptr;
  int position_ = -1;
};

// The first symbol placed counts in full, each later one by its distance from the one before. With
// symbols at position 0, column 0 and position 2, column 3, the span is 2 * 3 = 6, so the second
// adds its bit_cost times factor 6. A symbol beyond MAX_SCALED_SPAN adds nothing but still becomes
// the reference point for the next.
double new_symbols_score(sequence* alignment) {
  position_finder positions(required_row_pattern(alignment, 0));
  double nsc = 0.0;
  bool first = true;
  long long previous_column = 0;
  long long previous_position = 0;
  long long column = -1;
  for (symbol* c : alignment->children<symbol>()) {
    ++column;
    symbol* s = c->get_row_symbol(0);
    if (s == nullptr) continue;
    const long long position = positions.position_of(s);
    if (first) {
      nsc = s->bit_cost;
      first = false;
    } else {
      const long long span = (position - previous_position) * (column - previous_column);
      // The column difference is at least 1 here, so a span below 1 means that row 0 repeats a
      // pattern symbol or runs backwards through the pattern.
      if (span < 1) fatal_error("Invalid value for span in score_alignment");
      if (span <= MAX_SCALED_SPAN) nsc += s->bit_cost * scaling_factor(span);
    }
    previous_column = column;
    previous_position = position;
  }
  return nsc;
}

// Each row from 1 on starts with the EC of its own pattern and loses the costs of its ID symbols
// in columns shared with another such row. Row 0 takes no part. If columns 0 and 3 are both hits
// with two of these rows filled, column 0 saves full bit costs and column 3 saves them times
// factor 3.
double encoding_cost(sequence* alignment, int rows) {
  std::vector<double> remaining(rows, 0.0);
  for (int r = 1; r < rows; ++r) remaining[r] = required_row_pattern(alignment, r)->EC;
  bool counted_before = false;
  bool have_gap = false;
  int last = 0;
  int gap = 0;
  int position = -1;
  for (symbol* column : alignment->children<symbol>()) {
    ++position;
    // The gap runs from the last counted column to this hit. It stays in force for later columns
    // that are not hits, until another hit replaces it.
    if (column->is_a_hit && counted_before) {
      gap = position - last;
      have_gap = true;
    }
    int old_rows = 0;
    for (int r = 1; r < rows; ++r) {
      if (column->get_row_symbol(r) != nullptr) ++old_rows;
    }
    // A column with fewer than two filled rows leaves last alone, so the next gap is measured
    // across it.
    if (old_rows < 2) continue;
    for (int r = 1; r < rows; ++r) {
      const symbol* s = column->get_row_symbol(r);
      if (s == nullptr || s->status != symbol_status::ID || !(remaining[r] > 0)) continue;
      double saving = 0.0;
      if (!have_gap) {
        saving = s->bit_cost;
      } else if (gap <= MAX_SCALED_SPAN) {
        saving = s->bit_cost * scaling_factor(gap);
      }
      remaining[r] -= saving;
      // A row cannot save more than it costs: with 3 bits remaining and a saving of 5 it ends at
      // 0, and the excess does not reduce the other rows.
      if (remaining[r] < 0) remaining[r] = 0;
    }
    counted_before = true;
    last = position;
  }
  double ec = 0.0;
  for (int r = 1; r < rows; ++r) ec += remaining[r];
  return ec;
}

// True when row r of every column of kept holds the same symbol as row q of
// the same column of candidate.
bool rows_hold_same_symbols(sequence* kept, int r, sequence* candidate, int q) {
  // Both lists are walked in step with no test for the end of kept, so the two must have equal
  // column counts; alignment_matches() checks that before calling. Symbols are compared as
  // objects, and two empty cells count as equal.
  child_link* k = kept->first_link();
  for (symbol* a : candidate->children<symbol>()) {
    if (child_as<symbol>(k)->get_row_symbol(r) != a->get_row_symbol(q)) return false;
    k = k->next;
  }
  return true;
}

}  // namespace

// With an NSC of 20 bits and an EC of 5, CR is 0.25, CD is 15 and absolute_P is 1/32. An EC of 0
// gives a probability of 1.
void score_alignment(sequence* alignment) {
  const int rows = alignment->sequence_depth;
  if (rows < 2) fatal_error("Invalid value for row in get_al_el");
  const double nsc = new_symbols_score(alignment);
  const double ec = encoding_cost(alignment, rows);
  alignment->NSC = nsc;
  alignment->set_cost(ec);
  alignment->CR = ec / nsc;
  alignment->CD = nsc - ec;
  alignment->absolute_P = 1.0 / std::pow(2.0, ec);
}

namespace {

// A number that two alignments which alignment_matches() holds the same
// always share: their length and depth, the names of their columns in
// order, and, summed over the rows so that their order does not count, each
// row's pattern and the symbols it holds. Kept with the alignment while the
// summaries' stamp lasts (patterns do not change then but by growing).
unsigned long long fingerprint_of(sequence* a) {
  const int length = a->child_count();
  // The length is tested as well as the stamp because an alignment can gain columns under the same
  // stamp, which makes the cached value stale.
  if (a->fingerprint_stamp == g_search.summary_stamp && a->fingerprint_length == length)
    return a->duplicate_fingerprint;
  constexpr unsigned long long kMix = 0x9E3779B97F4A7C15ULL;
  const int rows = a->sequence_depth;
  unsigned long long h = static_cast<unsigned long long>(length) * kMix ^
                         static_cast<unsigned long long>(static_cast<unsigned>(rows));
  for (symbol* k : a->children<symbol>())
    h = h * 1000003ULL + static_cast<unsigned long long>(static_cast<unsigned>(k->name_number()));
  unsigned long long row_sum = 0;
  for (int r = 0; r < rows; ++r) {
    // Object addresses go into the hash, so values can be compared within one run only.
    // Multiplying after each column makes the order of symbols within a row count, while adding up
    // the finished rows leaves their order out. Overflow just wraps, as the arithmetic is
    // unsigned.
    unsigned long long row = reinterpret_cast<std::uintptr_t>(a->row_pattern(r)) * kMix;
    for (symbol* k : a->children<symbol>())
      row = (row ^ reinterpret_cast<std::uintptr_t>(k->get_row_symbol(r))) * kMix;
    row_sum += row;
  }
  a->duplicate_fingerprint = h ^ (row_sum * 0xC2B2AE3D27D4EB4FULL);
  a->fingerprint_stamp = g_search.summary_stamp;
  a->fingerprint_length = length;
  return a->duplicate_fingerprint;
}

}  // namespace

// The alignment passed in should not yet be in either list, or it could be returned as its own
// duplicate.
sequence* find_duplicate(sequence* alignment) {
  const unsigned long long fingerprint = fingerprint_of(alignment);
  // The leaves that hold an alignment, in leaf order: only those formed so
  // far in this cycle can.
  const search_state& s = g_search;
  for (int slot : s.hits.formed_slots) {
    sequence* kept = s.hits.leaf_alignment[slot];
    const hit_node* leaf = s.hits.leaf_array[slot];
    // The cheap tests come first, and the fingerprints must agree before the full comparison runs.
    // Equal fingerprints alone prove nothing, since different alignments can share one.
    if (leaf != nullptr && leaf->CD != g_search.options.FAIL_SCORE && kept != nullptr &&
        fingerprint_of(kept) == fingerprint && alignment_matches(kept, alignment))
      return kept;
  }
  group* parsed = g_objects.current_alignments_from_parsing;
  for (sequence* candidate : parsed->children<sequence>()) {
    if (fingerprint_of(candidate) == fingerprint && alignment_matches(candidate, alignment))
      return candidate;
  }
  return nullptr;
}

bool alignment_matches(sequence* kept, sequence* candidate) {
  if (candidate == nullptr) fatal_error("NIL value for al1 in \t\tsequence::alignment_matches");
  // Equal column counts are what allow the loops below to advance k without testing it for null.
  if (kept->child_count() != candidate->child_count() ||
      kept->sequence_depth != candidate->sequence_depth)
    return false;
  child_link* k = kept->first_link();
  for (symbol* a : candidate->children<symbol>()) {
    if (!child_as<symbol>(k)->same_name_as(*a)) return false;
    k = k->next;
  }
  const int rows = kept->sequence_depth;
  // Each candidate row can be paired once. If kept has rows A, A, B and the candidate A, B, B, the
  // first A takes row 0, the second finds no partner and the answer is false. Taking the first fit
  // is enough, because rows that fit the same kept row are interchangeable.
  std::vector<bool> used(rows > 0 ? rows : 0, false);
  for (int r = 0; r < rows; ++r) {
    sequence* pattern = kept->row_pattern(r);
    int q = 0;
    while (q < rows && (used[q] || candidate->row_pattern(q) != pattern ||
                        !rows_hold_same_symbols(kept, r, candidate, q)))
      ++q;
    if (q == rows) return false;
    used[q] = true;
  }
  return true;
}

void show_alignment_structure(sequence* alignment, hit_node* node) {
  FILE* out = report();
  std::fprintf(out, "Alignment ");
  alignment->print_ID();
  std::fprintf(out, " : ");
  // Without a node the two pattern IDs are left out as well, since they are reached through it.
  if (node != nullptr) {
    node->driving_pattern->print_ID();
    std::fprintf(out, " : ");
    node->target_pattern->print_ID();
    std::fprintf(out, " : ");
    node->print_ID();
  } else {
    std::fprintf(out, "NIL hit_node");
  }
  std::fprintf(out, "%s%1.2f%s%1.2f%s%1.2f%s%d%s%d%s", ", NSC = ", alignment->NSC,
               ", EC = ", alignment->EC, ", CR = ", alignment->CR,
               ",\nsequence_depth = ", alignment->sequence_depth,
               ", number of columns = ", alignment->child_count(), "\n\n");
  // Columns are numbered from 0, as in encoding_cost(), so the difference between two printed
  // numbers is the gap used there.
  int number = 0;
  for (symbol* c : alignment->children<symbol>()) {
    std::fprintf(out, "%s%d%s", "Column ", number++, ":\n");
    c->print_column_structure();
  }
  flush_output(out);
  std::fprintf(out, "Alignment ");
  alignment->print_ID();
  std::fprintf(out, "\n\n");
  draw_alignment(alignment);
  std::fprintf(out, "End of alignment ");
  alignment->print_ID();
  std::fprintf(out, "\n\n");
  flush_output(out);
}
