/*
 * Implements the symbol in its two roles, a named atom of a pattern and a column of an alignment.
 * The name is interned whenever it is set, so that later comparisons need only the number. A
 * column's row entries are filled through the checked accessors, after which set_symbol_matches()
 * links the occupied rows and decides whether the column is a hit. The remaining functions print
 * symbols, count them into an alphabet and make brackets.
 */
#include "model/symbol.h"

#include <cstdio>
#include <memory>

#include "base/fatal.h"
#include "base/run_state.h"
#include "model/alphabet.h"
#include "model/group.h"
#include "model/model_state.h"
#include "model/printing.h"
#include "model/sequence.h"

symbol::symbol(const char* name, int rows, int hit_node_ID)
    : sequence_depth(rows), hit_node_ID(hit_node_ID) {
  if (name != nullptr) {
    set_name(name);
  } else {
    // A symbol without a name takes the number of the empty text, so two unnamed symbols compare
    // as equal.
    name_number_ = intern_name(name_);
  }
  if (rows != 1 && rows > 0) rows_.resize(rows);
}

symbol::symbol(const symbol& named_as, int rows, int hit_node_ID)
    : sequence_depth(rows),
      hit_node_ID(hit_node_ID),
      name_(named_as.name_),
      has_name_(named_as.has_name_),
      name_number_(named_as.name_number_) {
  if (rows != 1 && rows > 0) rows_.resize(rows);
}

void symbol::set_name(const char* name) {
  name_ = std::string(name);
  has_name_ = true;
  name_number_ = intern_name(name_);
}

symbol* symbol::flat_copy() {
  // Named as this symbol, without interning the name again.
  symbol* copy = new symbol(*this, 1, hit_node_ID);
  copy->bit_cost = bit_cost;
  copy->set_type(type, status);
  copy->is_a_hit = is_a_hit;
  return copy;
}

void symbol::set_type(symbol_type new_type, symbol_status new_status) {
  // The members from CCS to RB are consecutive, so a range test covers them; none is let through
  // as well, which flat_copy() needs for a symbol not yet typed.
  if (new_type != symbol_type::none && (new_type < symbol_type::CCS || new_type > symbol_type::RB))
    fatal_error("Invalid type for symbol::set_type");
  type = new_type;
  if (new_status != symbol_status::none && new_status != symbol_status::ID &&
      new_status != symbol_status::CNT)
    fatal_error("Invalid status for symbol::set_type");
  status = new_status;
}

void symbol::check_row(int row, const char* message) const {
  // Pattern symbols have no row array, so every row is refused for them; the size test also covers
  // a depth of -1, which leaves the array empty.
  if (sequence_depth == 1 || row < 0 || row >= static_cast<int>(rows_.size())) fatal_error(message);
}

al_el& symbol::get_al_el(int row) {
  check_row(row, "Invalid value for row in get_al_el");
  return rows_[row];
}

symbol* symbol::get_row_symbol(int row) {
  check_row(row, "Invalid value for row in get_row_symbol");
  return rows_[row].row_symbol;
}

void symbol::set_row_symbol(int row, symbol* s) {
  check_row(row, "Invalid value for row in set_row_symbol");
  rows_[row].row_symbol = s;
}

void symbol::set_row_pattern(int row, sequence* pattern) {
  check_row(row, "Invalid value for row in set_row_pattern");
  rows_[row].original_pattern = pattern;
}

// Each occupied row is linked to the next occupied one, passing over gaps. With symbols in rows 0,
// 2 and 3 of four, 0 and 2 point at each other, as do 2 and 3, and the count of 3 makes a hit. The
// upward link of the top symbol and the downward link of the bottom one are not written, so they
// stay -1 in a fresh column.
void symbol::set_symbol_matches() {
  int symbol_count = 0;
  const int depth = static_cast<int>(rows_.size());
  for (int i = 0; i < depth; ++i) {
    if (rows_[i].row_symbol == nullptr) continue;
    ++symbol_count;
    int j = i + 1;
    while (j < depth && rows_[j].row_symbol == nullptr) ++j;
    // Row i holds the last symbol, already counted, so the rows below have nothing to add.
    if (j == depth) break;
    rows_[i].same_column_below = j;
    rows_[j].same_column_above = i;
  }
  if (symbol_count == 0)
    fatal_error("Invalid value for symbol_count \t\tin symbol::set_symbol_matches()");
  is_a_hit = symbol_count >= 2;
}

void symbol::print_column_structure() {
  FILE* out = report();
  std::fprintf(out, "%s%d%s", "sequence_depth = ", sequence_depth, ", hit node ID = ");
  if (hit_node_ID == 0) {
    std::fprintf(out, "NIL");
  } else if (hit_node_ID == NULL_VALUE) {
    std::fprintf(out, "NULL_VALUE");
  } else {
    std::fprintf(out, "%d", hit_node_ID);
  }
  std::fprintf(out, "%s%s%s", ", is_a_hit = ", is_a_hit ? "true" : "false", "\n");
  for (const al_el& row : rows_) {
    if (row.row_symbol != nullptr) {
      std::fprintf(out, "%s%s", "Symbol ", row.row_symbol->name());
    } else {
      std::fprintf(out, "No symbol");
    }
    std::fprintf(out, "%s%d%s%d%s", ", same_column_above ", row.same_column_above,
                 ", same_column_below ", row.same_column_below, ", original_pattern ");
    if (row.original_pattern != nullptr) {
      row.original_pattern->print_ID();
    } else {
      std::fprintf(out, "NIL");
    }
    std::fprintf(out, "%s%d%s", ",\norig_patt_int_pos ", row.orig_patt_int_pos, "\n");
  }
  std::fprintf(out, "\n");
}

void symbol::collect_symbol_types(alphabet_table& alphabet) {
  if (symbol* known = alphabet.entry_of(*this)) {
    known->frequency++;
    return;
  }
  // The table gets a copy of its own, whose frequency counts occurrences: it starts at 1 whatever
  // frequency this symbol carries, and this symbol stays unchanged.
  symbol* entry = new symbol(*this);
  entry->frequency = 1;
  alphabet.add(entry);
}

void symbol::print(print_mode mode) {
  write_wrapped(report(), name());
  if (mode == print_mode::all_frequencies && frequency != 1) write_frequency(report(), frequency);
}

symbol* make_bracket_symbol(symbol_type type, symbol_status status, int rows) {
  // The unique_ptr frees the symbol if a later step throws; release() then hands ownership to the
  // caller.
  std::unique_ptr<symbol> bracket(new symbol(nullptr, rows, NULL_VALUE));
  bracket->set_type(type, status);
  bracket->bit_cost = 4.0;
  bracket->is_a_hit = false;
  if (type == symbol_type::LB) {
    bracket->set_name("<");
  } else if (type == symbol_type::RB) {
    bracket->set_name(">");
  } else {
    fatal_error("Invalid type for make_bracket_symbol().");
  }
  return bracket.release();
}

const char* type_name(symbol_type type) {
  switch (type) {
    case symbol_type::CCS:
      return "CCS";
    case symbol_type::DS:
      return "DS";
    case symbol_type::LB:
      return "LB";
    case symbol_type::RB:
      return "RB";
    case symbol_type::DATA:
    case symbol_type::none:
      break;
  }
  return "DATA";
}

const char* status_name(symbol_status status) { return status == symbol_status::ID ? "ID" : "CNT"; }
