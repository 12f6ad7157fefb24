/*
 * Turns a stretch of a pattern into a basic pattern, and builds the two-row alignment of a basic
 * pattern with the current New pattern. The stretch is first copied as contents symbols; the copy
 * is then dropped as a mere class reference, dropped in favour of a pattern with the same
 * contents, or given ID symbols and kept in Old. The class travels through a reference parameter,
 * which can change even when no pattern is returned. Alignments and their codes are filed in
 * g_objects, and each outcome that finds or makes something is written to the report.
 */
#include "learning/basic_patterns.h"

#include <cstdio>
#include <memory>
#include <string>

#include "base/fatal.h"
#include "base/output_files.h"
#include "base/run_state.h"
#include "display/alignment_block.h"
#include "learning/contents_match.h"
#include "model/classes.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/printing.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/derive_code.h"
#include "search/search_state.h"

// Used in this file only.

// False when candidate, cut from an Old pattern p, is a bracketed reference
// to one class (contents "<", one CCS, ">"); a reference holding several
// code symbols is fatal. Always true for the current New pattern.
static bool basic_pattern_needed(sequence* p, sequence* candidate);

// The candidate must hold at least one symbol, since its end links are read without a null test;
// make_basic_pattern returns on an empty copy before it calls this.
bool basic_pattern_needed(sequence* p, sequence* candidate) {
  if (p == g_search.current_new_pattern) return true;
  child_link* first = candidate->first_link();
  child_link* last = candidate->find_previous_link(nullptr);
  if (child_as<symbol>(first)->type != symbol_type::LB ||
      child_as<symbol>(last)->type != symbol_type::RB)
    return true;
  if (child_as<symbol>(first)->status != symbol_status::CNT ||
      child_as<symbol>(last)->status != symbol_status::CNT)
    return true;
  int codes = 0;
  for (child_link* link : link_range(first->next)) {
    if (link == last) break;
    if (child_as<symbol>(link)->type != symbol_type::CCS) return true;
    ++codes;
  }
  // No codes at all also gives false: "< >" passes here with codes at 0 and is then stopped by the
  // caller's "Anomalous ccs" check.
  if (codes > 1) fatal_error("Too many code symbols between brackets.");
  return false;
}

// A null result has two meanings: the stretch was empty, with current_class untouched, or it was a
// class reference, with current_class now the class it names.
sequence* make_basic_pattern(sequence* p, symbol* first, symbol* last,
                             class_object*& current_class) {
  auto b = std::make_unique<sequence>(pattern_kind::basic);
  // Guards the walk from first to last, which needs both.
  if (first == nullptr || last == nullptr)
    fatal_error("Stretch without an end in make_basic_pattern()");
  child_link* link = p->get_el_pos_by_child(first);
  if (p->get_int_pos_by_child(last) < p->get_int_pos_by_child(first)) return nullptr;
  for (symbol* s : child_range<symbol>(link)) {
    // An ID symbol ends the copy even before last is reached; when first itself is one, the copy
    // stays empty and null is returned.
    if (s->status == symbol_status::ID) break;
    symbol* copy = s->flat_copy();
    copy->status = symbol_status::CNT;
    b->add_child(copy);
    if (s == last) break;
  }
  if (b->first_link() == nullptr) return nullptr;

  FILE* out = report();
  if (!basic_pattern_needed(p, b.get())) {
    std::fprintf(out, "No basic pattern needed for the unmatched sequence ");
    print_pattern_line(b.get(), print_mode::no_frequencies);
    child_link* head = b->first_link();
    if (child_as<symbol>(head)->type != symbol_type::LB || head->next == nullptr ||
        child_as<symbol>(head->next)->type != symbol_type::CCS)
      fatal_error("Anomalous ccs in make_basic_pattern()");
    class_object* named = find_class(child_as<symbol>(head->next)->name());
    if (named == nullptr) {
      const std::string name = child_as<symbol>(head->next)->name();
      fatal_error("Class not found in make_basic_pattern().",
                  "the class " + name +
                      " is named in an Old pattern, but no Old pattern belongs to it: give it "
                      "members written as (< " +
                      name + " 0 ...) and (< " + name + " 1 ...), or correct the name");
    }
    current_class = named;
    flush_output(out);
    return nullptr;
  }

  if (sequence* existing = find_contents_match(b.get())) {
    // The copy b is freed on return here; only the existing pattern takes the ID symbols.
    current_class = existing->add_ID_symbols(current_class);
    std::fprintf(out, "%s%d%s", "PRE-EXISTING BASIC PATTERN: ID", existing->ID, ": ");
    print_pattern_line(existing, print_mode::no_frequencies);
    return existing;
  }

  // The plain pointer is taken first because release() empties b; from then on the pattern is
  // reached through Old.
  sequence* made = b.get();
  g_objects.Old->add_child(b.release());
  current_class = made->add_ID_symbols(current_class);
  compute_pattern_costs(made);
  std::fprintf(out, "NEW BASIC PATTERN: ");
  made->print_ID();
  std::fprintf(out, ": ");
  print_pattern_line(made, print_mode::no_frequencies);
  print_symbol_list(made);
  return made;
}

// Contents symbols of b are paired with New symbols by order alone, starting at from, without
// comparing names, so the caller must pass the place where the same symbols begin.
sequence_with_class* make_basic_alignment(sequence* b, symbol* from) {
  sequence* new_pattern = g_search.current_new_pattern;
  auto* x = new sequence_with_class(pattern_kind::sub_alignment);
  x->sequence_depth = 2;
  g_objects.created_alignments->add_child(x);

  child_link* next_new = new_pattern->get_el_pos_by_child(from);
  int position = -1;
  for (symbol* s : b->children<symbol>()) {
    // Counts ID symbols too, so it is the index within b. With three ID symbols before "a b", a is
    // at 3 and takes from, b is at 4 and takes the symbol after it.
    ++position;
    auto* column = new symbol(s->name(), 2, NULL_VALUE);
    x->add_child(column);
    column->set_type(s->type, s->status);
    column->bit_cost = s->bit_cost;
    al_el& row1 = column->get_al_el(1);
    row1.row_symbol = s;
    row1.original_pattern = b;
    row1.orig_patt_int_pos = position;
    al_el& row0 = column->get_al_el(0);
    row0.original_pattern = new_pattern;
    // ID columns have no New symbol: they are not hits and do not advance next_new.
    if (s->status == symbol_status::ID) continue;
    // Guards the read of the New symbol this column takes.
    if (next_new == nullptr)
      fatal_error("New pattern ends before the basic pattern in make_basic_alignment()");
    column->is_a_hit = true;
    row0.row_symbol = child_as<symbol>(next_new);
    row0.orig_patt_int_pos = new_pattern->get_int_pos_by_child(row0.row_symbol);
    column->set_symbol_matches();
    next_new = next_new->next;
  }

  // Runs once the columns are complete, and before the alignment is written with its scores.
  sequence* code = derive_code_and_scores(x);
  g_objects.created_codes->add_child(code);
  write_alignment_with_scores(x, {.heading = "NEW BASIC ALIGNMENT"});
  return x;
}
