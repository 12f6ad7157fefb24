/*
 * Checks the printed block of an alignment or a plain pattern: heading, drawing, identities,
 * scores, flat form and derived code. The tests set g_display.options, build sequences with fixed
 * scores and compare the whole captured report with the expected text. Those options are shared
 * state, and where a drawing is made the grids are allocated from them, so the line length has to
 * be set before the allocation. Identities such as ID1 follow the order in which sequences are
 * built, so moving a construction changes the expected text.
 */
#include "display/alignment_block.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "display/drawing_grids.h"
#include "display/test_alignment.h"
#include "model/hit_node.h"
#include "model/symbol.h"
#include "support/report_capture.h"

namespace {

// The values agree with each other, CD = 12.5 - 2.25 and CR = 2.25 / 12.5, and the third shows
// that absolute P is printed to twelve decimals.
void set_scores(sequence* s) {
  s->NSC = 12.5;
  s->EC = 2.25;
  s->CR = 0.18;
  s->CD = 10.25;
  s->absolute_P = 1.0 / 3.0;
}

// A pattern of the given kind holding DATA contents symbols of bit cost 2.5.
std::unique_ptr<sequence> pattern_of(std::initializer_list<const char*> names, pattern_kind kind) {
  auto pattern = std::make_unique<sequence>(kind);
  for (const char* name : names) {
    auto* s = new symbol(name, 1, -1);
    s->set_type(symbol_type::DATA, symbol_status::CNT);
    s->bit_cost = 2.5;
    pattern->add_child(s);
  }
  return pattern;
}

const char* const kScores =
    ": NSC = 12.50, EC = 2.25, CR = 0.18, CD = 10.25,\nAbsolute P = 0.333333333333\n\n";

TEST(DisplayBlock, AlignmentWithHitNodeDrawingFlatFormAndCode) {
  report_capture report;
  g_display.options.ALIGNMENT_FORMAT = 'H';
  g_display.options.WRITE_AL_CHARS_LENGTH = 200;
  allocate_drawing_grids(g_display.options);
  test_alignment alignment({"a b c", "a d c"}, {"a a", "b .", ". d", "c c"});  // ID1, ID2, ID3
  set_scores(alignment.get());
  hit_node leaf;  // #1
  leaf.driving_pattern = alignment.pattern(0);
  leaf.target_pattern = alignment.pattern(1);
  // Has to be built after the alignment, whose sequences take ID1 to ID3.
  std::unique_ptr<sequence> code = pattern_of({"<", "%1", ">"}, pattern_kind::code);  // ID4

  g_display.options.WRITE_SECTION_CHARS_LENGTH = 80;
  // flat_form is left at its default, which writes the flat form. A matched symbol enters it once,
  // so a and c appear once each, with the unmatched b and d between them.
  write_alignment_with_scores(alignment.get(),
                              {.heading = "SELECTED ALIGNMENT", .code = code.get(), .node = &leaf});
  EXPECT_EQ(report.text(), std::string("SELECTED ALIGNMENT\n\nID1 : ID2 : ID3 : #1") + kScores +
                               lines({"0 a b c 0", "  |   |", "1 a d c 1", ""}) +
                               "Sequence ID1 as flat pattern:\n\n(a b d c)\n\n"
                               "a (0, 2.50, DATA, CNT), b (1, 2.50, DATA, CNT), \n"
                               "d (2, 2.50, DATA, CNT), c (3, 2.50, DATA, CNT).\n\n"
                               "The code derived from sequence ID1 is: ID4 (< %1 >)\n\n");
}

TEST(DisplayBlock, PatternHasNoDrawing) {
  struct pattern_case {
    bool flat_form;
    std::string expected;
  };
  for (const pattern_case& c :
       {pattern_case{false, std::string("ID1") + kScores},
        pattern_case{true, std::string("ID1") + kScores +
                               "(a b)\n\na (0, 2.50, DATA, CNT), b (1, 2.50, DATA, CNT).\n\n"}}) {
    report_capture report;
    // Set to show that a plain pattern gets no drawing even when a drawing format is chosen; no
    // grids are allocated here.
    g_display.options.ALIGNMENT_FORMAT = 'H';
    std::unique_ptr<sequence> pattern = pattern_of({"a", "b"}, pattern_kind::none);
    set_scores(pattern.get());
    write_alignment_with_scores(pattern.get(), {.flat_form = c.flat_form});
    EXPECT_EQ(report.text(), c.expected) << c.flat_form;
  }
}

TEST(DisplayBlock, AlignmentFormatChoosesTheDrawing) {
  struct format_case {
    char format;
    std::string drawing;
  };
  const std::string horizontal = lines({"0 NP b 0", "  |   ", "1 NP c 1", ""});
  const std::string vertical =
      lines({"noun_phrase - noun_phrase", "b             c          ", ""});
  // '\0' stands for a format that is not 'H', and falls to the vertical drawing.
  for (const format_case& c :
       {format_case{'H', horizontal}, format_case{'V', vertical}, format_case{'\0', vertical}}) {
    report_capture report;
    g_display.options.ALIGNMENT_FORMAT = c.format;
    g_display.options.USE_ABBREVIATIONS =
        abbreviation_mode::letters;  // the vertical drawing writes the names all the same
    const symbol_key key = {{"NP", "noun_phrase"}};
    // The options hold just the address of key, so it has to live through both drawings.
    g_display.options.key = &key;
    g_display.options.WRITE_AL_CHARS_LENGTH = 100;
    g_display.options.WRITE_SECTION_CHARS_LENGTH = 80;
    allocate_drawing_grids(g_display.options);
    test_alignment alignment({"noun_phrase b", "noun_phrase c"}, {"noun_phrase noun_phrase"});
    set_scores(alignment.get());

    draw_alignment(alignment.get());
    EXPECT_EQ(report.text(), c.drawing) << c.format;

    write_alignment_with_scores(alignment.get(), {.flat_form = false});
    // Without a node the identities end at ID1, and the drawing follows the scores.
    EXPECT_EQ(report.text(), c.drawing + "ID1" + kScores + c.drawing) << c.format;
  }
}

}  // namespace
