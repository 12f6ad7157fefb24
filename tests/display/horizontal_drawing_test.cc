/*
 * Checks the horizontal drawing of alignments, in which rows run across, matched symbols share a
 * column and bars join them. The tests allocate the grids, build an alignment from row and column
 * strings, draw it into a captured report and compare the text or the fatal message. Small
 * generators, staircase and pillar, give alignments of a chosen size for the limits on rows,
 * columns and widths. The grids and options live in g_display and serve one drawing after another,
 * so the allocation must come before the first drawing, with the line length already set.
 */
#include "display/horizontal_drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/run_state.h"
#include "base/table_limits.h"
#include "display/drawing_grids.h"
#include "display/test_alignment.h"
#include "model/symbol.h"
#include "support/report_capture.h"

namespace {

// The length goes in first because the allocation takes it from the options. A generous one, such
// as 200 or 2000, keeps the cut at the line's end out of tests about something else.
void allocate_grids(int line_length) {
  g_display.options.WRITE_AL_CHARS_LENGTH = line_length;
  allocate_drawing_grids(g_display.options);
}

// The default of -1 sections per page asks for no page breaks.
void draw(test_alignment& alignment, int section_width = 80, int sections_per_page = -1) {
  write_alignment(alignment.get(), g_run.report_file, section_width, sections_per_page);
}

// A New pattern of width symbols s0, s1, ... in row 0, each in a column of
// its own, and below it count Old patterns, the i-th matched with si:
// count + 1 rows and width columns.
test_alignment staircase(int count, int width) {
  // Needs count to be at most width, or the columns would have entries for rows that were not
  // made. staircase(1, 3) gives the rows "s0 s1 s2" and "s0" and the columns "s0 s0", "s1 ." and
  // "s2 .".
  std::vector<std::string> rows{names("s", width)};
  std::vector<std::string> columns;
  for (int i = 0; i < width; ++i) {
    const std::string name = "s" + std::to_string(i);
    if (i < count) rows.push_back(name);
    std::string column = name;
    // Row 0 is the New pattern, so the Old pattern matched with si is row i + 1; the other Old
    // rows get a dot.
    for (int r = 1; r <= count; ++r) column += r == i + 1 ? " " + name : " .";
    columns.push_back(column);
  }
  return test_alignment(rows, columns);
}

// The square form, in which no New symbol is left unmatched.
test_alignment staircase(int count) { return staircase(count, count); }

// rows rows (at least 3): the first and the last hold a, matched in the one
// column; each row between holds b, which no column holds. The bar of a runs
// down through the rows between, and their b stands past the cells the
// column reserves in them.
test_alignment pillar(int rows) {
  std::vector<std::string> patterns(rows, "b");
  patterns.front() = patterns.back() = "a";
  std::string column = "a";
  // The first and last rows hold the matched a, so rows - 2 dots go between: pillar(4) has the
  // column "a . . a".
  for (int r = 1; r < rows - 1; ++r) column += " .";
  return test_alignment(patterns, {column + " a"});
}

// The drawing of pillar(rows) with row numbers right-aligned in the given
// places: three cells per line ("a  ", "| b" or the connector "|  "), a text
// line between its number and a blank on either side, a connector line
// after places + 1 blanks.
std::vector<std::string> pillar_drawing(int rows, int places) {
  // places must be at least the number of digits of r, since the difference is unsigned and would
  // wrap round. With two places, 7 becomes " 7" and 10 stays as it is.
  auto number = [places](int r) {
    const std::string digits = std::to_string(r);
    return std::string(places - digits.size(), ' ') + digits;
  };
  std::vector<std::string> drawing;
  for (int r = 0; r < rows; ++r) {
    // No connector goes above row 0, so the drawing has 2 * rows - 1 lines before the closing
    // blank one. For three rows and one place it begins "0 a   0", "  |  ", "1 | b 1".
    if (r > 0) drawing.push_back(std::string(places + 1, ' ') + "|  ");
    const char* cells = r == 0 || r == rows - 1 ? "a  " : "| b";
    drawing.push_back(number(r) + " " + cells + " " + number(r));
  }
  drawing.push_back("");
  return drawing;
}

// Differs from allocate_grids in passing table_limits(true), under which the fixed limits on rows
// and columns no longer stop a drawing.
void allocate_lifted_grids(int line_length) {
  g_display.options.WRITE_AL_CHARS_LENGTH = line_length;
  allocate_drawing_grids(g_display.options, table_limits(true));
}

TEST(HorizontalDrawing, MatchedColumnsStackAndOwnSymbolsFillTheGaps) {
  // A column string gives one entry per row, with a dot where the row has no symbol. In the last
  // case zzzzzzz fills cells 3 to 9 of row 1, so dd starts at cell 11 in both rows, although row 0
  // is free from cell 8 on.
  const std::vector<drawing_case> cases = {
      {"two rows with b and d their own symbols",
       {"a b c", "a d c"},
       {"a a", "b .", ". d", "c c"},
       {"0 a b c 0", "  |   |", "1 a d c 1", ""}},
      {"bars pass a row without symbols, whose own symbol takes the first free gap",
       {"a b", "c", "a d b"},
       {"a . a", ". c .", ". . d", "b . b"},
       {"0 a   b 0", "  |   |", "1 | c | 1", "  |   |", "2 a d b 2", ""}},
      {"New symbols without a column are drawn as own symbols",
       {"a b c d", "x b c"},
       {". x", "b b", "c c"},
       {"0 a b c d 0", "    | |  ", "1 x b c   1", ""}},
      {"the bar stands under the middle character, the left one of two",
       {"abc de", "abc de"},
       {"abc abc", "de de"},
       {"0 abc de 0", "   |  | ", "1 abc de 1", ""}},
      {"a matched column starts right of the furthest text of its rows",
       {"aa bb cc dd", "aa zzzzzzz dd"},
       {"aa aa", ". zzzzzzz", "dd dd"},
       {"0 aa bb cc   dd 0", "  |          | ", "1 aa zzzzzzz dd 1", ""}},
  };
  for (const drawing_case& c : cases) {
    report_capture report;
    allocate_grids(200);
    test_alignment alignment(c.rows, c.columns);
    draw(alignment);
    EXPECT_EQ(report.text(), lines(c.expected)) << c.what;
  }
}

TEST(HorizontalDrawing, EachDrawingStartsFromCleanGrids) {
  report_capture report;
  allocate_grids(200);
  test_alignment wide({"a b c d", "x b c"}, {". x", "b b", "c c"});
  test_alignment narrow({"a", "a"}, {"a a"});
  draw(wide);
  const std::string first = report.text();
  // Drawn on the grids the wide drawing has just used, with no new allocation; a cell left over
  // from it would show up here.
  draw(narrow);
  EXPECT_EQ(report.text(), first + lines({"0 a 0", "  |", "1 a 1", ""}));
}

TEST(HorizontalDrawing, RowNumbersTakeOneOrTwoPlaces) {
  report_capture report;
  allocate_grids(200);
  // Nine Old patterns and the New one make ten rows, numbered 0 to 9, the most that one place can
  // hold.
  test_alignment ten = staircase(9);
  draw(ten);
  EXPECT_EQ(report.text(), lines({
                               "0 s0 s1 s2 s3 s4 s5 s6 s7 s8 0", "  |  |  |  |  |  |  |  |  | ",
                               "1 s0 |  |  |  |  |  |  |  |  1", "     |  |  |  |  |  |  |  | ",
                               "2    s1 |  |  |  |  |  |  |  2", "        |  |  |  |  |  |  | ",
                               "3       s2 |  |  |  |  |  |  3", "           |  |  |  |  |  | ",
                               "4          s3 |  |  |  |  |  4", "              |  |  |  |  | ",
                               "5             s4 |  |  |  |  5", "                 |  |  |  | ",
                               "6                s5 |  |  |  6", "                    |  |  | ",
                               "7                   s6 |  |  7", "                       |  | ",
                               "8                      s7 |  8", "                          | ",
                               "9                         s8 9", "",
                           }));
}

TEST(HorizontalDrawing, ElevenRowsAreNumberedInTwoPlaces) {
  report_capture report;
  allocate_grids(200);
  // The eleventh row is number 10, so the lower numbers are padded to two places on both sides and
  // the connector lines move right by one.
  test_alignment eleven = staircase(10);
  draw(eleven);
  EXPECT_EQ(report.text(),
            lines({
                " 0 s0 s1 s2 s3 s4 s5 s6 s7 s8 s9  0", "   |  |  |  |  |  |  |  |  |  | ",
                " 1 s0 |  |  |  |  |  |  |  |  |   1", "      |  |  |  |  |  |  |  |  | ",
                " 2    s1 |  |  |  |  |  |  |  |   2", "         |  |  |  |  |  |  |  | ",
                " 3       s2 |  |  |  |  |  |  |   3", "            |  |  |  |  |  |  | ",
                " 4          s3 |  |  |  |  |  |   4", "               |  |  |  |  |  | ",
                " 5             s4 |  |  |  |  |   5", "                  |  |  |  |  | ",
                " 6                s5 |  |  |  |   6", "                     |  |  |  | ",
                " 7                   s6 |  |  |   7", "                        |  |  | ",
                " 8                      s7 |  |   8", "                           |  | ",
                " 9                         s8 |   9", "                              | ",
                "10                            s9 10", "",
            }));
}

TEST(HorizontalDrawing, SectionsAreCutAtAColumnBlankInEveryLine) {
  // Cell 9 is blank in row 0 but not in row 1, so the first cut of a
  // section of 10 cells falls back to cell 2.
  const std::vector<std::string> rows = {"aa bb cc dd", "aa zzzzzzz dd"};
  const std::vector<std::string> columns = {"aa aa", ". zzzzzzz", "dd dd"};
  const std::vector<std::string> first = {"0 aa 0", "  | ", "1 aa 1"};
  // This section starts at cell 3, and its tenth cell, 12, holds the end of dd. The cut goes back
  // to cell 10, blank in both rows, which leaves dd to a third section.
  const std::vector<std::string> second = {"0 bb cc   0", "         ", "1 zzzzzzz 1"};
  const std::vector<std::string> third = {"0 dd 0", "  | ", "1 dd 1"};
  struct paging_case {
    // Neither -1 nor 0 makes a page break. With 2 the break comes after the second section, with 1
    // after the first and the second; the last section is followed by a blank line in all four
    // cases.
    int sections_per_page;
    std::string first_separator;
    std::string second_separator;
  };
  for (const paging_case& c :
       {paging_case{-1, "\n\n", "\n\n"}, paging_case{0, "\n\n", "\n\n"},
        paging_case{2, "\n\n", "\\newpage\n"}, paging_case{1, "\\newpage\n", "\\newpage\n"}}) {
    report_capture report;
    allocate_grids(200);
    test_alignment alignment(rows, columns);
    draw(alignment, 14, c.sections_per_page);
    EXPECT_EQ(report.text(), lines(first) + c.first_separator + lines(second) + c.second_separator +
                                 lines(third) + "\n")
        << c.sections_per_page;
  }
}

// Ten cells are open in a section of width 14, and verylongsymbolname needs 18, so no blank cell
// can be found to cut at. In the first case the section with a is already printed, with its
// separator, before the run stops; in the second nothing is.
TEST(HorizontalDrawing, SectionWithoutABlankColumnStopsTheRun) {
  struct anomaly_case {
    std::vector<std::string> rows;
    std::vector<std::string> columns;
    std::string printed_before;
  };
  for (const anomaly_case& c : {
           anomaly_case{
               {"a verylongsymbolname", "a"}, {"a a"}, lines({"0 a 0", "  |", "1 a 1"}) + "\n\n"},
           anomaly_case{{"verylongsymbolname", "verylongsymbolname"},
                        {"verylongsymbolname verylongsymbolname"},
                        ""},
       }) {
    report_capture report;
    allocate_grids(200);
    test_alignment alignment(c.rows, c.columns);
    // The message is both handed back by fatal_message_of and written to the report, where a blank
    // line follows it.
    EXPECT_EQ(fatal_message_of([&] { draw(alignment, 14); }), "Anomaly in last_section_column");
    EXPECT_EQ(report.text(), c.printed_before + "Anomaly in last_section_column\n\n");
  }
}

TEST(HorizontalDrawing, RowsThatDoNotFitEndInDots) {
  // Row 1 places its last symbol before the line runs out and shows no dots.
  const std::vector<std::string> rows = {"aa bb cc dd", "aa bb", "xx dd"};
  const std::vector<std::string> columns = {"aa aa .", "bb bb .", ". . xx", "dd . dd"};
  struct cut_case {
    const char* what;
    int line_length;
    std::vector<std::string> expected;
  };
  // With 10 cells, dd would start at cell 9 and run over, so the dots take cells 9 to 11. With 8,
  // cc would fill cells 6 and 7 and still gives way to dots. At length 0 no symbol fits, and row 1
  // ends in dots too.
  const std::vector<cut_case> cases = {
      {"the matched column dd passes the end; the dots pass it by two",
       10,
       {"0 aa bb cc ... 0", "  |  |        ", "1 aa bb        1", "              ",
        "2       xx ... 2", ""}},
      {"the own symbols cc and xx pass the end",
       8,
       {"0 aa bb ... 0", "  |  |     ", "1 aa bb     1", "           ", "2       ... 2", ""}},
      {"a line length of 0", 0, {"0 ... 0", "     ", "1 ... 1", "     ", "2 ... 2", ""}},
      {"a negative line length counts as 0",
       -5,
       {"0 ... 0", "     ", "1 ... 1", "     ", "2 ... 2", ""}},
  };
  for (const cut_case& c : cases) {
    report_capture report;
    allocate_grids(c.line_length);
    test_alignment alignment(rows, columns);
    draw(alignment);
    EXPECT_EQ(report.text(), lines(c.expected)) << c.what;
  }
}

TEST(HorizontalDrawing, SymbolsAreShownByAbbreviationWithLettersOrDigits) {
  struct abbreviation_case {
    abbreviation_mode mode;
    std::vector<std::string> expected;
  };
  // The two modes that abbreviate give the same drawing here, since the shown form comes from the
  // key; det has no entry and is written in full. The layout uses the shown lengths: verb_phrase
  // starts at cell 16, but VP at cell 7.
  for (const abbreviation_case& c : {
           abbreviation_case{abbreviation_mode::off,
                             {"0 noun_phrase     verb_phrase 0", "       |               |     ",
                              "1 noun_phrase det verb_phrase 1", ""}},
           abbreviation_case{abbreviation_mode::letters,
                             {"0 NP     VP 0", "  |      | ", "1 NP det VP 1", ""}},
           abbreviation_case{abbreviation_mode::digits,
                             {"0 NP     VP 0", "  |      | ", "1 NP det VP 1", ""}},
       }) {
    report_capture report;
    allocate_grids(200);
    g_display.options.USE_ABBREVIATIONS = c.mode;
    // The options keep just its address, so key has to live until the drawing is done.
    const symbol_key key = {{"NP", "noun_phrase"}, {"VP", "verb_phrase"}};
    g_display.options.key = &key;
    test_alignment alignment({"noun_phrase verb_phrase", "noun_phrase det verb_phrase"},
                             {"noun_phrase noun_phrase", ". det", "verb_phrase verb_phrase"});
    draw(alignment);
    EXPECT_EQ(report.text(), lines(c.expected)) << static_cast<int>(c.mode);
  }
}

TEST(HorizontalDrawing, FailuresAndTheirOrder) {
  struct failure_case {
    const char* what;
    // The New pattern adds one row, so 25 here makes the 26 rows of the first case.
    int old_rows;  // of the staircase
    int columns;
    int section_width;
    const char* message;
  };
  // A section loses the row number and a blank on either side: 13 - 4 = 9 cells with one digit and
  // 15 - 6 = 9 with two, one short of the ten required. The most negative int shows that taking
  // these places off the width does not wrap round to a large positive one. It is written as a
  // difference because its digits alone do not fit an int.
  const std::vector<failure_case> cases = {
      {"26 rows, tested before the 200 columns", 25, 200, 80,
       "write_al_chars[][] has too few rows."},
      {"200 columns", 1, 200, 80, "max_alignment_length has been exceeded"},
      {"21 rows are laid out, then refused", 20, 20, 80, "Too many rows in alignment"},
      {"25 rows", 24, 24, 80, "Too many rows in alignment"},
      {"9 cells with one-digit row numbers", 1, 1, 13, "write_section_chars_length is too short"},
      {"9 cells with two-digit row numbers", 10, 10, 15, "write_section_chars_length is too short"},
      {"a section width of 0", 1, 1, 0, "write_section_chars_length is too short"},
      {"the most negative section width", 1, 1, -2147483647 - 1,
       "write_section_chars_length is too short"},
  };
  for (const failure_case& c : cases) {
    report_capture report;
    // Long enough for the 200 columns, which take 30 + 360 + 500 = 890 cells with their blanks, so
    // the column limit is met and not the line's end.
    allocate_grids(2000);
    test_alignment alignment = staircase(c.old_rows, c.columns);
    EXPECT_EQ(fatal_message_of([&] { draw(alignment, c.section_width); }), c.message) << c.what;
    // Nothing of the drawing is printed.
    EXPECT_EQ(report.text(), std::string(c.message) + "\n\n") << c.what;
  }
}

TEST(HorizontalDrawing, NarrowestSectionsAndLongestAlignmentAreAccepted) {
  struct accepted_case {
    int old_rows;
    int columns;
    int section_width;
    const char* first_line_start;
  };
  // The near side of the limits in the test above: widths 14 and 16 leave exactly ten cells, and
  // 199 columns are one below the refused 200. In ten cells s0, s1 and s2 fit, while s3 would take
  // cells 9 and 10.
  for (const accepted_case& c :
       {accepted_case{1, 1, 14, "0 s0 0\n"}, accepted_case{10, 10, 16, " 0 s0 s1 s2  0\n"},
        accepted_case{1, 199, 80, "0 s0 s1 s2"}}) {
    report_capture report;
    allocate_grids(2000);
    test_alignment alignment = staircase(c.old_rows, c.columns);
    draw(alignment, c.section_width);
    // Searching backwards from position 0 can match at the start alone, so this asks whether the
    // report begins with the text.
    EXPECT_EQ(report.text().rfind(c.first_line_start, 0), 0u) << report.text();
  }
}

TEST(HorizontalDrawing, LimitsStandUnlessLifted) {
  struct limit_case {
    const char* what;
    // A function rather than a ready alignment, because each case is drawn twice and each drawing
    // gets one built after its own capture and grids.
    std::function<test_alignment()> make;
    int line_length;
    const char* message;                   // under the limits
    std::vector<std::string> when_lifted;  // the drawing under lifted limits
  };
  // A row takes two lines of the grid, its text and the connector, hence 52 lines for 26 rows. In
  // the last case row 1 has placed its one symbol before the cut and shows no dots.
  const std::vector<limit_case> cases = {
      {"21 rows, laid out as 11 to 20 rows are", [] { return pillar(21); }, 200,
       "Too many rows in alignment", pillar_drawing(21, 2)},
      {"26 rows: the grids grow to 52 lines", [] { return pillar(26); }, 200,
       "write_al_chars[][] has too few rows.", pillar_drawing(26, 2)},
      {"200 columns: the line length still cuts the drawing off",
       [] { return staircase(1, 200); },
       12,
       "max_alignment_length has been exceeded",
       {"0 s0 s1 s2 ... 0", "  |           ", "1 s0           1", ""}},
  };
  for (const limit_case& c : cases) {
    {
      // The first block runs under the fixed limits. Its capture ends with the block, so the
      // lifted run below starts with an empty report.
      report_capture report;
      allocate_grids(c.line_length);
      test_alignment alignment = c.make();
      EXPECT_EQ(fatal_message_of([&] { draw(alignment); }), c.message) << c.what;
      EXPECT_EQ(report.text(), std::string(c.message) + "\n\n") << c.what;
    }
    {
      report_capture report;
      allocate_lifted_grids(c.line_length);
      test_alignment alignment = c.make();
      draw(alignment);
      EXPECT_EQ(report.text(), lines(c.when_lifted)) << c.what;
    }
  }
}

TEST(HorizontalDrawing, LiftedRowNumbersTakeThePlacesOfTheHighest) {
  struct numbering_case {
    int rows;
    int places;
  };
  // The width follows the highest row number, rows - 1, not the number of rows: 100 rows end at 99
  // and need two places, 101 rows end at 100 and need three. The pairs stand on either side of
  // each step.
  for (const numbering_case& c :
       {numbering_case{3, 1}, numbering_case{10, 1}, numbering_case{11, 2}, numbering_case{21, 2},
        numbering_case{100, 2}, numbering_case{101, 3}, numbering_case{1000, 3},
        numbering_case{1001, 4}}) {
    report_capture report;
    allocate_lifted_grids(200);
    test_alignment alignment = pillar(c.rows);
    draw(alignment);
    EXPECT_EQ(report.text(), lines(pillar_drawing(c.rows, c.places))) << c.rows;
  }
}

TEST(HorizontalDrawing, GrownGridsServeTheDrawingsAfter) {
  // Each drawing numbers its rows for itself.
  report_capture report;
  allocate_lifted_grids(200);
  std::string expected;
  // The largest comes first, so the smaller drawings run on grids that have already grown. They
  // must show neither leftovers of the larger one nor its wider numbers: the places go 3, 2, 1.
  for (const int rows : {101, 21, 3}) {
    test_alignment alignment = pillar(rows);
    draw(alignment);
    expected += lines(pillar_drawing(rows, rows > 100 ? 3 : rows > 10 ? 2 : 1));
  }
  EXPECT_EQ(report.text(), expected);
  // Two lines for each of the 101 rows. The size stays after the drawings of 21 and 3 rows, so the
  // grids do not shrink, and the mask keeps the same number of lines as the characters.
  EXPECT_EQ(g_display.write_al_chars.size(), 202u);
  EXPECT_EQ(g_display.write_al_mask.size(), 202u);
}

TEST(HorizontalDrawing, LiftedSectionsLeaveTenCellsBesideWiderNumbers) {
  // Number width 3 up to 100 rows, 4 from 101.
  struct width_case {
    int rows;
    int section_width;
    bool accepted;
  };
  // The number with its blank stands on both sides: 16 - 2 * 3 = 10 cells for 21 rows and 18 - 2 *
  // 4 = 10 for 101. One less in either width leaves nine and is refused.
  for (const width_case& c : {width_case{21, 15, false}, width_case{21, 16, true},
                              width_case{101, 17, false}, width_case{101, 18, true}}) {
    report_capture report;
    allocate_lifted_grids(200);
    test_alignment alignment = pillar(c.rows);
    if (c.accepted) {
      draw(alignment, c.section_width);
      // A pillar is three cells wide, so it fits one section even at the narrowest width, and the
      // whole drawing can be compared.
      EXPECT_EQ(report.text(), lines(pillar_drawing(c.rows, c.rows > 100 ? 3 : 2))) << c.rows;
    } else {
      EXPECT_EQ(fatal_message_of([&] { draw(alignment, c.section_width); }),
                "write_section_chars_length is too short")
          << c.rows;
      EXPECT_EQ(report.text(), "write_section_chars_length is too short\n\n") << c.rows;
    }
  }
}

TEST(HorizontalDrawing, ASymbolMetBehindItsRowsPositionIsDrawnAgain) {
  // Row 1 holds its first symbol a in both columns, as the columns of a
  // pattern left unclosed can take it. In the second column the walk of row
  // 1 places b and runs past the pattern's end: the row is finished and the
  // column's text is written in it all the same.
  report_capture report;
  allocate_grids(200);
  test_alignment out_of_order({"a b", "a b"}, {"a a", "b b"});
  // Both columns now hold the same a in row 1. The walk for the second column finds no a behind
  // the first one, puts b in cell 2 and ends; the column then starts at cell 4 and writes its b
  // there, which gives "a b b".
  out_of_order.column(1)->set_row_symbol(1, out_of_order.column(0)->get_row_symbol(1));
  draw(out_of_order);
  EXPECT_EQ(report.text(), lines({"0 a   b 0", "  |   |", "1 a b b 1", ""}));
}

TEST(HorizontalDrawing, AnomaliesOfTheAlignment) {
  report_capture report;
  allocate_grids(200);

  // Two rows but not a single column to draw them from.
  test_alignment no_columns({"a", "a"}, {});
  EXPECT_EQ(fatal_message_of([&] { draw(no_columns); }), "Anomaly in write_alignment");

  test_alignment empty_hit({"a", "a"}, {"a a", ". ."});
  // The column is marked as a hit although both of its entries are dots, so there is no row in
  // which its bar could begin.
  empty_hit.column(1)->is_a_hit = true;
  EXPECT_EQ(fatal_message_of([&] { draw(empty_hit); }), "Anomaly in value of s_row_lowest_symbol");

  // Comes last because the two cases above need the grids.
  release_drawing_grids();
  test_alignment plain({"a", "a"}, {"a a"});
  EXPECT_EQ(fatal_message_of([&] { draw(plain); }),
            "Drawing grids are not allocated in write_alignment");
}

}  // namespace
