// The segments and constituents of small alignments given as grids.
#include "result/alignment_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A grid from text: one string per row, one word per column, "." where the
// row holds nothing; a word that begins with '!' is an ID symbol.
alignment_grid grid_from(const std::vector<int>& patterns, const std::vector<std::string>& rows) {
  alignment_grid grid;
  grid.row_patterns = patterns;
  std::vector<std::vector<std::string>> words;
  for (const std::string& row : rows) {
    std::vector<std::string> list;
    std::string word;
    for (char c : row + " ") {
      if (c == ' ') {
        if (!word.empty()) list.push_back(word);
        word.clear();
      } else {
        word += c;
      }
    }
    words.push_back(list);
  }
  for (std::size_t c = 0; c < words[0].size(); ++c) {
    std::vector<grid_cell> column(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const std::string& w = words[r][c];
      if (w == ".") continue;
      column[r].present = true;
      column[r].id = w[0] == '!';
      column[r].name = column[r].id ? w.substr(1) : w;
    }
    grid.columns.push_back(column);
  }
  return grid;
}

// "t h e c a t" as the sentence pattern (< %5 < %3 > < %4 > >) (row 2)
// with the words (< %3 t h e >) (row 3) and (< %4 c a t >) (row 1), as an
// alignment lays them out.
alignment_grid sentence() {
  return grid_from({1, 11, 15, 7},
                   {". . . . t h e . . . c a t . .", ". . . . . . . . !< !%4 c a t !> .",
                    "!< !%5 < %3 . . . > < %4 . . . > !>", ". . !< !%3 t h e !> . . . . . . ."});
}

TEST(AlignmentData, RowsMatchTheirNewPositions) {
  const auto rows = new_positions_of_rows(sentence());
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(rows[1], (std::vector<int>{3, 4, 5}));
  EXPECT_TRUE(rows[2].empty());
  EXPECT_EQ(rows[3], (std::vector<int>{0, 1, 2}));
}

TEST(AlignmentData, SegmentsAreMaximalRunsOfOneRow) {
  const auto segments = segments_of(sentence());
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_EQ(segments[0].start, 0);
  EXPECT_EQ(segments[0].end, 3);
  EXPECT_EQ(segments[0].row, 3);
  EXPECT_EQ(segments[1].start, 3);
  EXPECT_EQ(segments[1].end, 6);
  EXPECT_EQ(segments[1].row, 1);
}

TEST(AlignmentData, ConstituentsNestUnderTheRowThatRefersToThem) {
  const auto top = constituents_of(sentence());
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].row, 2);
  EXPECT_EQ(top[0].start, 0);
  EXPECT_EQ(top[0].end, 6);
  ASSERT_EQ(top[0].children.size(), 2u);
  EXPECT_EQ(top[0].children[0].row, 3);  // ordered by start
  EXPECT_EQ(top[0].children[0].start, 0);
  EXPECT_EQ(top[0].children[0].end, 3);
  EXPECT_EQ(top[0].children[1].row, 1);
  EXPECT_EQ(top[0].children[1].start, 3);
  EXPECT_EQ(top[0].children[1].end, 6);
}

TEST(AlignmentData, TableOfSmallAlignments) {
  struct table_case {
    const char* what;
    alignment_grid grid;
    std::vector<int> owners;  // the matching row of each New symbol
    int segments;
    int top_constituents;
  };
  const table_case cases[] = {
      {"one stored copy matches all", grid_from({1, 2}, {". a b .", "!< a b !>"}), {1, 1}, 1, 1},
      {"a New symbol no row matches",
       grid_from({1, 2}, {"a . b c .", ". !< b c !>"}),
       {-1, 1, 1},
       2,
       1},
      {"two words side by side, no sentence",
       grid_from({1, 2, 3}, {". a . . b .", "!< a !> . . .", ". . . !< b !>"}),
       {1, 2},
       2,
       2},
      {"the same row twice, apart",
       grid_from({1, 2, 3}, {"a b a", "a . a", ". b ."}),
       {1, 2, 1},
       3,
       2},
  };
  for (const table_case& c : cases) {
    EXPECT_EQ(matching_row_of_new_symbols(c.grid), c.owners) << c.what;
    EXPECT_EQ(static_cast<int>(segments_of(c.grid).size()), c.segments) << c.what;
    EXPECT_EQ(static_cast<int>(constituents_of(c.grid).size()), c.top_constituents) << c.what;
  }
}

TEST(AlignmentData, ALoopOfReferencesIsCut) {
  // Rows 1 and 2 each hold a contents symbol where the other holds an ID
  // one: row 1 is nested under row 2, the first to refer to it, and row 2's
  // reference back is left out.
  const alignment_grid grid = grid_from({1, 2, 3}, {". . x y", "%A !%B x .", "!%A %B . y"});
  const auto top = constituents_of(grid);
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].row, 2);
  ASSERT_EQ(top[0].children.size(), 1u);
  EXPECT_EQ(top[0].children[0].row, 1);
  EXPECT_EQ(top[0].children[0].end, 1);
  EXPECT_EQ(top[0].start, 0);
  EXPECT_EQ(top[0].end, 2);
}

}  // namespace
