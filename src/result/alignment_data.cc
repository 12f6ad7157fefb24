/*
 * Reads an alignment of the model into a grid of plain values and derives everything else from
 * that grid alone. grid_of() is the one function that touches the model. The New position of each
 * column is the common ground: the rows' positions and the matching row of each New symbol are
 * built on it, segments join neighbours with the same matching row, and constituents combine the
 * rows' positions with the references between rows. The functions share no state, so they can be
 * called in any order on the same grid.
 */
#include "result/alignment_data.h"

#include <algorithm>
#include <cstddef>

#include "model/sequence.h"
#include "model/symbol.h"

namespace {

// Orders constituents by start; those that cover nothing go last, and
// equal starts keep row order.
void order_by_start(std::vector<alignment_constituent>& list) {
  // Starts 4, -1, 0 come out as 0, 4, -1: a plain comparison of starts would put the -1 first.
  std::stable_sort(list.begin(), list.end(),
                   [](const alignment_constituent& a, const alignment_constituent& b) {
                     const bool a_empty = a.start < 0;
                     const bool b_empty = b.start < 0;
                     // When just one of the two is empty, a goes first exactly if b is the empty
                     // one.
                     if (a_empty != b_empty) return b_empty;
                     return a.start < b.start;
                   });
}

// The constituent of row with the rows nested under it; its span is that
// of its own New symbols and of its nested rows.
alignment_constituent build(int row, const std::vector<std::vector<int>>& nested,
                            const std::vector<std::vector<int>>& matched) {
  // The recursion ends because constituents_of() never lets a reference close a loop.
  alignment_constituent c;
  c.row = row;
  // The span runs from the lowest to the highest position and may hold gaps: positions 2, 3 and 5
  // give start 2 and end 6.
  for (int position : matched[static_cast<std::size_t>(row)]) {
    if (c.start < 0 || position < c.start) c.start = position;
    if (position + 1 > c.end) c.end = position + 1;
  }
  for (int child : nested[static_cast<std::size_t>(row)]) {
    alignment_constituent sub = build(child, nested, matched);
    // A nested row that covers nothing stays a child but must not pull the start of this row down
    // to -1.
    if (sub.start >= 0) {
      if (c.start < 0 || sub.start < c.start) c.start = sub.start;
      if (sub.end > c.end) c.end = sub.end;
    }
    c.children.push_back(std::move(sub));
  }
  order_by_start(c.children);
  return c;
}

}  // namespace

alignment_grid grid_of(sequence* alignment) {
  alignment_grid grid;
  const int rows = alignment->sequence_depth;
  for (int r = 0; r < rows; ++r) {
    sequence* pattern = alignment->row_pattern(r);
    grid.row_patterns.push_back(pattern != nullptr ? pattern->ID : -1);
  }
  for (symbol* column : alignment->children<symbol>()) {
    std::vector<grid_cell> cells(static_cast<std::size_t>(rows));
    // A column whose depth differs from the alignment's is not read; it still yields a column of
    // absent cells, so that column numbers agree with the alignment.
    for (int r = 0; r < rows && column->sequence_depth == rows; ++r) {
      const al_el& entry = column->get_al_el(r);
      if (entry.row_symbol == nullptr) continue;
      grid_cell& cell = cells[static_cast<std::size_t>(r)];
      cell.present = true;
      cell.name = entry.row_symbol->name();
      cell.id = entry.row_symbol->status == symbol_status::ID;
      cell.position = entry.orig_patt_int_pos;
    }
    grid.columns.push_back(std::move(cells));
  }
  return grid;
}

// The answer has one entry per column, so callers can index it and grid.columns alike.
std::vector<int> new_positions_of_columns(const alignment_grid& grid) {
  std::vector<int> positions;
  int count = 0;
  for (const std::vector<grid_cell>& column : grid.columns) {
    if (column.empty() || !column[0].present) {
      positions.push_back(-1);
      continue;
    }
    // With unknown positions the New symbols are numbered by column: present, absent, present
    // gives 0, -1, 1. The count also advances past known positions.
    positions.push_back(column[0].position >= 0 ? column[0].position : count);
    ++count;
  }
  return positions;
}

std::vector<std::vector<int>> new_positions_of_rows(const alignment_grid& grid) {
  const std::vector<int> at = new_positions_of_columns(grid);
  std::vector<std::vector<int>> rows(grid.row_patterns.size());
  for (std::size_t c = 0; c < grid.columns.size(); ++c) {
    if (at[c] < 0) continue;
    const std::vector<grid_cell>& column = grid.columns[c];
    for (std::size_t r = 0; r < column.size() && r < rows.size(); ++r)
      if (column[r].present) rows[r].push_back(at[c]);
  }
  // Columns need not stand in the order of their New positions, so ascending order has to be made
  // here.
  for (std::vector<int>& positions : rows) std::sort(positions.begin(), positions.end());
  return rows;
}

std::vector<int> matching_row_of_new_symbols(const alignment_grid& grid) {
  const std::vector<int> at = new_positions_of_columns(grid);
  int length = 0;
  // The highest position fixes the length, so a position that no column holds still gets an entry,
  // with owner -1.
  for (int position : at) length = std::max(length, position + 1);
  std::vector<int> owner(static_cast<std::size_t>(length), -1);
  for (std::size_t c = 0; c < grid.columns.size(); ++c) {
    if (at[c] < 0) continue;
    const std::vector<grid_cell>& column = grid.columns[c];
    // Row 0 is the New pattern itself, so the search starts at row 1; the first row found wins
    // even when several match the symbol.
    for (std::size_t r = 1; r < column.size(); ++r) {
      if (!column[r].present) continue;
      owner[static_cast<std::size_t>(at[c])] = static_cast<int>(r);
      break;
    }
  }
  return owner;
}

std::vector<alignment_segment> segments_of(const alignment_grid& grid) {
  const std::vector<int> owner = matching_row_of_new_symbols(grid);
  std::vector<alignment_segment> segments;
  for (std::size_t p = 0; p < owner.size(); ++p) {
    const int position = static_cast<int>(p);
    // Owners 1, 1, -1, 2 give the segments 0 to 2 for row 1, 2 to 3 for row -1 and 3 to 4 for row
    // 2, each end exclusive.
    if (!segments.empty() && segments.back().row == owner[p] && segments.back().end == position) {
      segments.back().end = position + 1;
      continue;
    }
    segments.push_back({position, position + 1, owner[p]});
  }
  return segments;
}

std::vector<alignment_constituent> constituents_of(const alignment_grid& grid) {
  const std::size_t rows = grid.row_patterns.size();
  // refers[r][s]: row r holds a contents symbol where row s holds an ID one.
  std::vector<std::vector<bool>> refers(rows, std::vector<bool>(rows, false));
  for (const std::vector<grid_cell>& column : grid.columns) {
    for (std::size_t r = 1; r < column.size() && r < rows; ++r) {
      if (!column[r].present || column[r].id) continue;
      for (std::size_t s = 1; s < column.size() && s < rows; ++s)
        if (s != r && column[s].present && column[s].id) refers[r][s] = true;
    }
  }
  std::vector<int> parent(rows, -1);
  for (std::size_t s = 1; s < rows; ++s) {
    for (std::size_t r = 1; r < rows; ++r) {
      if (!refers[r][s]) continue;
      bool loop = false;
      // Climbs from r through the parents chosen so far; meeting s means that r already lies under
      // s. If rows 1 and 2 refer to each other, row 1 goes under row 2 first, then row 2 finds
      // itself above row 1 and stays a top row.
      for (int up = static_cast<int>(r); up >= 0; up = parent[static_cast<std::size_t>(up)]) {
        if (up == static_cast<int>(s)) {
          loop = true;
          break;
        }
      }
      if (loop) continue;
      parent[s] = static_cast<int>(r);
      break;
    }
  }
  std::vector<std::vector<int>> nested(rows);
  for (std::size_t s = 1; s < rows; ++s)
    if (parent[s] > 0) nested[static_cast<std::size_t>(parent[s])].push_back(static_cast<int>(s));
  const std::vector<std::vector<int>> matched = new_positions_of_rows(grid);
  std::vector<alignment_constituent> top;
  // Row 0 is left out, and each other row is reached once, either as a top row or under its one
  // parent.
  for (std::size_t r = 1; r < rows; ++r)
    if (parent[r] < 0) top.push_back(build(static_cast<int>(r), nested, matched));
  order_by_start(top);
  return top;
}
