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
#include "learning/learning_state.h"
#include "learning/sub_alignments.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/search_state.h"

namespace {

// A combination is made for New patterns shorter than this.
constexpr int kMaxFitLength = 100;

symbol* symbol_of(child_link* link) {
  return link != nullptr ? static_cast<symbol*>(link->child) : nullptr;
}

// The position of s in pattern; a missing symbol is fatal, naming where it
// was needed.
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
  for (child_link* link = pattern->first_link(); link != nullptr; link = link->next) {
    if (symbol_of(link)->status != symbol_status::ID) return symbol_of(link);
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
  std::fprintf(g_run.report_file, "%s%d%s", reason, a->ID, ". This alignment is abandoned.\n\n");
}

void write_nothing_at_start(sequence* a, const char* side) {
  std::fprintf(g_run.report_file, "%s%s%s%d%s", "No new basic pattern formed from ", side, " in ID",
               a->ID, "\nat the start of the alignment\n\n");
}

}  // namespace

bool find_sub_alignment(sequence* a, symbol* start, int r, bool& verdict) {
  child_link* c = start != nullptr ? a->get_el_pos_by_child(start)->next : a->first_link();
  for (; c != nullptr; c = c->next) {
    symbol* column = symbol_of(c);
    symbol* old_symbol = column->get_row_symbol(r);
    if (column->is_a_hit && old_symbol != nullptr && old_symbol->status == symbol_status::CNT)
      break;
  }
  if (c == nullptr) {
    verdict = true;
    return false;
  }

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
        verdict = false;
        return false;
      }
      entry.new_last = new_symbol;
      last_new_position = p;
      new_met = true;
    }
    if (symbol* old_symbol = x->get_row_symbol(r)) {
      if (!x->is_a_hit || old_symbol->status != symbol_status::CNT) {
        if (new_met) break;
        verdict = false;
        return false;
      }
      entry.old_last = old_symbol;
      entry.last_column = x;
      holds_old = true;
    }
    if (a->sequence_depth > 2 && !x->is_a_hit) {
      for (int row = 1; row < a->sequence_depth; ++row) {
        symbol* s = row != r ? x->get_row_symbol(row) : nullptr;
        if (s != nullptr && s->status == symbol_status::CNT) {
          verdict = false;
          return false;
        }
      }
    }
    previous_held_old = holds_old;
  }
  // A stretch that reaches the end of the alignment without a New symbol
  // has no place in the New pattern.
  if (c == nullptr && !new_met) {
    verdict = false;
    return false;
  }
  g_learning.sar_array[g_learning.sar_count] = entry;
  return true;
}

bool unmatched_symbols_remain(sequence* p_new, sequence* p_old, symbol* n, symbol* o) {
  constexpr const char* kWhere = "unmatched_symbols_remain()";
  const learning_state& learning = g_learning;
  for (int i = 0; i < learning.sar_count; ++i) {
    const sub_alignment_record& entry = learning.sar_array[i];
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

void make_basic_pattern_and_alignment(sequence* p, symbol* first, symbol* last, combination* comb) {
  sequence* b = make_basic_pattern(p, first, last);
  if (b == nullptr) {
    std::fprintf(g_run.report_file, "%s%s%d%s",
                 "No new basic pattern (or corresponding alignment)\n",
                 "formed from pattern1 in ID", p->ID, "\n\n");
    return;
  }
  sequence_with_class* x = make_basic_alignment(b, first);
  x->class_ref = g_learning.current_class_reference;
  comb->add_sub_alignment(x, g_search.current_new_pattern->get_int_pos_by_child(first));
}

void extract_patterns_and_classes(sequence* a) {
  constexpr const char* kWhere = "extract_patterns_and_classes()";
  FILE* out = g_run.report_file;
  learning_state& learning = g_learning;
  std::fprintf(out, "%s%d%s", "Start of extract_patterns_and_classes() (ID", a->ID, ")\n\n");
  const int length = g_search.current_new_pattern->child_count();
  auto comb = std::make_unique<combination>(length);
  if (length >= kMaxFitLength) fatal_error("len_fit_seq too long in combination");

  std::fprintf(out, "FROM ALIGNMENT ");
  a->print_ID();
  std::fprintf(out, "\n\n");
  draw_alignment(a);
  std::fprintf(out, "IS FORMED THESE CODED PATTERNS AND ALIGNMENTS:\n\n");
  flush_output(out);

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

  learning.sar_count = 0;
  bool verdict = true;
  symbol* start = nullptr;
  while (find_sub_alignment(a, start, r, verdict)) {
    check_capacity(learning.sar_count, SAR_ARRAY_SIZE, "Overflow of sar_array[]");
    start = learning.sar_array[learning.sar_count - 1].last_column;
  }
  if (!verdict || learning.sar_count == 0) {
    write_abandoned("No sub-alignment or invalid sub-alignment in alignment ID", a);
    return;
  }

  symbol* n = first_non_id(p_new);
  symbol* o = first_non_id(p_old);
  if (!unmatched_symbols_remain(p_new, p_old, n, o)) {
    write_abandoned("No new patterns to be formed from alignment ID", a);
    return;
  }

  // At each place the Old stretch comes first, so that the New stretch's
  // pattern joins the class the Old stretch made or named.
  for (int i = 0; i < learning.sar_count; ++i) {
    const sub_alignment_record entry = learning.sar_array[i];
    learning.current_class_reference = nullptr;
    make_matched_sub_alignment(a, r, entry.first_column, entry.last_column, comb.get());

    symbol* q = before(p_old, entry.old_first);
    if (q == nullptr) {
      write_nothing_at_start(a, "pattern_old");
    } else if (position_of(p_old, q, kWhere) >= position_of(p_old, o, kWhere)) {
      if (make_basic_pattern(p_old, o, q) == nullptr)
        std::fprintf(out, "%s%d%s%d%s%d%s", "No new basic pattern formed from pattern_old in ID",
                     a->ID, "\nbetween ", position_of(p_old, o, kWhere), " and ",
                     position_of(p_old, q, kWhere), " inclusive.\n\n");
    }

    symbol* p = before(p_new, entry.new_first);
    if (p == nullptr) {
      write_nothing_at_start(a, "pattern_new");
    } else if (position_of(p_new, p, kWhere) >= position_of(p_new, n, kWhere)) {
      make_basic_pattern_and_alignment(p_new, n, p, comb.get());
    }

    n = after(p_new, entry.new_last);
    o = after(p_old, entry.old_last);
  }

  // The tails. Stretches that run backwards yield nothing.
  learning.current_class_reference = nullptr;
  if (o != nullptr) {
    symbol* e = last_contents(p_old);
    if (make_basic_pattern(p_old, o, e) == nullptr)
      std::fprintf(out, "%s%d%s%d%s%d%s", "No new basic pattern formed from pattern_old in ID",
                   a->ID, "\nbetween ", position_of(p_old, o, kWhere), " and ",
                   position_of(p_old, e, kWhere), "\n\n");
  }
  if (n != nullptr) make_basic_pattern_and_alignment(p_new, n, last_contents(p_new), comb.get());

  comb->make_composite_alignment();
}
