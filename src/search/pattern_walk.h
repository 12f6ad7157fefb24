// A walk over the symbols of a pattern (or the columns of an alignment) that
// keeps the position of the symbol it stands on, so that positions need not
// be looked up by scanning the list. It does not touch the list's cursor.
#ifndef NOVRIC_SEARCH_PATTERN_WALK_H_
#define NOVRIC_SEARCH_PATTERN_WALK_H_

#include "model/symbol.h"
#include "model/tree_object.h"

class pattern_walk {
 public:
  // A walk that stands before the first symbol of pattern.
  explicit pattern_walk(tree_object* pattern) : pattern_(pattern) {}
  // A walk that stands on the symbol of link, at the given position.
  pattern_walk(tree_object* pattern, child_link* link, int position)
      : pattern_(pattern), link_(link), position_(position) {}

  // Steps to the next symbol and returns it; null once the walk has passed
  // the last symbol, and null again on every later call.
  symbol* next() {
    if (ended_) return nullptr;
    auto* s = static_cast<symbol*>(pattern_->next_child_from(link_));
    if (s == nullptr) {
      ended_ = true;
      return nullptr;
    }
    ++position_;
    return s;
  }

  // The link and the 0-based position of the current symbol (null and -1
  // before the first).
  child_link* link() const { return link_; }
  int position() const { return position_; }

 private:
  tree_object* pattern_;
  child_link* link_ = nullptr;
  int position_ = -1;
  bool ended_ = false;
};

#endif  // NOVRIC_SEARCH_PATTERN_WALK_H_
