#include "learning/combination.h"

#include <cstdio>
#include <cstring>

#include "base/fatal.h"
#include "base/run_state.h"
#include "display/alignment_block.h"
#include "learning/contents_match.h"
#include "model/class_object.h"
#include "model/global_objects.h"
#include "model/printing.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/derive_code.h"

// Used in this file only.

// Appends to p the middle symbol of a reference to the class named name: a
// one-row CCS with status CNT and bit cost 8.0.
static void append_class_reference(const char* name, sequence* p);

namespace {

constexpr double kClassCodeCost = 8.0;

// The first column of x that holds a New symbol, or null.
symbol* first_new_column(sequence* x) {
  for (symbol* c : x->children<symbol>()) {
    if (c->get_row_symbol(0) != nullptr) return c;
  }
  return nullptr;
}

void take_row(symbol* column, int row, const al_el& source) {
  al_el& entry = column->get_al_el(row);
  entry.row_symbol = source.row_symbol;
  entry.original_pattern = source.original_pattern;
  entry.orig_patt_int_pos = source.orig_patt_int_pos;
}

void put_pattern_symbol(symbol* column, int row, symbol* s, sequence* pattern) {
  al_el& entry = column->get_al_el(row);
  entry.row_symbol = s;
  entry.original_pattern = pattern;
  entry.orig_patt_int_pos = pattern->get_int_pos_by_child(s);
}

// Hands out the contents symbols of the abstract pattern one at a time.
class contents_walk {
 public:
  explicit contents_walk(sequence* pattern) : link_(pattern->first_link()) {
    while (link_ != nullptr && child_as<symbol>(link_)->status == symbol_status::ID)
      link_ = link_->next;
  }
  symbol* next() {
    while (link_ != nullptr && child_as<symbol>(link_)->status != symbol_status::CNT)
      link_ = link_->next;
    if (link_ == nullptr)
      fatal_error(
          "Abstract pattern has too few contents symbols in "
          "combination::make_composite_alignment()");
    symbol* s = child_as<symbol>(link_);
    link_ = link_->next;
    return s;
  }

 private:
  child_link* link_;
};

// A column of the composite alignment that holds one of the abstract
// pattern's own ID symbols in its last row.
symbol* id_column(symbol* s, int rows, sequence* pattern) {
  auto* column = new symbol(s->name(), rows, NULL_VALUE);
  column->frequency = s->frequency;
  column->bit_cost = s->bit_cost;
  column->set_type(s->type, s->status);
  put_pattern_symbol(column, rows - 1, s, pattern);
  return column;
}

symbol* first_ds(sequence* pattern) {
  for (symbol* s : pattern->children<symbol>()) {
    if (s->type == symbol_type::DS) return s;
  }
  return nullptr;
}

// Appends to made a class reference "<" CCS ">" for the class of each
// member, in order; answers the composite alignment's rows: row 0, the
// members' other rows and the last row for the abstract pattern. A member
// without a class is fatal.
int add_class_references(group* members, sequence* made) {
  int other_rows = 0;
  for (sequence_with_class* member : members->children<sequence_with_class>()) {
    if (member->class_ref == nullptr)
      fatal_error("Invalid class reference in \t\t\t\tcombination::make_composite_alignment()");
    made->add_child(make_bracket_symbol(symbol_type::LB, symbol_status::CNT, 1));
    append_class_reference(member->class_ref->name.c_str(), made);
    made->add_child(make_bracket_symbol(symbol_type::RB, symbol_status::CNT, 1));
    other_rows += member->sequence_depth - 1;
  }
  return other_rows + 2;
}

// Appends a column to x for every column of every member. Each member's
// rows below row 0 go to rows of their own; its brackets and class code
// stand above the abstract pattern's class reference in the last row.
void add_member_columns(sequence* x, group* members, sequence* abstract) {
  const int rows = x->sequence_depth;
  contents_walk references(abstract);
  const int last_row = rows - 1;
  int next_free_row = 1;
  for (sequence_with_class* member : members->children<sequence_with_class>()) {
    const int depth = member->sequence_depth;
    const char* class_name = member->class_ref->name.c_str();
    child_link* first = member->first_link();
    child_link* last = member->find_previous_link(nullptr);
    for (child_link* c : member->links()) {
      symbol* source = child_as<symbol>(c);
      auto* column = new symbol(source->name(), rows, NULL_VALUE);
      x->add_child(column);
      column->bit_cost = source->bit_cost;
      column->is_a_hit = source->is_a_hit;
      column->set_type(source->type, symbol_status::CNT);
      take_row(column, 0, source->get_al_el(0));
      for (int row = 1; row < depth; ++row) {
        const int target = next_free_row + row - 1;
        if (target >= rows) fatal_error("Anomaly in value of new_row \t\t\t\t\t\tin m_c_alignment");
        take_row(column, target, source->get_al_el(row));
      }
      if (c == first || c == last || std::strcmp(source->name(), class_name) == 0)
        put_pattern_symbol(column, last_row, references.next(), abstract);
      column->set_symbol_matches();
    }
    next_free_row += depth - 1;
  }
}

// The abstract pattern's own ID columns: its bracket, class code and DS open
// the alignment and its closing bracket ends it.
void add_abstract_id_columns(sequence* x, sequence* abstract) {
  const int rows = x->sequence_depth;
  child_link* head = abstract->first_link();
  // Guards the read of the opening bracket.
  if (head == nullptr)
    fatal_error("Empty abstract pattern in combination::make_composite_alignment()");
  symbol* opening = id_column(child_as<symbol>(head), rows, abstract);
  x->add_child_at_start(opening);
  symbol* before_ds = opening;
  if (child_as<symbol>(head)->type == symbol_type::LB && head->next != nullptr &&
      child_as<symbol>(head->next)->type == symbol_type::CCS) {
    symbol* code = id_column(child_as<symbol>(head->next), rows, abstract);
    x->follow(before_ds, code);
    before_ds = code;
  }
  symbol* ds = first_ds(abstract);
  if (ds == nullptr)
    fatal_error(
        "No discrimination symbol in the abstract pattern in "
        "combination::make_composite_alignment()");
  x->follow(before_ds, id_column(ds, rows, abstract));
  x->add_child(id_column(child_as<symbol>(abstract->find_previous_link(nullptr)), rows, abstract));
}

}  // namespace

combination::combination() : sub_alignments(std::make_unique<group>()) {}

combination::~combination() { sub_alignments->unlink_all_children(); }

void combination::adopt(std::unique_ptr<sequence_with_class> x) { owned_.push_back(std::move(x)); }

void combination::add_sub_alignment(sequence_with_class* x, int new_start) {
  for (sequence* member : sub_alignments->children<sequence>()) {
    symbol* column = first_new_column(member);
    if (column == nullptr) fatal_error("Error in add_sub_alignment()");
    if (new_start < column->get_al_el(0).orig_patt_int_pos) {
      sub_alignments->precede(x, member);
      return;
    }
  }
  sub_alignments->add_child(x);
}

void append_class_reference(const char* name, sequence* p) {
  auto* s = new symbol(name, 1, NULL_VALUE);
  s->set_type(symbol_type::CCS, symbol_status::CNT);
  s->bit_cost = kClassCodeCost;
  p->add_child(s);
}

void combination::make_composite_alignment() {
  auto composite = std::make_unique<sequence>(pattern_kind::composite_alignment);
  auto made = std::make_unique<sequence>(pattern_kind::abstract);
  const int rows = add_class_references(sub_alignments.get(), made.get());
  composite->sequence_depth = rows;

  sequence* abstract = find_contents_match(made.get());
  const bool pre_existing = abstract != nullptr;
  if (pre_existing) {
    made.reset();
  } else {
    abstract = made.get();
    abstract->add_ID_symbols(nullptr);
  }

  FILE* out = report();
  std::fprintf(out, "%s%d%s", "Abstract pattern, ID", abstract->ID, ": ");
  print_pattern_line(abstract, print_mode::no_frequencies);
  print_symbol_list(abstract);

  sequence* x = composite.get();
  g_objects.created_alignments->add_child(composite.release());
  add_member_columns(x, sub_alignments.get(), abstract);
  add_abstract_id_columns(x, abstract);

  if (pre_existing) {
    std::fprintf(out, "%s%d%s", "PRE-EXISTING ABSTRACT PATTERN: ID", abstract->ID, "\n\n");
  } else {
    std::fprintf(out, "NEW ABSTRACT PATTERN: ");
    abstract->print_ID();
    std::fprintf(out, ": ");
    print_pattern_line(abstract, print_mode::sequence_frequencies);
    print_symbol_list(abstract);
    g_objects.Old->add_child(made.release());
  }

  x->spread_row_patterns();
  sequence* code = derive_code_and_scores(x);
  g_objects.created_codes->add_child(code);
  write_alignment_with_scores(x, {.heading = "COMPOSITE ALIGNMENT", .code = code});
}
