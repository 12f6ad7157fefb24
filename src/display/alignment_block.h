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

// What the block of write_alignment_with_scores() shows besides the scores
// and the drawing.
struct score_block {
  const char* heading = nullptr;  // a line of its own before the block
  sequence* code = nullptr;       // the code derived from the sequence
  hit_node* node = nullptr;       // the hit node the alignment was formed from
  bool flat_form = true;          // the sequence as a pattern line and its symbols
};

// Writes the block for s to the report file: the heading and a blank line
// when there is one; s's ID, then " : " and the IDs of the node's driving
// pattern, target pattern and node itself when there is a node; the scores;
// for more than one row draw_alignment(); with flat_form, s as a pattern line
// and its symbol list, headed by "Sequence IDn as flat pattern:" for more
// than one row; when there is a code, the line naming the code derived from
// s and the code itself.
void write_alignment_with_scores(sequence* s, const score_block& block);

#endif  // NOVRIC_DISPLAY_ALIGNMENT_BLOCK_H_
