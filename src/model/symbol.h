// symbol: the atom of every pattern. In a pattern it is a name with its
// frequency, bit cost, type and status; as a column of an alignment it also
// holds one row entry (al_el) per row, telling which symbol of which original
// pattern stands in that row and how the rows holding a symbol are chained.
#ifndef NOVRIC_MODEL_SYMBOL_H_
#define NOVRIC_MODEL_SYMBOL_H_

#include <string>
#include <vector>

#include "model/tree_object.h"

class sequence;

// What a symbol stands for. The listings print the names of the types.
enum class symbol_type {
  none = -1,  // not assigned yet
  CCS = 1,    // context code symbol
  DS = 2,     // discrimination symbol
  DATA = 3,   // any other symbol
  LB = 4,     // left bracket "<"
  RB = 5,     // right bracket ">"
};

// What a symbol does in its pattern.
enum class symbol_status {
  none = -1,  // not assigned yet
  ID = 1,     // identification symbol
  CNT = 2,    // contents symbol
};

// The hit node ID of a symbol that comes from no hit node.
constexpr int NULL_VALUE = -1;

// One row of a column. It owns nothing it refers to.
struct al_el {
  symbol* row_symbol = nullptr;  // null when the row holds no symbol
  int same_column_above = -1;    // nearest row above holding a symbol
  int same_column_below = -1;    // nearest row below holding a symbol
  sequence* original_pattern = nullptr;
  int orig_patt_int_pos = -1;  // position of row_symbol in original_pattern
};

class symbol : public tree_element {
 public:
  // A symbol with a copy of name (none when null) and the given number of
  // rows; a row array is made when rows is neither 1 nor -1.
  symbol(const char* name, int rows, int hit_node_ID);
  // A symbol with the name of named_as (none when it has none) and the
  // given number of rows, as symbol(named_as.name(), rows, hit_node_ID)
  // makes it, without looking the name up again.
  symbol(const symbol& named_as, int rows, int hit_node_ID);
  // Copies every field; the row entries are copied, what they refer to is
  // shared.
  symbol(const symbol& source) = default;

  // A pattern symbol made from this one: same name, cost, type, status, hit
  // node ID and is_a_hit; one row; frequency 1.
  symbol* flat_copy();

  // Sets type and status; each must be one of its enum's members.
  void set_type(symbol_type new_type, symbol_status new_status);

  // Row accessors; row must be a row of a column (0 <= row < depth, and the
  // symbol is not a one-row pattern symbol).
  al_el& get_al_el(int row);
  symbol* get_row_symbol(int row);
  void set_row_symbol(int row, symbol* s);
  void set_row_pattern(int row, sequence* pattern);

  // Chains the rows that hold a symbol and sets is_a_hit; a column without
  // any symbol is fatal.
  void set_symbol_matches();

  // Writes the column's rows for the alignment structure listing.
  void print_column_structure();

  tree_element* clone() override { return new symbol(*this); }
  bool is_symbol() const override { return true; }
  int count_symbols() override { return 1; }
  double size_in_bits() override { return bit_cost; }
  void collect_symbol_types(alphabet_table& alphabet) override;
  // Writes the name, then "*frequency" in mode all_frequencies when the
  // frequency is not 1.
  void print(print_mode mode) override;
  void set_cost(double value) override { bit_cost = value; }

  // The name, "" when the symbol has none.
  const char* name() const { return name_.c_str(); }
  bool has_name() const { return has_name_; }
  // True when both names are the same text (a symbol without a name has
  // the empty one); compares the names' numbers.
  bool same_name_as(const symbol& other) const { return name_number_ == other.name_number_; }
  // The name's number (intern_name()).
  int name_number() const { return name_number_; }
  void set_name(const char* name);

  double bit_cost = -1.0;
  symbol_type type = symbol_type::none;
  symbol_status status = symbol_status::none;
  int sequence_depth = 1;
  int hit_node_ID = NULL_VALUE;
  bool is_a_hit = false;

 private:
  // Fails with message unless row is a valid row of a column.
  void check_row(int row, const char* message) const;

  std::string name_;
  bool has_name_ = false;
  int name_number_ = 0;  // intern_name(name_)
  std::vector<al_el> rows_;
};

// A bracket symbol "<" (type LB) or ">" (type RB) with the given status and
// rows, bit cost 4.0; any other type is fatal.
symbol* make_bracket_symbol(symbol_type type, symbol_status status, int rows);

// The printed name of a type ("CCS", "DS", "LB", "RB", else "DATA").
const char* type_name(symbol_type type);
// The printed name of a status ("ID", else "CNT").
const char* status_name(symbol_status status);

#endif  // NOVRIC_MODEL_SYMBOL_H_
