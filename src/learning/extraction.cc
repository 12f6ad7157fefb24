#include "learning/extraction.h"

#include <cstdio>
#include <memory>
#include <string>

#include "base/fatal.h"
#include "base/output_files.h"
#include "base/run_state.h"
#include "display/alignment_block.h"
#include "learning/basic_patterns.h"
#include "learning/combination.h"
#include "learning/sub_alignment_record.h"
#include "learning/sub_alignments.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/search_state.h"

// Used in this file only.

// Makes the basic pattern of the stretch of p from first to last and its
// basic alignment with the New stretch beginning at first, filed in
// current_class (see make_basic_pattern()), and adds the alignment to comb.
static void make_basic_pattern_and_alignment(sequence* p, symbol* first, symbol* last,
                                             combination* comb, class_object*& current_class);

namespace {

symbol* symbol_of(child_link* link) {
  return link != nullptr ? static_cast<symbol*>(link->child) : nullptr;
}

// The position of s in pattern; a missing symbol is fatal, naming where it
// was needed (the check guards the read of s).
int position_of(sequence* pattern, symbol* s, const char* where) {
  if (s == nullptr) fatal_error(std::string("Symbol not found in ") + where);
  return pattern->get_int_pos_by_child(s);
}

symbol* before(sequence* pattern, symbol* s) {
  return symbol_of(pattern->find_previous_link(pattern->get_el_pos_by_child(s)));
}

symbol* after(sequence* pattern, symbol* s) {
  return symbol_of(pattern->get_el_pos_by_child(s)->next);
}

// The first symbol of pattern that is not an ID symbol, or null.
symbol* first_non_id(sequence* pattern) {
  for (symbol* s : pattern->children<symbol>()) {
    if (s->status != symbol_status::ID) return s;
  }
  return nullptr;
}

// The last contents symbol of pattern, searching back from its end; null
// when it has none.
symbol* last_contents(sequence* pattern) {
  for (child_link* link = pattern->find_previous_link(nullptr); link != nullptr;
       link = pattern->find_previous_link(link)) {
    if (symbol_of(link)->status == symbol_status::CNT) return symbol_of(link);
  }
  return nullptr;
}

// True when the contents symbol last, if any, stands at or after s.
bool contents_from(sequence* pattern, symbol* s) {
  symbol* last = last_contents(pattern);
  return last != nullptr && pattern->get_int_pos_by_child(last) >= pattern->get_int_pos_by_child(s);
}

void write_abandoned(const char* reason, sequence* a) {
  std::fprintf(report(), "%s%d%s", reason, a->ID, ". This alignment is abandoned.\n\n");
}

void write_nothing_at_start(sequence* a, const char* side) {
  std::fprintf(report(), "%s%s%s%d%s", "No new basic pattern formed from ", side, " in ID", a->ID,
               "\nat the start of the alignment\n\n");
}

// What the extraction of one alignment works on: the alignment, its Old row
// r, the patterns of rows 0 and r, the combination collecting what is made,
// the first symbols of the New and the Old pattern not yet learned from, its
// sub-alignments, and the class of the latest basic pattern made (or of the
// class reference an unmatched stretch turned out to be), carried from one
// unmatched stretch to the next; null before each matched stretch and
// before the tails.
struct extraction {
  sequence* a;
  int r;
  sequence* p_new;
  sequence* p_old;
  combination* comb;
  symbol* n;
  symbol* o;
  std::vector<sub_alignment_record> stretches;
  class_object* current_class = nullptr;
  table_limits limits;
};

constexpr const char* kWhere = "extract_patterns_and_classes()";

void write_extraction_head(sequence* a) {
  FILE* out = report();
  std::fprintf(out, "FROM ALIGNMENT ");
  a->print_ID();
  std::fprintf(out, "\n\n");
  draw_alignment(a);
  std::fprintf(out, "IS FORMED THESE CODED PATTERNS AND ALIGNMENTS:\n\n");
  flush_output(out);
}

// The extraction of a: its Old row is the first row after row 0 that holds
// a symbol in the first column. Fatal without columns, Old row or row
// patterns: each check guards a read of what it looks for.
extraction extraction_of(sequence* a, combination* comb, const table_limits& limits) {
  child_link* head = a->first_link();
  if (head == nullptr) fatal_error(std::string("Alignment without columns in ") + kWhere);
  symbol* first_column = symbol_of(head);
  sequence* p_new = a->row_pattern(0);
  int r = 1;
  while (r < a->sequence_depth && first_column->get_row_symbol(r) == nullptr) ++r;
  if (r >= a->sequence_depth) fatal_error(std::string("No Old row found in ") + kWhere);
  sequence* p_old = a->row_pattern(r);
  if (p_new == nullptr || p_old == nullptr)
    fatal_error(std::string("Row without original pattern in ") + kWhere);
  return {a, r, p_new, p_old, comb, first_non_id(p_new), first_non_id(p_old), {}, nullptr, limits};
}

// Fills x.stretches with the sub-alignments of x.a; false when there is none
// or one turns out to be unusable.
bool find_sub_alignments(extraction& x) {
  x.stretches.clear();
  symbol* start = nullptr;
  for (;;) {
    switch (find_sub_alignment(x.a, start, x.r, x.stretches)) {
      case sub_alignment_search::found:
        x.limits.check(fixed_table::sub_alignments, static_cast<long long>(x.stretches.size()));
        start = x.stretches.back().last_column;
        break;
      case sub_alignment_search::none_left:
        return !x.stretches.empty();
      case sub_alignment_search::unusable:
        return false;
    }
  }
}

// Writes that no basic pattern came of the Old stretch from x.o to last,
// then tail.
void write_no_old_pattern(const extraction& x, symbol* last, const char* tail) {
  std::fprintf(report(), "%s%d%s%d%s%d%s", "No new basic pattern formed from pattern_old in ID",
               x.a->ID, "\nbetween ", position_of(x.p_old, x.o, kWhere), " and ",
               position_of(x.p_old, last, kWhere), tail);
}

// Learns from one sub-alignment and the unmatched stretches before it. The
// Old stretch comes first, so that the New stretch's pattern joins the class
// the Old stretch made or named.
void learn_at_stretch(extraction& x, const sub_alignment_record entry) {
  x.current_class = nullptr;
  make_matched_sub_alignment(x.a, x.r, entry.first_column, entry.last_column, x.comb, x.limits);

  symbol* q = before(x.p_old, entry.old_first);
  if (q == nullptr) {
    write_nothing_at_start(x.a, "pattern_old");
  } else if (position_of(x.p_old, q, kWhere) >= position_of(x.p_old, x.o, kWhere)) {
    if (make_basic_pattern(x.p_old, x.o, q, x.current_class) == nullptr)
      write_no_old_pattern(x, q, " inclusive.\n\n");
  }

  symbol* p = before(x.p_new, entry.new_first);
  if (p == nullptr) {
    write_nothing_at_start(x.a, "pattern_new");
  } else if (position_of(x.p_new, p, kWhere) >= position_of(x.p_new, x.n, kWhere)) {
    make_basic_pattern_and_alignment(x.p_new, x.n, p, x.comb, x.current_class);
  }

  x.n = after(x.p_new, entry.new_last);
  x.o = after(x.p_old, entry.old_last);
}

// Learns from the stretches after the last sub-alignment. Stretches that run
// backwards yield nothing.
void learn_from_tails(extraction& x) {
  x.current_class = nullptr;
  if (x.o != nullptr) {
    symbol* e = last_contents(x.p_old);
    if (make_basic_pattern(x.p_old, x.o, e, x.current_class) == nullptr)
      write_no_old_pattern(x, e, "\n\n");
  }
  if (x.n != nullptr)
    make_basic_pattern_and_alignment(x.p_new, x.n, last_contents(x.p_new), x.comb, x.current_class);
}

}  // namespace

sub_alignment_search find_sub_alignment(sequence* a, symbol* start, int r,
                                        std::vector<sub_alignment_record>& found) {
  child_link* c = start != nullptr ? a->get_el_pos_by_child(start)->next : a->first_link();
  for (; c != nullptr; c = c->next) {
    symbol* column = symbol_of(c);
    symbol* old_symbol = column->get_row_symbol(r);
    if (column->is_a_hit && old_symbol != nullptr && old_symbol->status == symbol_status::CNT)
      break;
  }
  if (c == nullptr) return sub_alignment_search::none_left;

  sub_alignment_record entry;
  entry.first_column = symbol_of(c);
  entry.old_first = entry.first_column->get_row_symbol(r);
  bool new_met = false;
  int last_new_position = -1;
  bool previous_held_old = false;
  for (; c != nullptr; c = c->next) {
    symbol* x = symbol_of(c);
    bool holds_old = false;
    if (symbol* new_symbol = x->get_row_symbol(0)) {
      if (!new_met) entry.new_first = new_symbol;
      const int p = x->get_al_el(0).orig_patt_int_pos;
      if (new_met && p > last_new_position + 1) {
        // Unmatched New symbols lie between.
        if (previous_held_old) break;
        return sub_alignment_search::unusable;
      }
      entry.new_last = new_symbol;
      last_new_position = p;
      new_met = true;
    }
    if (symbol* old_symbol = x->get_row_symbol(r)) {
      if (!x->is_a_hit || old_symbol->status != symbol_status::CNT) {
        if (new_met) break;
        return sub_alignment_search::unusable;
      }
      entry.old_last = old_symbol;
      entry.last_column = x;
      holds_old = true;
    }
    if (a->sequence_depth > 2 && !x->is_a_hit) {
      for (int row = 1; row < a->sequence_depth; ++row) {
        symbol* s = row != r ? x->get_row_symbol(row) : nullptr;
        if (s != nullptr && s->status == symbol_status::CNT) return sub_alignment_search::unusable;
      }
    }
    previous_held_old = holds_old;
  }
  // A stretch that reaches the end of the alignment without a New symbol
  // has no place in the New pattern.
  if (c == nullptr && !new_met) return sub_alignment_search::unusable;
  found.push_back(entry);
  return sub_alignment_search::found;
}

bool unmatched_symbols_remain(sequence* p_new, sequence* p_old, symbol* n, symbol* o,
                              const std::vector<sub_alignment_record>& stretches) {
  constexpr const char* kWhere = "unmatched_symbols_remain()";
  for (const sub_alignment_record& entry : stretches) {
    symbol* p = before(p_new, entry.new_first);
    if (p != nullptr && position_of(p_new, p, kWhere) >= position_of(p_new, n, kWhere)) return true;
    symbol* q = before(p_old, entry.old_first);
    if (q != nullptr && position_of(p_old, q, kWhere) >= position_of(p_old, o, kWhere)) return true;
    n = after(p_new, entry.new_last);
    o = after(p_old, entry.old_last);
  }
  if (n != nullptr && contents_from(p_new, n)) return true;
  if (o != nullptr && contents_from(p_old, o)) return true;
  return false;
}

void make_basic_pattern_and_alignment(sequence* p, symbol* first, symbol* last, combination* comb,
                                      class_object*& current_class) {
  sequence* b = make_basic_pattern(p, first, last, current_class);
  if (b == nullptr) {
    std::fprintf(report(), "%s%s%d%s", "No new basic pattern (or corresponding alignment)\n",
                 "formed from pattern1 in ID", p->ID, "\n\n");
    return;
  }
  sequence_with_class* x = make_basic_alignment(b, first);
  x->class_ref = current_class;
  comb->add_sub_alignment(x, g_search.current_new_pattern->get_int_pos_by_child(first));
}

void extract_patterns_and_classes(sequence* a, const table_limits& limits) {
  std::fprintf(report(), "%s%d%s", "Start of extract_patterns_and_classes() (ID", a->ID, ")\n\n");
  const int length = g_search.current_new_pattern->child_count();
  auto comb = std::make_unique<combination>();
  limits.check(fixed_table::fit_sequence, length);
  write_extraction_head(a);

  extraction x = extraction_of(a, comb.get(), limits);
  if (!find_sub_alignments(x)) {
    write_abandoned("No sub-alignment or invalid sub-alignment in alignment ID", a);
    return;
  }
  if (!unmatched_symbols_remain(x.p_new, x.p_old, x.n, x.o, x.stretches)) {
    write_abandoned("No new patterns to be formed from alignment ID", a);
    return;
  }
  for (const sub_alignment_record& entry : x.stretches) learn_at_stretch(x, entry);
  learn_from_tails(x);
  comb->make_composite_alignment();
}
