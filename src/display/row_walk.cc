/*
 * Steps a row through its pattern's links and measures text in bytes, not displayed characters.
 */
#include "display/row_walk.h"

#include <cstring>

#include "model/sequence.h"

child_link* row_walk::next_link() const {
  if (position != nullptr) return position->next;
  return pattern != nullptr ? pattern->first_link() : nullptr;
}

int text_length(const char* text) { return static_cast<int>(std::strlen(text)); }
