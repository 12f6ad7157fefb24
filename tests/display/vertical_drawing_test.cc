/*
 * Draws small alignments with write_alignment_vertical and compares the whole captured text, or
 * the fatal message, with what is expected. In each test a report_capture is open before the
 * drawing starts, a test_alignment is built from texts for its rows and columns, and the drawing
 * goes to g_run.report_file, from which the capture gives the text back. Limits on the line length
 * are set through allocate_drawing_grids before the alignment is drawn. Two tests change an
 * alignment after building it, to reach states of their own.
 */
#include "display/vertical_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/run_state.h"
#include "base/table_limits.h"
#include "display/drawing_grids.h"
#include "display/test_alignment.h"
#include "model/symbol.h"
#include "support/report_capture.h"

namespace {

TEST(VerticalDrawing, MatchedLinesJoinTheRowsAndOwnSymbolsComeBefore) {
  const std::vector<drawing_case> cases = {
      {"two rows with b and d their own symbols",
       {"a b c", "a d c"},
       {"a a", "b .", ". d", "c c"},
       {"a - a", "b   d", "c - c", ""}},
      {"the dashes run through a row without a symbol; its own symbol comes after the last "
       "column",
       {"a", "b", "a"},
       {"a . a", ". b ."},
       {"a ----- a", "    b    ", ""}},
      {"a row in no matched column writes as many symbols per matched column as the most "
       "pending",
       {"a x y c", "p q r", "a z c"},
       {"a . a", "x . .", "y . .", ". p .", ". q .", ". r .", ". . z", "c . c"},
       {"a ----- a", "x   p   z", "y   q    ", "c ----- c", "    r    ", ""}},
      {"fields are as wide as the longest name of their row plus 3",
       {"the cat", "doggy", "the cat sat"},
       {"the . the", ". doggy .", "cat . cat", ". . sat"},
       {"the --------- the", "cat --------- cat", "      doggy   sat", ""}},
      {"blanks inside a name are not dashed",
       {"noun~~~phrase", "noun~~~phrase"},
       {"noun~~~phrase noun~~~phrase"},
       {"noun   phrase - noun   phrase", ""}},
      {"a blank at the edge of a name counts as the first blank of the run",
       {"a~", "b"},
       {"a~ b"},
       {"a -- b", ""}},
  };
  // The field rule in numbers, for the case with doggy: the fields are 3 + 3, 5 + 3 and 3 + 3
  // wide, 20 in all, and a line leaves out the last 3, so "the --------- the" has 17 characters.
  for (const drawing_case& c : cases) {
    // A new capture for each case, so the text compared holds one drawing only.
    report_capture report;
    test_alignment alignment(c.rows, c.columns);
    write_alignment_vertical(alignment.get(), g_run.report_file);
    // The expected lists end with an empty text because a drawing closes with a blank line.
    EXPECT_EQ(report.text(), lines(c.expected)) << c.what;
  }
}

TEST(VerticalDrawing, LinesUpTo98CharactersFit) {
  // Three rows of one name matched in all of them: lines of 3 * (size + 3) - 3.
  auto three_rows = [](int size) {
    const std::string name(size, 'n');
    // The unique_ptr members make test_alignment impossible to copy; returning the temporary
    // builds it in the caller's variable.
    return test_alignment({name, name, name}, {name + " " + name + " " + name});
  };
  {
    report_capture report;
    // 30 letters give 3 * 33 - 3 = 96 characters, and 31 give 99, the first length over the limit;
    // lengths go in steps of 3 here.
    test_alignment fits = three_rows(30);
    write_alignment_vertical(fits.get(), g_run.report_file);
    const std::string name(30, 'n');
    EXPECT_EQ(report.text(), lines({name + " - " + name + " - " + name, ""}));
  }
  {
    report_capture report;
    test_alignment too_long = three_rows(31);
    EXPECT_EQ(
        fatal_message_of([&] { write_alignment_vertical(too_long.get(), g_run.report_file); }),
        "Line is too long in write_alignment_vertical()");
    // The report holds the message and a blank line but nothing of the line that was too long, so
    // the length is checked before anything is written.
    EXPECT_EQ(report.text(), "Line is too long in write_alignment_vertical()\n\n");
  }
}

TEST(VerticalDrawing, LiftedLimitsPrintLongerLinesWhole) {
  const std::string n31(31, 'n');
  const std::string n100(100, 'n');
  const std::vector<drawing_case> cases = {
      {"three fields of 34 make lines of 99",
       {n31, n31, n31},
       {n31 + " " + n31 + " " + n31},
       {n31 + " - " + n31 + " - " + n31, ""}},
      {"fields of 103 and 4 make lines of 104, dashed and blank as any",
       {"a " + n100, "a"},
       {"a a", n100 + " ."},
       {"a " + std::string(100, '-') + " a", n100 + "    ", ""}},
  };
  // Each case is drawn twice. A WRITE_AL_CHARS_LENGTH of 200 does not by itself let lines of 99 or
  // 104 through; with table_limits(true) added, the same alignment is printed whole.
  for (const drawing_case& c : cases) {
    {
      report_capture report;
      allocate_drawing_grids({.WRITE_AL_CHARS_LENGTH = 200});
      test_alignment alignment(c.rows, c.columns);
      EXPECT_EQ(
          fatal_message_of([&] { write_alignment_vertical(alignment.get(), g_run.report_file); }),
          "Line is too long in write_alignment_vertical()")
          << c.what;
    }
    {
      report_capture report;
      allocate_drawing_grids({.WRITE_AL_CHARS_LENGTH = 200}, table_limits(true));
      test_alignment alignment(c.rows, c.columns);
      write_alignment_vertical(alignment.get(), g_run.report_file);
      EXPECT_EQ(report.text(), lines(c.expected)) << c.what;
    }
  }
}

TEST(VerticalDrawing, APositionMovesBackToASymbolMetAgain) {
  // Row 1 holds its first symbol a in both columns. Before the second, its
  // own symbol b is pending; the matched line then moves its position back
  // to a, so that b is pending again after the last column.
  report_capture report;
  test_alignment out_of_order({"a b", "a b"}, {"a a", "b b"});
  // Only the entry of row 1 changes: row 0 still holds b in this column, which is why the second
  // matched line reads "b - a".
  out_of_order.column(1)->set_row_symbol(1, out_of_order.column(0)->get_row_symbol(1));
  write_alignment_vertical(out_of_order.get(), g_run.report_file);
  EXPECT_EQ(report.text(), lines({"a - a", "    b", "b - a", "    b", ""}));
}

TEST(VerticalDrawing, Failures) {
  report_capture report;
  auto draw = [](test_alignment& alignment) {
    return fatal_message_of([&] { write_alignment_vertical(alignment.get(), g_run.report_file); });
  };

  // Names that are a single blank, as a quoted corpus symbol may give.
  test_alignment blank_names({"~", "~"}, {"~ ~"});
  // With a blank in both fields the matched line has no visible character, which is refused rather
  // than written.
  EXPECT_EQ(draw(blank_names), "Blank line in write_alignment_vertical()");

  test_alignment no_columns({"a", "a"}, {});
  EXPECT_EQ(draw(no_columns), "Alignment has no columns in write_alignment_vertical()");

  // The first column has fewer rows than the alignment.
  test_alignment short_column({"a", "a"}, {"a a"});
  // The column was built with rows 0 and 1, so asking it for row 2 is out of range.
  short_column.get()->sequence_depth = 3;
  EXPECT_EQ(draw(short_column), "Invalid value for row in get_al_el");
}

}  // namespace
