/*
 * Reports one scored pattern or alignment as text and picks its drawing style from g_display. The
 * IDs and scores come first, then the drawing, the flat form and the derived code, as far as each
 * applies. allocate_drawing_grids() must have run before: it stores the options read here, and the
 * horizontal drawing ends the run without its grids.
 */
#include "display/alignment_block.h"

#include <cstdio>

#include "base/run_state.h"
#include "display/drawing_grids.h"
#include "display/horizontal_drawing.h"
#include "display/vertical_drawing.h"
#include "model/hit_node.h"
#include "model/printing.h"
#include "model/sequence.h"

namespace {

// Writes the pattern's ID form, or "NIL" when there is none.
void print_ID_or_nil(sequence* pattern) {
  if (pattern != nullptr) {
    pattern->print_ID();
  } else {
    std::fprintf(report(), "%s", "NIL");
  }
}

}  // namespace

void draw_alignment(sequence* alignment) {
  if (g_display.options.ALIGNMENT_FORMAT == 'H') {
    write_alignment(alignment, report(), g_display.options.WRITE_SECTION_CHARS_LENGTH, -1);
  } else {
    write_alignment_vertical(alignment, report());
  }
}

void write_alignment_with_scores(sequence* s, const score_block& block) {
  FILE* out = report();
  if (block.heading != nullptr) std::fprintf(out, "%s%s", block.heading, "\n\n");
  s->print_ID();
  if (hit_node* node = block.node) {
    std::fprintf(out, "%s", " : ");
    print_ID_or_nil(node->driving_pattern);
    std::fprintf(out, "%s", " : ");
    print_ID_or_nil(node->target_pattern);
    std::fprintf(out, "%s", " : ");
    node->print_ID();
  }
  // The probability uses %1.12g because two decimals would show a small value such as 0.00001 as
  // 0.00.
  std::fprintf(out, "%s%1.2f%s%1.2f%s%1.2f%s%1.2f%s%1.12g%s", ": NSC = ", s->NSC, ", EC = ", s->EC,
               ", CR = ", s->CR, ", CD = ", s->CD, ",\nAbsolute P = ", s->absolute_P, "\n\n");
  // A single row has nothing to align, so it appears only through flat_form, and then without the
  // "Sequence" heading.
  if (s->sequence_depth > 1) draw_alignment(s);
  if (block.flat_form) {
    if (s->sequence_depth > 1) {
      std::fprintf(out, "%s", "Sequence ");
      s->print_ID();
      std::fprintf(out, "%s", " as flat pattern:\n\n");
    }
    print_pattern_line(s, print_mode::no_frequencies);
    print_symbol_list(s);
  }
  if (sequence* code = block.code) {
    std::fprintf(out, "%s%d%s%d%s", "The code derived from sequence ID", s->ID, " is: ID", code->ID,
                 " ");
    print_pattern_line(code, print_mode::no_frequencies);
  }
}
