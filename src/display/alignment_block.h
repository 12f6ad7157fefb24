// The standard report block of one scored pattern or alignment, and the
// choice between the horizontal and the vertical drawing that every part of
// the system makes in the same way.
#ifndef NOVRIC_DISPLAY_ALIGNMENT_BLOCK_H_
#define NOVRIC_DISPLAY_ALIGNMENT_BLOCK_H_

class hit_node;
class sequence;

// Draws alignment to the report file: horizontally (write_alignment with
// WRITE_SECTION_CHARS_LENGTH and no page breaks) when ALIGNMENT_FORMAT is
// 'H', vertically for any other value.
void draw_alignment(sequence* alignment);

// Writes the block for s to the report file: the heading and a blank line
// when heading is given; s's ID, then " : " and the IDs of node's driving
// pattern, target pattern and node itself when node is given; the scores;
// for more than one row the drawing in the format ALIGNMENT_FORMAT chooses
// (section_width and sections_per_page go to the horizontal drawing); with
// flat_form, s as a pattern line and its symbol list, headed by "Sequence
// IDn as flat pattern:" for more than one row; when code is given, the line
// naming the code derived from s and the code itself. heading, code and node
// may be null.
void write_alignment_with_scores(sequence* s, const char* heading, sequence* code, hit_node* node,
                                 int section_width, int sections_per_page, bool flat_form);

#endif  // NOVRIC_DISPLAY_ALIGNMENT_BLOCK_H_
