/*
 * Implements an ordered list of children as a doubly linked chain, with a built-in cursor for
 * walking it. Insertions and single removals pass through insert_before() and unlink(), which keep
 * the ends, the count, the version counters and the positions in step. Positions are renumbered
 * only when asked for after a change that shifted them. The sorts collect the children into a
 * vector, order that, and rebuild the chain from it. Destroying the object deletes its children,
 * whereas extracting or unlinking them leaves them alive.
 */
#include "model/tree_object.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/fatal.h"
#include "model/group.h"
#include "model/scored_object.h"
#include "model/symbol.h"

// Only the base part is copied directly; the children are cloned one by one into new links, so the
// two objects share no child. The source's cursor is reset, which ends any walk in progress there.
tree_object::tree_object(tree_object& source) : tree_element(source) {
  source.cursor_ = nullptr;
  for (child_link* link = source.first_; link != nullptr; link = link->next) {
    add_child(link->child->clone());
  }
}

tree_object::~tree_object() { destroy_children(); }

int tree_object::count_symbols() {
  int total = 0;
  // The walk uses the object's own cursor, so calling this inside a next_child() loop over the
  // same object would start that loop again. The cursor is null once more at the end.
  cursor_ = nullptr;
  while (tree_element* child = next_child()) total += child->count_symbols();
  return total;
}

double tree_object::size_in_bits() {
  double total = 0.0;
  cursor_ = nullptr;
  while (tree_element* child = next_child()) total += child->size_in_bits();
  return total;
}

void tree_object::collect_symbol_types(alphabet_table& alphabet) {
  cursor_ = nullptr;
  while (tree_element* child = next_child()) child->collect_symbol_types(alphabet);
}

child_link* tree_object::new_link(tree_element* child) {
  child_link* link = new child_link;
  link->child = child;
  link->parent = this;
  return link;
}

// A null next means append. The neighbours are read before they are changed, and an empty list
// sets both ends to the new link.
void tree_object::insert_before(child_link* link, child_link* next) {
  link->next = next;
  link->prev_ = next != nullptr ? next->prev_ : last_;
  if (link->prev_ != nullptr) {
    link->prev_->next = link;
  } else {
    first_ = link;
  }
  if (next != nullptr) {
    next->prev_ = link;
    // Every link from next onwards moves up by one, so the stored positions no longer hold. An
    // append shifts nothing and does not count as a reshape, which lets a reader of the list carry
    // on from its last link.
    positions_stale_ = true;
    ++reshape_version_;
  } else {
    last_ = link;
    // The count is not yet raised, so it equals the new position: the fourth child gets 3. If
    // positions are stale, the next renumber() sets this one too.
    if (!positions_stale_) link->position_ = count_;
  }
  ++count_;
  ++version_;
}

// Deletes the link but not its child. Removing the last link leaves the other positions right, so
// only a removal further up marks them stale.
void tree_object::unlink(child_link* link) {
  if (link->prev_ != nullptr) {
    link->prev_->next = link->next;
  } else {
    first_ = link->next;
  }
  if (link->next != nullptr) {
    link->next->prev_ = link->prev_;
    positions_stale_ = true;
  } else {
    last_ = link->prev_;
  }
  // A cursor on the removed link would dangle; from null, the next next_child() starts at the
  // first child again.
  if (cursor_ == link) cursor_ = nullptr;
  --count_;
  ++version_;
  ++reshape_version_;
  delete link;
}

child_link* tree_object::find_link(tree_element* child) const {
  for (child_link* link = first_; link != nullptr; link = link->next) {
    if (link->child == child) return link;
  }
  return nullptr;
}

void tree_object::renumber() {
  if (!positions_stale_) return;
  int position = 0;
  for (child_link* link = first_; link != nullptr; link = link->next) {
    link->position_ = position++;
  }
  positions_stale_ = false;
}

void tree_object::add_child(tree_element* child) {
  if (child == nullptr) return;
  insert_before(new_link(child), nullptr);
}

void tree_object::add_child_if_absent(tree_element* child) {
  if (child == nullptr || find_link(child) != nullptr) return;
  insert_before(new_link(child), nullptr);
}

void tree_object::add_child_at_start(tree_element* child) {
  if (child == nullptr) fatal_error("NIL child for add_child_at_start");
  insert_before(new_link(child), first_);
}

void tree_object::precede(tree_element* child1, tree_element* child2) {
  if (child1 == nullptr || child2 == nullptr || child1 == child2)
    fatal_error("Invalid parameter(s) for precede");
  child_link* next = find_link(child2);
  if (next == nullptr) fatal_error("child2 not found in precede");
  insert_before(new_link(child1), next);
}

void tree_object::follow(tree_element* child1, tree_element* child2) {
  if (child1 == nullptr || child2 == nullptr || child1 == child2)
    fatal_error("Invalid parameter(s) for follow");
  child_link* before = find_link(child1);
  if (before == nullptr) fatal_error("child1 not found in follow");
  // When child1 is the last child, before->next is null and child2 is appended.
  insert_before(new_link(child2), before->next);
}

// The child itself is not deleted; whoever extracts it must keep it or delete it.
void tree_object::extract_child(tree_element* child) {
  if (child == nullptr) fatal_error("Invalid parameter to extract_child");
  child_link* link = find_link(child);
  if (link == nullptr) fatal_error("Child not found in extract_child");
  unlink(link);
}

// Releases the links only. The children survive, so the caller must already hold them elsewhere,
// as relink() does in its vector.
void tree_object::unlink_all_children() {
  child_link* link = first_;
  while (link != nullptr) {
    child_link* next = link->next;
    delete link;
    link = next;
  }
  first_ = last_ = cursor_ = nullptr;
  count_ = 0;
  ++version_;
  ++reshape_version_;
  positions_stale_ = false;
}

void tree_object::destroy_children() {
  // Detach the chain first, so that a child reached again through a list of
  // its own cannot walk into links being released.
  child_link* link = first_;
  first_ = last_ = cursor_ = nullptr;
  count_ = 0;
  ++version_;
  ++reshape_version_;
  positions_stale_ = false;
  while (link != nullptr) {
    child_link* next = link->next;
    delete link->child;
    delete link;
    link = next;
  }
}

tree_element* tree_object::next_child() { return next_child_from(cursor_); }

tree_element* tree_object::next_child_from(child_link*& link) {
  // Null stands for the place before the first child. Passing the end makes the link null again,
  // so one more call after the end starts a new round.
  link = link == nullptr ? first_ : link->next;
  return link != nullptr ? link->child : nullptr;
}

child_link* tree_object::find_previous_link(child_link* link) {
  // Mirrors next_child_from(): null gives the last link, so a backward walk can start from null
  // and ends on null.
  return link == nullptr ? last_ : link->prev_;
}

int tree_object::get_int_pos_by_child(tree_element* child) {
  if (child == nullptr) fatal_error("NIL child in get_int_pos_by_child");
  child_link* link = find_link(child);
  if (link == nullptr) fatal_error("No child found in get_int_pos_by_child");
  renumber();
  return link->position_;
}

int tree_object::position_of_link(const child_link* link) {
  renumber();
  return link->position_;
}

child_link* tree_object::get_el_pos_by_child(tree_element* child) {
  child_link* link = find_link(child);
  if (link == nullptr) fatal_error("el1 not found in \t\t\tget_el_pos_by_child");
  return link;
}

// Children that are not symbols are passed over, and of several with the same name the first is
// returned.
symbol* tree_object::find_child_by_name(const symbol* s) const {
  for (child_link* link = first_; link != nullptr; link = link->next) {
    if (!link->child->is_symbol()) continue;
    auto* candidate = static_cast<symbol*>(link->child);
    if (candidate->same_name_as(*s)) return candidate;
  }
  return nullptr;
}

void tree_object::sort_by_cd(const char* failure) {
  // The sort moves the children through a temporary group, which takes a
  // group ID whether or not there is anything to sort.
  group temporary;
  (void)temporary;
  // Selecting the first child of greatest CD, again and again, is a stable
  // sort by descending CD in which a CD at or below the bound (or not a
  // number) is never chosen.
  constexpr double kBound = -1000000000.0;
  std::vector<std::pair<double, tree_element*>> work;
  work.reserve(count_);
  for (child_link* link = first_; link != nullptr; link = link->next) {
    auto* scored = dynamic_cast<scored_object*>(link->child);
    // The negated test also catches a CD that is not a number, for which every comparison is false
    // and which would break the ordering the sort relies on.
    if (scored == nullptr || !(scored->CD > kBound)) fatal_error(failure);
    work.emplace_back(scored->CD, link->child);
  }
  std::stable_sort(work.begin(), work.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  relink(work);
}

void tree_object::sort_by_id() {
  // The children pass through a temporary group, which takes a group ID.
  group temporary;
  (void)temporary;
  // Choosing the first child of smallest ID, again and again, is a stable
  // sort by ID in which an ID of 1000000000 or more is never chosen.
  constexpr int kNoID = 1000000000;
  std::vector<std::pair<int, tree_element*>> work;
  work.reserve(count_);
  for (child_link* link = first_; link != nullptr; link = link->next) {
    // The cast is unchecked, so every child must be a tree_object; a list of symbols must not be
    // sorted this way.
    auto* child = static_cast<tree_object*>(link->child);
    if (child->ID >= kNoID) fatal_error("No smallest ID found in sort_by_id()");
    work.emplace_back(child->ID, child);
  }
  std::stable_sort(work.begin(), work.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  relink(work);
}

void tree_object::sort_by_name(const table_limits& limits) {
  std::vector<std::pair<const char*, tree_element*>> work;
  for (child_link* link = first_; link != nullptr; link = link->next) {
    if (!link->child->is_symbol()) fatal_error("Invalid object in sort_by_name()");
    work.emplace_back(static_cast<symbol*>(link->child)->name(), link->child);
    // The limit is checked after each addition, so a list that is too long is reported before any
    // link is touched.
    limits.check(fixed_table::sorted_names, static_cast<long long>(work.size()));
  }
  // Inserting each child before the first greater name is a stable sort.
  std::stable_sort(work.begin(), work.end(),
                   [](const auto& a, const auto& b) { return std::strcmp(a.first, b.first) < 0; });
  relink(work);
}

template <typename Key>
void tree_object::relink(const std::vector<std::pair<Key, tree_element*>>& order) {
  // The vector holds the children while the old links go. Unlinking also clears the stale mark, so
  // the appends number the children afresh from 0. The cursor is reset and the reshape version
  // rises once, even if the order was already right.
  unlink_all_children();
  for (const auto& entry : order) add_child(entry.second);
}
