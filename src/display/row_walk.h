// What the horizontal and the vertical drawing share: a row's walk through
// the symbols of its own pattern, and the width of a text.
#ifndef NOVRIC_DISPLAY_ROW_WALK_H_
#define NOVRIC_DISPLAY_ROW_WALK_H_

class sequence;
struct child_link;

// How far a drawing has got with one row's own symbols.
struct row_walk {
  sequence* pattern = nullptr;     // the row's pattern; not owned
  child_link* position = nullptr;  // last symbol written or met; null: none yet

  // The link after position: the pattern's first link while there is no
  // position; null at the end (or when the row has no pattern).
  child_link* next_link() const;
};

// The number of characters of text.
int text_length(const char* text);

#endif  // NOVRIC_DISPLAY_ROW_WALK_H_
