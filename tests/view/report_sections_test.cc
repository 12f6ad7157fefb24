/*
 * Checks how the text of a report is cut into sections and how its end is classified. Each test
 * makes its input from kSmallReport or short literals, whole, truncated or with text appended,
 * passes it to split_into_sections and compares the ids, titles, kinds and end flags it gets back.
 * Sections hold offsets, so section_text needs the same text again to give their contents.
 * expect_tiling carries the rule shared by most tests: the sections cover the input exactly, in
 * order, whatever state the report is in.
 */
#include "view/report_sections.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "view/small_report.h"

namespace view {
namespace {

// Keeps the order of the sections and any repeated id, so comparing the result with a list checks
// order and number as well as presence.
std::vector<std::string> ids_of(const split_report& split) {
  std::vector<std::string> ids;
  for (const section& s : split.sections) ids.push_back(s.id);
  return ids;
}

// Sections follow each other without gaps, cover the text and have
// unique anchors.
void expect_tiling(const split_report& split, std::string_view text) {
  // Holds the end of the section before. Starting at 0 makes the first section begin at the first
  // byte, so no leading text can be lost.
  std::size_t at = 0;
  std::set<std::string> ids;
  for (const section& s : split.sections) {
    EXPECT_EQ(s.begin, at);
    // Strictly less: an empty section would pass the check for gaps but give the page a heading
    // with nothing under it.
    EXPECT_LT(s.begin, s.end);
    at = s.end;
    // insert reports false in second when the id is already there, which would leave a link to
    // that anchor ambiguous.
    EXPECT_TRUE(ids.insert(s.id).second) << s.id;
  }
  // Catches text left over after the last section. Without any section, only an empty text passes.
  EXPECT_EQ(at, text.size());
}

TEST(ReportSections, FindsEverySectionByItsHeading) {
  const split_report split = split_into_sections(kSmallReport);
  ASSERT_TRUE(split.is_report);
  // The ids stand in the order of the text. New pattern 2 has a second window, so its search and
  // best alignments appear twice, the later ones marked w2, while its learning and probabilities
  // appear once.
  const std::vector<std::string> expected = {"header",
                                             "parameters",
                                             "key",
                                             "corpus",
                                             "costs",
                                             "classes",
                                             "scaling",
                                             "pattern-costs",
                                             "p1-search",
                                             "p1-best",
                                             "p1-learning",
                                             "p1-probabilities",
                                             "p2-search",
                                             "p2-best",
                                             "p2-w2-search",
                                             "p2-w2-best",
                                             "p2-learning",
                                             "p2-probabilities",
                                             "created",
                                             "alphabet",
                                             "classes-after-learning",
                                             "reparse",
                                             "reparse-p1",
                                             "reparse-p1-probabilities",
                                             "reparse-p2",
                                             "full-alignments",
                                             "frequencies",
                                             "costs-after-reparsing",
                                             "sorted-full-alignments",
                                             "grammar-forming",
                                             "final-grammars",
                                             "naive-grammar",
                                             "cleanup",
                                             "renamed-grammars",
                                             "statistics"};
  EXPECT_EQ(ids_of(split), expected);
  expect_tiling(split, kSmallReport);
  EXPECT_TRUE(split.end.completed);
  EXPECT_FALSE(split.end.cut_off);
}

TEST(ReportSections, SectionsBeginAtTheirHeadingsAndKeepTheirText) {
  const split_report split = split_into_sections(kSmallReport);
  struct expectation {
    const char* id;
    const char* first_line;
    const char* title;
  };
  // Each row pins a section's first line, so a section that began at a blank line or one line late
  // would fail even though the tiling still held.
  const expectation cases[] = {
      {"p1-search", "NEXT PATTERN FROM NEW:", "New pattern 1: search"},
      {"p2-w2-search", "DRIVING PATTERN FROM NEW (PATTERN 2, WINDOW 2, CYCLE 0)",
       "New pattern 2: search, window 2"},
      {"p2-best", "BEST ALIGNMENT FOUND SINCE START: None", "New pattern 2: best alignments"},
      {"p2-probabilities", "Alignment %12 has been edited.", "New pattern 2: probabilities"},
      {"created", "Alignments from parsing:", "Created patterns"},
      {"scaling", "Size of corpus at start: 12", "Corpus size and scaling factors"},
      {"reparse-p1-probabilities", "NO GOOD ALIGNMENTS OR INFERENCES FOUND",
       "Re-parsing of New pattern 1: probabilities"},
  };
  for (const expectation& c : cases) {
    // Without this flag, an id that is missing from the split would skip the checks in the loop
    // and the case would pass unnoticed.
    bool found = false;
    for (const section& s : split.sections) {
      if (s.id != c.id) continue;
      found = true;
      const std::string_view text = section_text(kSmallReport, s);
      EXPECT_EQ(text.substr(0, text.find('\n')), c.first_line) << c.id;
      EXPECT_EQ(s.title, c.title);
    }
    EXPECT_TRUE(found) << c.id;
  }
  // Lines equal to headings out of their place stay inside their section.
  for (const section& s : split.sections) {
    const std::string_view text = section_text(kSmallReport, s);
    if (s.id == "p1-search") {
      // The line breaks on both sides make this match a whole line equal to a heading, not the
      // word inside a longer line.
      EXPECT_NE(text.find("\nKEY\n"), std::string_view::npos);
    }
    if (s.id == "reparse-p1") {
      EXPECT_NE(text.find("\nCURRENT SET OF CLASSES:\n"), std::string_view::npos);
    }
  }
}

TEST(ReportSections, FatalEndGetsASectionOfItsOwn) {
  // Ends the text just before the first heading of the probabilities, so New pattern 1 has its
  // learning but no probabilities section.
  const std::string_view cut = kSmallReport.substr(0, kSmallReport.find("BEST ALIGNMENTS AND"));
  const std::string report = std::string(cut) + "Anomaly in\tthe search.\n\n";
  const split_report split = split_into_sections(report);
  EXPECT_FALSE(split.end.completed);
  // Stops the test here if there are fewer sections, since size() - 2 below would otherwise index
  // outside the vector.
  EXPECT_FALSE(split.end.cut_off);
  EXPECT_EQ(split.end.message, "Anomaly in\tthe search.");
  ASSERT_GE(split.sections.size(), 2u);
  EXPECT_EQ(split.sections.back().id, "end");
  EXPECT_EQ(split.sections.back().title, "Fatal error");
  EXPECT_EQ(split.sections[split.sections.size() - 2].id, "p1-learning");
  expect_tiling(split, report);
}

TEST(ReportSections, ClosingLineOfAnInterruptedRunEndsIt) {
  const std::string_view cut = kSmallReport.substr(0, kSmallReport.find("BEST ALIGNMENTS AND"));
  const std::string closing =
      "Run interrupted by SIGINT in the learning pass after 0 of 2 New patterns, in window 1 of "
      "New pattern 1 after 2 cycles.";
  struct end_case {
    std::string report;
    bool interrupted;
    bool cut_off;
    const char* title;
  };
  // A closing line counts only as a paragraph of its own with its line end present. One line end
  // is enough there, whereas other endings need a blank line. The third row drops the last byte of
  // cut, which removes the blank line before the closing line. In the fourth row both endings are
  // present and the last paragraph decides.
  const end_case cases[] = {
      {std::string(cut) + closing + "\n", true, false, "Run interrupted"},
      // Not the report's own closing line: cut before its line end, or
      // joined to the paragraph before it.
      {std::string(cut) + closing, false, true, "End of the report (cut off)"},
      {std::string(cut.substr(0, cut.size() - 1)) + closing + "\n", false, true,
       "End of the report (cut off)"},
      // A fatal message that follows is the end.
      {std::string(cut) + closing + "\n\nAnomaly.\n\n", false, false, "Fatal error"},
  };
  for (const end_case& c : cases) {
    const split_report split = split_into_sections(c.report);
    EXPECT_FALSE(split.end.completed);
    EXPECT_EQ(split.end.interrupted, c.interrupted) << c.report.substr(cut.size());
    EXPECT_EQ(split.end.cut_off, c.cut_off) << c.report.substr(cut.size());
    ASSERT_FALSE(split.sections.empty());
    EXPECT_EQ(split.sections.back().id, "end");
    EXPECT_EQ(split.sections.back().title, c.title);
    expect_tiling(split, c.report);
  }
  // The message is the closing line without its line end.
  EXPECT_EQ(split_into_sections(cases[0].report).end.message, closing);
}

TEST(ReportSections, ReportsCutAnywhereStillTile) {
  // "NOVRIC version" takes 14 bytes, so 15 is those words and one byte more. A text cut inside
  // them, such as "NOVRIC versio", is not taken for a report.
  for (std::size_t size = 15; size <= kSmallReport.size(); ++size) {
    const std::string_view cut = kSmallReport.substr(0, size);
    const split_report split = split_into_sections(cut);
    ASSERT_TRUE(split.is_report);
    expect_tiling(split, cut);
    const bool complete = size == kSmallReport.size();
    EXPECT_EQ(split.end.completed, complete) << size;
    // Whatever section the cut falls in, the last one must be of kind end, so a reader can find
    // where the text stops.
    if (!complete) {
      EXPECT_EQ(split.sections.back().kind, section_kind::end) << size;
    }
    // Only the last two bytes decide this. A cut that falls right after a blank line therefore is
    // not cut_off, yet completed is still false, so the two flags must be read together.
    EXPECT_EQ(split.end.cut_off, cut.substr(cut.size() - 2) != "\n\n") << size;
  }
}

TEST(ReportSections, TellsReportsFromOtherText) {
  struct example {
    std::string_view text;
    bool is_report;
  };
  // The fourth text needs its length of 19 given, 1 NUL and 18 characters, because a string_view
  // made from the bare literal would stop at the NUL and be empty. The last one has no version
  // line but counts as a report, being the message of a run that could not open a file.
  const example cases[] = {
      {"", false},
      {"hello\n", false},
      {"NOVRIC versio", false},
      {std::string_view("\0NOVRIC version 9.2", 19), false},
      {"NOVRIC version 9.2", true},
      {"Fatal: Unable to open latex_file\n\n\n", true},
  };
  for (const example& c : cases) {
    const split_report split = split_into_sections(c.text);
    EXPECT_EQ(split.is_report, c.is_report) << c.text;
    if (!c.is_report) {
      EXPECT_TRUE(split.sections.empty());
    }
  }
  const split_report open_failed = split_into_sections("Fatal: Unable to open latex_file\n\n\n");
  // The message is the whole text, so there is one section, and the line breaks after it are left
  // out of end.message.
  ASSERT_EQ(open_failed.sections.size(), 1u);
  EXPECT_EQ(open_failed.sections[0].kind, section_kind::end);
  EXPECT_EQ(open_failed.end.message, "Fatal: Unable to open latex_file");
}

// The headings that reopen the learning and the probabilities of one New
// pattern after every later window: each must get an anchor of its own,
// found without a search through those given before.
TEST(ReportSections, RepeatedSectionsGetNumberedAnchors) {
  std::string report(kSmallReport.substr(0, kSmallReport.find("DRIVING PATTERN")));
  constexpr int kRepeats = 20000;
  // Runs 20000 times, with windows 2 to 20001. Each round adds a learning, a probabilities and a
  // search heading. Repeated learning sections are told apart by a counter, which starts at 2 on
  // the second one, while searches take their number from the window.
  for (int w = 2; w <= kRepeats + 1; ++w) {
    report += "From current_new_pattern ID1\n\nBEST ALIGNMENTS AND PROBABILITIES\n\n";
    report += "DRIVING PATTERN FROM NEW (PATTERN 1, WINDOW " + std::to_string(w) + ", CYCLE 0)\n\n";
  }
  const split_report split = split_into_sections(report);
  expect_tiling(split, report);
  std::set<std::string> ids;
  for (const section& s : split.sections) ids.insert(s.id);
  for (const char* id : {"p1-learning", "p1-learning-2", "p1-learning-20000",
                         "p1-probabilities-20000", "p1-w20000-search"}) {
    EXPECT_EQ(ids.count(id), 1u) << id;
  }
}

// A report cut off just after a heading that follows a line of text: the
// last paragraph begins before the last section, and its text is shown in
// one section only.
TEST(ReportSections, CutJustAfterAHeadingShowsItsTextOnce) {
  // The cut also drops the line break before the heading, so the heading follows the line above
  // without a blank line and both belong to one paragraph.
  const std::string report =
      std::string(kSmallReport.substr(0, kSmallReport.find("\nPATTERNS IN NEW:"))) +
      "PATTERNS IN NEW:\nID1 No";
  const split_report split = split_into_sections(report);
  expect_tiling(split, report);
  ASSERT_GE(split.sections.size(), 2u);
  EXPECT_EQ(split.sections.back().kind, section_kind::end);
  // The end section starts at the heading, not at the start of the paragraph, and takes the
  // heading's place: the section before it is still scaling.
  EXPECT_EQ(section_text(report, split.sections.back()), "PATTERNS IN NEW:\nID1 No");
  EXPECT_EQ(split.sections[split.sections.size() - 2].id, "scaling");
  EXPECT_TRUE(split.end.cut_off);
  EXPECT_EQ(split.end.message, "PATTERNS IN NEW:\nID1 No");
}

// A fatal message of any length: the summary keeps only its first bytes.
TEST(ReportSections, LongLastParagraphIsKeptInPart) {
  const std::string report = std::string(kSmallReport.substr(0, 400)) + "\n\n" +
                             std::string(3 * kMostMessageBytes, '"') + "\n\n";
  const split_report split = split_into_sections(report);
  expect_tiling(split, report);
  // message_size is the full length while message holds the beginning. With a limit of 4096 bytes,
  // the paragraph has 12288 and the message keeps the first 4096.
  EXPECT_EQ(split.end.message_size, 3 * kMostMessageBytes);
  EXPECT_EQ(split.end.message, std::string(kMostMessageBytes, '"'));
}

}  // namespace
}  // namespace view
