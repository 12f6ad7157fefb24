// Test support: alignments built through the model in the shape the
// alignment engine gives them, from a compact description.
#ifndef NOVRIC_TESTS_DISPLAY_TEST_ALIGNMENT_H_
#define NOVRIC_TESTS_DISPLAY_TEST_ALIGNMENT_H_

#include <memory>
#include <string>
#include <vector>

#include "model/sequence.h"

class symbol;

// Owns the row patterns and the alignment. Each row pattern is a plain
// sequence of DATA symbols (contents, bit cost 2.5). Each column is a symbol
// with one row entry per row: every entry names its row's pattern, a row
// that holds a symbol also names the symbol and its position; the column
// takes the name, cost and type of its first row symbol, and its rows are
// linked by set_symbol_matches (so a column is matched when two or more rows
// hold a symbol).
class test_alignment {
 public:
  // rows: one text per row, the names of the row's pattern separated by
  // blanks. columns: one text per column, one word per row separated by
  // blanks; "." for a row without a symbol, otherwise a name that stands for
  // the row's next symbol of that name after the one its previous column
  // used. In both, "~" inside a name stands for a blank.
  test_alignment(const std::vector<std::string>& rows, const std::vector<std::string>& columns);

  sequence* get() { return alignment_.get(); }
  sequence* pattern(int row) { return patterns_[row].get(); }
  // The column at the given position.
  symbol* column(int position);

 private:
  std::vector<std::unique_ptr<sequence>> patterns_;
  std::unique_ptr<sequence> alignment_;
};

// A row description of count names made from prefix and a number,
// e.g. names("s", 3) is "s0 s1 s2".
std::string names(const std::string& prefix, int count);

// One drawing of a table of cases: the alignment's rows and columns (as
// test_alignment takes them) and the lines expected.
struct drawing_case {
  const char* what;
  std::vector<std::string> rows;
  std::vector<std::string> columns;
  std::vector<std::string> expected;
};

// Each line followed by a line end.
std::string lines(const std::vector<std::string>& text);

#endif  // NOVRIC_TESTS_DISPLAY_TEST_ALIGNMENT_H_
