// An alignment as data: which row of an alignment matches which symbols of
// its New pattern, cut into segments (the maximal runs of New symbols that
// one Old pattern matches) and constituents (the span of New symbols each
// Old pattern covers, itself or through the patterns it refers to). Plain
// values, apart from the model, so that scripts and tests see the same
// reading of an alignment.
#ifndef NOVRIC_RESULT_ALIGNMENT_DATA_H_
#define NOVRIC_RESULT_ALIGNMENT_DATA_H_

#include <string>
#include <vector>

class sequence;

// One row of one column: the symbol the row holds there, if any.
struct grid_cell {
  bool present = false;
  std::string name;
  bool id = false;    // an identification symbol of its pattern (status ID)
  int position = -1;  // its position in the row's pattern, from 0; -1 when unknown
};

// An alignment as a grid: row 0 is the New pattern, every other row an Old
// pattern; columns[c][r] is row r of column c.
struct alignment_grid {
  std::vector<int> row_patterns;  // the ID of each row's pattern, -1 when none
  std::vector<std::vector<grid_cell>> columns;
};

// A maximal run of New symbols, positions start to end - 1 (from 0), that
// the same row matches; row is -1 for symbols no row matches.
struct alignment_segment {
  int start = 0;
  int end = 0;
  int row = -1;
};

// The New symbols a row covers, positions start to end - 1 (from 0), with
// the rows it refers to nested under it in the order of their starts. A row
// covers the New symbols it matches and those its nested rows cover; start
// and end are -1 when it covers none.
struct alignment_constituent {
  int row = 0;
  int start = -1;
  int end = -1;
  std::vector<alignment_constituent> children;
};

// The grid of an alignment of the model (sequence_depth rows).
alignment_grid grid_of(sequence* alignment);

// The New position of each column: the position of row 0's symbol in the
// New pattern (its count among row 0's symbols when the grid does not
// know it), -1 for a column without a New symbol.
std::vector<int> new_positions_of_columns(const alignment_grid& grid);

// For each row, the New positions it matches, ascending: the positions of
// the columns in which both it and row 0 hold a symbol (all of them for
// row 0).
std::vector<std::vector<int>> new_positions_of_rows(const alignment_grid& grid);

// The row that matches each New symbol, by New position: the first row
// below row 0 that holds a symbol in its column, -1 when none does.
std::vector<int> matching_row_of_new_symbols(const alignment_grid& grid);

// The segments of the New pattern, in order, covering every New symbol.
std::vector<alignment_segment> segments_of(const alignment_grid& grid);

// Which rows each row refers to: row r refers to row s (both below row 0)
// when in a column r holds a contents symbol and s an identification
// symbol, as an abstract pattern's "< %C >" meets the brackets and code of
// a member of class %C. Each row is nested once, under the first row (in
// row order) that refers to it; answers the top rows with their nested
// rows, ordered by start. A reference that would close a loop is left out.
std::vector<alignment_constituent> constituents_of(const alignment_grid& grid);

#endif  // NOVRIC_RESULT_ALIGNMENT_DATA_H_
