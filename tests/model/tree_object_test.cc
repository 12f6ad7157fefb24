// Unit tests of the tree objects: the child lists of tree_object, their
// walks, positions, insertions, removals and sorts, and groups with their IDs.
#include "model/tree_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/group.h"
#include "model/model_state.h"
#include "model/scored_object.h"
#include "model/symbol.h"
#include "support/report_capture.h"

namespace {

// A scored object with nothing but its scores; its clone is the default null.
class scored_item : public scored_object {
 public:
  scored_item() = default;
  // Just CD is set; the other scores keep their default of -1.
  explicit scored_item(double cd) { CD = cd; }
  void print_ID() override {}
};

// A leaf with a fixed information content.
class bits_leaf : public tree_element {
 public:
  explicit bits_leaf(double bits) : bits_(bits) {}
  double size_in_bits() override { return bits_; }

 private:
  double bits_;
};

// A leaf that records its destruction.
class tracer : public tree_element {
 public:
  // The log is held by reference, so it must be declared before any list that holds tracers and
  // outlive them.
  tracer(std::vector<int>& log, int id) : log_(log), id_(id) {}
  ~tracer() override { log_.push_back(id_); }

 private:
  std::vector<int>& log_;
  int id_;
};

// Empties a list of borrowed children when the test ends, however it ends.
class borrowed_list {
 public:
  explicit borrowed_list(tree_object& list) : list_(list) {}
  // A group deletes its children when it is destroyed. Declared after the list, this guard is
  // destroyed first and empties the list, so symbols on the stack or in a pool are not deleted by
  // it.
  ~borrowed_list() { list_.unlink_all_children(); }

 private:
  tree_object& list_;
};

// The list owns the new symbol; the pointer returned is for comparisons and lookups in the test.
symbol* add_symbol(tree_object& list, const char* name) {
  auto* s = new symbol(name, 1, -1);
  list.add_child(s);
  return s;
}

// The children in chain order, read without touching the cursor.
std::vector<tree_element*> children_of(const tree_object& list) {
  std::vector<tree_element*> result;
  for (child_link* link = list.first_link(); link != nullptr; link = link->next) {
    result.push_back(link->child);
  }
  return result;
}

// The index in the result is the child's position, which lets tests name a link by number and
// compare it with the cursor.
std::vector<child_link*> links_of(const tree_object& list) {
  std::vector<child_link*> result;
  for (child_link* link = list.first_link(); link != nullptr; link = link->next) {
    result.push_back(link);
  }
  return result;
}

// The names of symbol children, separated by blanks.
std::string names_of(const tree_object& list) {
  std::string result;
  for (tree_element* child : children_of(list)) {
    if (!result.empty()) result += ' ';
    // The cast is unchecked, so every child of the list must be a symbol.
    result += static_cast<symbol*>(child)->name();
  }
  return result;
}

// Checks the list invariants: every link's parent is the owner, the count
// is the number of links, the position and link queries give the index and
// link of the child's first link, and the previous-link query agrees with
// the chain.
void expect_well_formed(tree_object& list) {
  std::vector<child_link*> links = links_of(list);
  const int size = static_cast<int>(links.size());
  EXPECT_EQ(list.child_count(), size);
  // Asked for the link before null, the list gives its last link, or null when it is empty. This
  // is how the tests reach the tail.
  EXPECT_EQ(list.find_previous_link(nullptr), size == 0 ? nullptr : links.back());
  for (int i = 0; i < size; ++i) {
    SCOPED_TRACE("link " + std::to_string(i));
    EXPECT_EQ(links[i]->parent, &list);
    EXPECT_EQ(list.find_previous_link(links[i]), i == 0 ? nullptr : links[i - 1]);
    // The same child may stand in several links, and the queries report the first. In the chain a
    // b a the third link gives position 0, not 2. The search stops at i at the latest.
    int first = 0;
    while (links[first]->child != links[i]->child) ++first;
    EXPECT_EQ(list.get_int_pos_by_child(links[i]->child), first);
    EXPECT_EQ(list.get_el_pos_by_child(links[i]->child), links[first]);
  }
}

class TreeObjectTest : public ::testing::Test {
 protected:
  report_capture report_;
};

using TreeSortTest = TreeObjectTest;
using TreeGroupTest = TreeObjectTest;

TEST_F(TreeObjectTest, WalkOfAnEmptyList) {
  group list;
  EXPECT_EQ(list.next_child(), nullptr);
  EXPECT_EQ(list.cursor(), nullptr);
  EXPECT_EQ(list.find_previous_link(nullptr), nullptr);
  // A null link means a walk from the head, so on an empty list the call returns null and leaves
  // the link null.
  child_link* link = nullptr;
  EXPECT_EQ(list.next_child_from(link), nullptr);
  EXPECT_EQ(link, nullptr);
  EXPECT_EQ(list.child_count(), 0);
}

TEST_F(TreeObjectTest, NextChildRunsOffTheEndAndStartsAgain) {
  group list;
  symbol* a = add_symbol(list, "a");
  symbol* b = add_symbol(list, "b");
  EXPECT_EQ(list.next_child(), a);
  EXPECT_EQ(list.next_child(), b);
  EXPECT_EQ(list.cursor(), list.get_el_pos_by_child(b));
  // Running off the end sets the cursor back to null, which is also the state before the first
  // child. The next call therefore starts a new walk instead of returning null again.
  EXPECT_EQ(list.next_child(), nullptr);
  EXPECT_EQ(list.cursor(), nullptr);
  EXPECT_EQ(list.next_child(), a);
}

TEST_F(TreeObjectTest, NextChildFromUsesTheCallersLinkOnly) {
  group list;
  symbol* a = add_symbol(list, "a");
  symbol* b = add_symbol(list, "b");
  symbol* c = add_symbol(list, "c");
  list.next_child();
  list.next_child();  // the cursor stands on b

  // The caller's link plays the part of the cursor: null starts at the head, each call moves it
  // on, and it is null again at the end. The list's own cursor stays on b throughout, so such
  // walks can be nested in a cursor walk.
  child_link* link = nullptr;
  std::vector<tree_element*> seen;
  while (tree_element* child = list.next_child_from(link)) seen.push_back(child);
  EXPECT_EQ(seen, (std::vector<tree_element*>{a, b, c}));
  EXPECT_EQ(link, nullptr);
  EXPECT_EQ(list.cursor(), list.get_el_pos_by_child(b));

  // A link that already stands on a child is taken as visited, so the walk goes on with the child
  // after it.
  link = list.get_el_pos_by_child(a);
  EXPECT_EQ(list.next_child_from(link), b);
  EXPECT_EQ(link, list.get_el_pos_by_child(b));
}

TEST_F(TreeObjectTest, RangesOverAnEmptyListAreEmpty) {
  group list;
  int steps = 0;
  // Each pass through a body adds at least 1, and a null element would add 100, so the sum stays 0
  // just when no loop runs its body.
  for (tree_element* child : list.children()) steps += child != nullptr ? 1 : 100;
  for (symbol* s : list.children<symbol>()) steps += s != nullptr ? 1 : 100;
  for (child_link* link : list.links()) steps += link != nullptr ? 1 : 100;
  // A range may start from a null link, which is an empty range and not an error.
  for (symbol* s : child_range<symbol>(nullptr)) steps += s != nullptr ? 1 : 100;
  EXPECT_EQ(steps, 0);
  EXPECT_TRUE(list.children().begin() == list.children().end());
}

TEST_F(TreeObjectTest, RangesWalkInOrderTypedAndLeaveTheCursorAlone) {
  group list;
  // The symbols below are declared after the guard and are destroyed before it runs, so emptying
  // the list must work on the links alone and not touch the children.
  borrowed_list borrowed(list);
  symbol a("a", 1, -1);
  symbol b("b", 1, -1);
  symbol c("c", 1, -1);
  for (symbol* s : {&a, &b, &c}) list.add_child(s);
  // The cursor is put on b first; the last check of the test finds it there after all the walks.
  list.set_cursor(list.first_link()->next);

  std::string names;
  for (symbol* s : list.children<symbol>()) names += s->name();
  EXPECT_EQ(names, "abc");
  std::vector<tree_element*> walked;
  for (tree_element* child : list.children()) walked.push_back(child);
  EXPECT_EQ(walked, children_of(list));
  std::vector<child_link*> links;
  for (child_link* link : list.links()) links.push_back(link);
  EXPECT_EQ(links, links_of(list));
  EXPECT_EQ(child_as<symbol>(links[2]), &c);

  // A walk from a link goes on to the end; the iterator tells its link.
  names.clear();
  for (symbol* s : child_range<symbol>(links[1])) names += s->name();
  EXPECT_EQ(names, "bc");
  // The iterator gives the child through * and its link through link(), for code that needs the
  // position in the chain as well.
  auto it = list.children<symbol>().begin();
  ++it;
  EXPECT_EQ(it.link(), links[1]);
  EXPECT_EQ(*it, &b);
  EXPECT_EQ(list.cursor(), links[1]);
}

// The walks read a link's next after the body, as the hand-written loops
// do: children appended during the walk are visited, a child removed ahead
// of the walk is not, and a body may remove the current child and leave.
TEST_F(TreeObjectTest, RangesSeeChangesMadeByTheBodyAsALinkLoopDoes) {
  symbol a("a", 1, -1), b("b", 1, -1), c("c", 1, -1), d("d", 1, -1), e("e", 1, -1);
  // Runs the same body once in a range loop and once in a plain link loop, each over a fresh list,
  // and returns the names seen together with the names left.
  const auto run = [&](bool ranged) {
    group list;
    borrowed_list borrowed(list);
    for (symbol* s : {&a, &b, &c, &d}) list.add_child(s);
    std::string seen;
    const auto body = [&](symbol* s) {
      seen += s->name();
      if (s == &a) list.add_child(&e);      // appended: visited at the end
      // The walk stands on b when c goes, and b's link then leads to d, so c is not reached.
      if (s == &b) list.extract_child(&c);  // removed ahead: never visited
      if (s == &e) {
        // Once the current link is removed, its next must not be read. The body returns false so
        // that both loops break before they advance.
        list.extract_child(&e);  // the current child goes; the walk stops
        return false;
      }
      return true;
    };
    if (ranged) {
      for (symbol* s : list.children<symbol>())
        if (!body(s)) break;
    } else {
      for (child_link* link = list.first_link(); link != nullptr; link = link->next)
        if (!body(static_cast<symbol*>(link->child))) break;
    }
    return seen + " / " + names_of(list);
  };
  // The result of the link loop is fixed first: a, b, d and the appended e are seen, and a b d
  // remain. The range loop is then held to the same result.
  EXPECT_EQ(run(false), "abde / a b d");
  EXPECT_EQ(run(true), run(false));
}

TEST_F(TreeObjectTest, NullChildrenAppendedAreIgnored) {
  group list;
  // Both ways of appending ignore null, whereas add_child_at_start() treats it as a fatal error.
  list.add_child(nullptr);
  list.add_child_if_absent(nullptr);
  EXPECT_EQ(list.first_link(), nullptr);
  EXPECT_EQ(list.child_count(), 0);
}

TEST_F(TreeObjectTest, AddChildIfAbsentChecksIdentityNotName) {
  group list;
  auto* a = new symbol("a", 1, -1);
  list.add_child_if_absent(a);
  list.add_child_if_absent(a);
  EXPECT_EQ(list.child_count(), 1);
  // The twin has the same name but is another object, so it is added; the second call with a
  // itself was not.
  auto* twin = new symbol("a", 1, -1);
  list.add_child_if_absent(twin);
  EXPECT_EQ(children_of(list), (std::vector<tree_element*>{a, twin}));
  expect_well_formed(list);
}

TEST_F(TreeObjectTest, PlainInsertionsDoNotCheckForDuplicates) {
  symbol a("a", 1, -1);
  group list;
  // The one symbol gets three links, and without the guard the list would try to delete it three
  // times, though it lives on the stack.
  borrowed_list borrowed(list);
  list.add_child(&a);
  list.add_child(&a);
  list.add_child_at_start(&a);
  EXPECT_EQ(list.child_count(), 3);
  expect_well_formed(list);
}

TEST_F(TreeObjectTest, InsertionsAtStartMiddleAndEnd) {
  group list;
  symbol* b = add_symbol(list, "b");
  symbol* d = add_symbol(list, "d");

  auto* a = new symbol("a", 1, -1);
  // The arguments stand in list order: precede() takes the new child first and the anchor second,
  // follow() the anchor first and the new child second.
  list.precede(a, b);
  EXPECT_EQ(list.get_int_pos_by_child(a), 0);
  EXPECT_EQ(list.first_link()->child, a);

  auto* f = new symbol("f", 1, -1);
  list.follow(d, f);
  // Insertion after the last child must move the tail too, which is read here as the link before
  // null.
  EXPECT_EQ(list.find_previous_link(nullptr)->child, f);

  // From a b d f, c goes before d and e after it, and then 0 goes to the front, which gives 0 a b
  // c d e f.
  list.precede(new symbol("c", 1, -1), d);
  list.follow(d, new symbol("e", 1, -1));
  list.add_child_at_start(new symbol("0", 1, -1));
  EXPECT_EQ(names_of(list), "0 a b c d e f");
  expect_well_formed(list);
}

TEST_F(TreeObjectTest, PrecedeAndFollowUseTheFirstLinkOfTheirAnchor) {
  symbol a("a", 1, -1);
  symbol b("b", 1, -1);
  symbol x("x", 1, -1);
  symbol y("y", 1, -1);
  group list;
  borrowed_list borrowed(list);
  list.add_child(&a);
  list.add_child(&b);
  list.add_child(&a);
  // Starting from a b a, x goes before the first a, and then y goes after that same a: x a b a,
  // then x a y b a.
  list.precede(&x, &a);
  list.follow(&a, &y);
  EXPECT_EQ(names_of(list), "x a y b a");
  expect_well_formed(list);
}

TEST_F(TreeObjectTest, ExtractingTheOnlyChildEmptiesTheList) {
  group list;
  auto only = std::make_unique<symbol>("a", 1, -1);
  list.add_child(only.get());
  // Extraction removes the link and leaves the child to the caller, here to the unique_ptr. The
  // list must also forget its tail, or the symbols added next would be attached to a link that is
  // gone.
  list.extract_child(only.get());
  EXPECT_EQ(list.first_link(), nullptr);
  EXPECT_EQ(list.child_count(), 0);
  EXPECT_EQ(list.find_previous_link(nullptr), nullptr);

  symbol* b = add_symbol(list, "b");
  symbol* c = add_symbol(list, "c");
  EXPECT_EQ(list.get_int_pos_by_child(b), 0);
  EXPECT_EQ(list.get_int_pos_by_child(c), 1);
  expect_well_formed(list);
}

TEST_F(TreeObjectTest, ExtractChildRemovesTheFirstLinkAndKeepsTheChild) {
  symbol a("a", 1, -1);
  symbol b("b", 1, -1);
  group list;
  borrowed_list borrowed(list);
  list.add_child(&a);
  list.add_child(&b);
  list.add_child(&a);
  list.extract_child(&a);
  EXPECT_EQ(names_of(list), "b a");
  // After the first link of a is gone from a b a, the lookup finds the remaining one at position
  // 1.
  EXPECT_EQ(list.get_int_pos_by_child(&a), 1);
  expect_well_formed(list);
}

TEST_F(TreeObjectTest, ExtractChildResetsOnlyACursorOnTheRemovedLink) {
  group list;
  symbol* a = add_symbol(list, "a");
  symbol* b = add_symbol(list, "b");
  symbol* c = add_symbol(list, "c");
  symbol* d = add_symbol(list, "d");

  list.next_child();
  list.next_child();  // on b
  // The list no longer deletes an extracted child, so the unique_ptr takes it over.
  std::unique_ptr<symbol> removed(b);
  list.extract_child(b);
  // The cursor stood on the removed link and is reset to null, so the next call starts again from
  // a rather than going on to c.
  EXPECT_EQ(list.cursor(), nullptr);
  EXPECT_EQ(list.next_child(), a);

  // Here the cursor is on c when a is taken out. It keeps its link, and the walk continues with d.
  list.next_child();  // on c
  std::unique_ptr<symbol> removed_first(a);
  list.extract_child(a);
  EXPECT_EQ(list.cursor(), list.get_el_pos_by_child(c));
  EXPECT_EQ(list.next_child(), d);
  EXPECT_EQ(names_of(list), "c d");
  expect_well_formed(list);
}

TEST_F(TreeObjectTest, FailuresEndTheRunWithTheirMessage) {
  group list;
  symbol* a = add_symbol(list, "a");
  symbol* b = add_symbol(list, "b");
  add_symbol(list, "c");
  group empty;
  // This symbol is in neither list, so it serves as the absent child in the table.
  symbol outsider("x", 1, -1);
  symbol* x = &outsider;
  struct failure {
    const char* what;
    std::function<void()> action;
    const char* message;
  };
  // Null or equal arguments are refused before any search, so precede(a, a) reports invalid
  // parameters although a is in the list. Just well-formed calls get as far as the message that a
  // child was not found.
  const std::vector<failure> failures = {
      {"start null", [&] { list.add_child_at_start(nullptr); }, "NIL child for add_child_at_start"},
      {"precede null 1", [&] { list.precede(nullptr, a); }, "Invalid parameter(s) for precede"},
      {"precede null 2", [&] { list.precede(x, nullptr); }, "Invalid parameter(s) for precede"},
      {"precede same", [&] { list.precede(a, a); }, "Invalid parameter(s) for precede"},
      {"precede absent", [&] { list.precede(a, x); }, "child2 not found in precede"},
      {"precede empty", [&] { empty.precede(x, a); }, "child2 not found in precede"},
      {"follow null 1", [&] { list.follow(nullptr, x); }, "Invalid parameter(s) for follow"},
      {"follow null 2", [&] { list.follow(a, nullptr); }, "Invalid parameter(s) for follow"},
      {"follow same", [&] { list.follow(b, b); }, "Invalid parameter(s) for follow"},
      {"follow absent", [&] { list.follow(x, a); }, "child1 not found in follow"},
      {"follow empty", [&] { empty.follow(a, x); }, "child1 not found in follow"},
      {"extract null", [&] { list.extract_child(nullptr); }, "Invalid parameter to extract_child"},
      {"extract absent", [&] { list.extract_child(x); }, "Child not found in extract_child"},
      {"extract empty", [&] { empty.extract_child(a); }, "Child not found in extract_child"},
      {"get pos null", [&] { list.get_int_pos_by_child(nullptr); },
       "NIL child in get_int_pos_by_child"},
      {"get pos absent", [&] { list.get_int_pos_by_child(x); },
       "No child found in get_int_pos_by_child"},
      {"link absent", [&] { list.get_el_pos_by_child(x); },
       "el1 not found in \t\t\tget_el_pos_by_child"},
      {"link empty", [&] { empty.get_el_pos_by_child(a); },
       "el1 not found in \t\t\tget_el_pos_by_child"},
  };
  for (const failure& f : failures) {
    SCOPED_TRACE(f.what);
    EXPECT_EQ(fatal_message_of(f.action), f.message);
    // A failed call must leave both lists as they were, which also lets every row of the table use
    // the same lists.
    EXPECT_EQ(names_of(list), "a b c");
    EXPECT_EQ(empty.first_link(), nullptr);
  }
}

TEST_F(TreeObjectTest, FindChildByNameComparesTheTexts) {
  group list;
  symbol* a = add_symbol(list, "a");
  symbol* b = add_symbol(list, "b");
  symbol* second_a = add_symbol(list, "a");
  // The probes are not in the list; just their texts are compared. The capital A and the longer ab
  // show that case and length count.
  symbol probe_a("a", 1, -1);
  symbol probe_b("b", 1, -1);
  symbol probe_capital("A", 1, -1);
  symbol probe_longer("ab", 1, -1);

  // Two children are named a, and the first in list order is returned.
  EXPECT_EQ(list.find_child_by_name(&probe_a), a);
  EXPECT_EQ(list.find_child_by_name(&probe_b), b);
  EXPECT_EQ(list.cursor(), nullptr);  // the lookups leave the cursor alone
  EXPECT_EQ(list.next_child(), a);
  EXPECT_EQ(list.find_child_by_name(&probe_capital), nullptr);
  // The walk goes on from a to b and later to the second a, although a lookup comes between the
  // steps.
  EXPECT_EQ(list.next_child(), b);
  EXPECT_EQ(list.find_child_by_name(&probe_a), a);
  EXPECT_EQ(list.next_child(), second_a);
  EXPECT_EQ(list.find_child_by_name(&probe_longer), nullptr);
}

TEST_F(TreeObjectTest, ChildWalksSumTheChildrenAndLeaveTheCursorNull) {
  group list;
  // The sizes add up as 0.5 + 1.5 + (1 + 1 + 2.25) + 0.25 = 6.5. The four symbols are a, b, c and
  // d; the two bits_leaf objects add to the size but not to that count.
  add_symbol(list, "a")->set_cost(0.5);
  list.add_child(new bits_leaf(1.5));
  auto* inner = new group;
  add_symbol(*inner, "b")->set_cost(1.0);
  add_symbol(*inner, "c")->set_cost(1.0);
  inner->add_child(new bits_leaf(2.25));
  list.add_child(inner);
  // The object's own EC is still the default -1 and does not enter the sum; its size comes from
  // its child d.
  auto* scored = new scored_item(0.0);
  add_symbol(*scored, "d")->set_cost(0.25);
  list.add_child(scored);

  list.next_child();
  EXPECT_EQ(list.count_symbols(), 4);
  // Unlike the lookups by name, these walks leave the cursor at null, so they must not be called
  // in the middle of a next_child() walk over the same list. The cursor is set beforehand each
  // time to make the reset visible.
  EXPECT_EQ(list.cursor(), nullptr);
  EXPECT_EQ(inner->cursor(), nullptr);
  list.set_cursor(list.find_previous_link(nullptr));
  EXPECT_DOUBLE_EQ(list.size_in_bits(), 6.5);
  EXPECT_EQ(list.cursor(), nullptr);
}

TEST_F(TreeObjectTest, UnlinkAllChildrenLeavesTheChildren) {
  symbol a("a", 1, -1);
  symbol b("b", 1, -1);
  group list;
  list.add_child(&a);
  list.add_child(&b);
  list.next_child();
  // The symbols are on the stack, so this call also keeps the group from deleting them at the end
  // of the test.
  list.unlink_all_children();
  EXPECT_EQ(list.first_link(), nullptr);
  EXPECT_EQ(list.cursor(), nullptr);
  EXPECT_EQ(list.child_count(), 0);
  EXPECT_EQ(std::string(a.name()) + b.name(), "ab");
}

TEST_F(TreeObjectTest, DestructionDestroysTheChildrenInListOrder) {
  std::vector<int> log;
  {
    group list;
    for (int id : {3, 1, 2}) list.add_child(new tracer(log, id));
    // The inner group is destroyed in its turn with its own children, so 5 and 4 are logged
    // between 2 and 6.
    auto* inner = new group;
    inner->add_child(new tracer(log, 5));
    inner->add_child(new tracer(log, 4));
    list.add_child(inner);
    list.add_child(new tracer(log, 6));
  }
  EXPECT_EQ(log, (std::vector<int>{3, 1, 2, 5, 4, 6}));

  log.clear();
  group list;
  list.add_child(new tracer(log, 1));
  list.add_child(new tracer(log, 2));
  // The children go at once while the list itself stays usable, with no links and a count of 0.
  list.destroy_children();
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  EXPECT_EQ(list.first_link(), nullptr);
  EXPECT_EQ(list.child_count(), 0);
}

TEST_F(TreeObjectTest, AChildMayStandInAnOwningAndABorrowingList) {
  group owner;
  group references;
  symbol* a = add_symbol(owner, "a");
  references.add_child(a);
  references.add_child(add_symbol(owner, "b"));
  EXPECT_EQ(references.get_int_pos_by_child(a), 0);
  // The second list is destroyed before the owner and would delete symbols that the owner deletes
  // again. Unlinking them first leaves one deletion each.
  references.unlink_all_children();
  EXPECT_EQ(owner.child_count(), 2);
}

// Random insertions, removals, walks and name sorts, checked step by step
// against a vector of the children and the cursor's index in it.
TEST_F(TreeObjectTest, RandomOperationsKeepTheListConsistent) {
  // The pool owns the symbols and is declared before the list, so it outlives it. Two different
  // objects are named b, which lets the name sort show whether equal names keep their order.
  std::vector<std::unique_ptr<symbol>> pool;
  for (const char* name : {"d", "b", "a", "b", "c", "A"})
    pool.push_back(std::make_unique<symbol>(name, 1, -1));
  group list;
  borrowed_list borrowed(list);
  std::vector<tree_element*> model;
  // The index -1 stands for a null cursor.
  int cursor = -1;

  // The seed is fixed, so a failing step comes up again with the same operations in every run.
  std::mt19937 random(20240611);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // The child must be in the model, since the search has no end test. It returns the first of
  // several occurrences, which is the link the list operations use.
  auto first_index = [&](tree_element* child) {
    int i = 0;
    while (model[i] != child) ++i;
    return i;
  };
  auto insert_at = [&](int index, tree_element* child) {
    model.insert(model.begin() + index, child);
    // The cursor stays on its link, so its index grows when a child goes in at or before it: with
    // the cursor at 2, an insertion at 2 moves it to 3 and one at 3 leaves it.
    if (cursor >= index) ++cursor;
  };

  for (int step = 0; step < 3000 && !HasFailure(); ++step) {
    int op = pick(10);
    // Operations 3 to 5 need a child already in the list, so an empty list gets an append instead.
    if (model.empty() && op >= 3 && op <= 5) op = 0;
    // At 12 children a removal is forced. As a step adds at most one child, the list does not grow
    // beyond that.
    if (model.size() >= 12) op = 5;
    SCOPED_TRACE("step " + std::to_string(step) + ", operation " + std::to_string(op));
    symbol* x = pool[pick(static_cast<int>(pool.size()))].get();
    // For operations 3 and 4 the symbol is drawn again while it equals the member, because
    // precede() and follow() refuse two equal arguments. The pool holds other objects, so a
    // different one turns up.
    tree_element* member = model.empty() ? nullptr : model[pick(static_cast<int>(model.size()))];
    while ((op == 3 || op == 4) && x == member) x = pool[pick(static_cast<int>(pool.size()))].get();

    switch (op) {
      case 0:
        list.add_child(x);
        model.push_back(x);
        break;
      case 1:
        list.add_child_if_absent(x);
        if (std::find(model.begin(), model.end(), x) == model.end()) model.push_back(x);
        break;
      case 2:
        list.add_child_at_start(x);
        insert_at(0, x);
        break;
      case 3:
        list.precede(x, member);
        insert_at(first_index(member), x);
        break;
      case 4:
        list.follow(member, x);
        // The place is one past the anchor, so a cursor on the anchor itself keeps its index.
        insert_at(first_index(member) + 1, x);
        break;
      case 5: {
        // The index is taken before the removal, while the model still holds the child.
        int index = first_index(member);
        list.extract_child(member);
        model.erase(model.begin() + index);
        // A cursor on the removed link becomes null, one behind it moves up by one place, and one
        // ahead of it is unaffected.
        if (cursor == index) {
          cursor = -1;
        } else if (cursor > index) {
          --cursor;
        }
        break;
      }
      case 6: {
        // From -1 the next index is 0, the first child. With three children and the cursor at 2,
        // index 3 is out of range, so null is expected and the cursor returns to -1.
        tree_element* expected =
            cursor + 1 < static_cast<int>(model.size()) ? model[cursor + 1] : nullptr;
        cursor = expected != nullptr ? cursor + 1 : -1;
        EXPECT_EQ(list.next_child(), expected);
        break;
      }
      case 7:
        list.set_cursor(list.first_link());
        cursor = model.empty() ? -1 : 0;
        break;
      case 8:
        list.set_cursor(list.find_previous_link(nullptr));
        // On an empty list this gives -1, which agrees with the null link that
        // find_previous_link() returns there.
        cursor = static_cast<int>(model.size()) - 1;
        break;
      case 9:
        if (pick(4) != 0) break;
        list.sort_by_name();
        // A stable sort by strcmp() has one possible result even with two symbols named b, so the
        // chain can be compared object by object.
        std::stable_sort(model.begin(), model.end(), [](tree_element* l, tree_element* r) {
          return std::strcmp(static_cast<symbol*>(l)->name(), static_cast<symbol*>(r)->name()) < 0;
        });
        // Both sides are set to no cursor, so the test makes no demand on where the sort leaves
        // it.
        list.set_cursor(nullptr);
        cursor = -1;
        break;
    }
    // The assertions end the test at the first difference, before a wrong chain could be indexed
    // with the model's cursor in the next line.
    ASSERT_EQ(children_of(list), model);
    ASSERT_EQ(list.cursor(), cursor < 0 ? nullptr : links_of(list)[cursor]);
    expect_well_formed(list);
  }
}

TEST_F(TreeSortTest, SortByCdOrdersByDescendingCdKeepingTies) {
  group list;
  std::vector<tree_element*> items;
  for (double cd : {3.0, 5.0, 5.0, 1.0}) {
    items.push_back(new scored_item(cd));
    list.add_child(items.back());
  }
  // The two items with 5.0 come first in the order they were added, then 3.0 and 1.0.
  list.sort_by_cd("");
  EXPECT_EQ(children_of(list),
            (std::vector<tree_element*>{items[1], items[2], items[0], items[3]}));
  expect_well_formed(list);
}

TEST_F(TreeSortTest, SortByCdAcceptsCdsAboveTheBound) {
  group list;
  std::vector<tree_element*> items;
  // The lowest accepted value here lies just 1 above the bound of -1.0E9. Infinity is accepted and
  // goes first, and the two zeros keep their order.
  for (double cd : {-999999999.0, std::numeric_limits<double>::infinity(), 0.0, -1.0, 0.0}) {
    items.push_back(new scored_item(cd));
    list.add_child(items.back());
  }
  list.sort_by_cd("");
  EXPECT_EQ(children_of(list),
            (std::vector<tree_element*>{items[1], items[2], items[4], items[3], items[0]}));
}

TEST_F(TreeSortTest, SortByCdFailsOnACdAtOrBelowTheBound) {
  // The bound itself is refused, so a CD has to be strictly greater. A NaN fails as well, since
  // every ordered comparison with it is false. One bad child among good ones is enough to end the
  // run with the message passed in.
  for (double bad : {-1.0E9, -2.0E9, -std::numeric_limits<double>::infinity(), std::nan("")}) {
    SCOPED_TRACE(bad);
    group list;
    list.add_child(new scored_item(2.0));
    list.add_child(new scored_item(bad));
    list.add_child(new scored_item(7.0));
    EXPECT_EQ(fatal_message_of([&] { list.sort_by_cd("No best child found"); }),
              "No best child found");
  }
}

TEST_F(TreeSortTest, SortByCdTakesOneGroupIdEvenWhenEmpty) {
  group list;
  list.sort_by_cd("");
  EXPECT_EQ(list.first_link(), nullptr);
  EXPECT_EQ(list.child_count(), 0);
  // The list is group 1 and the sort of the empty list used up 2, so 3 is next. The sort of two
  // children below again takes one ID, not one per child.
  EXPECT_EQ(g_model.next_group_id, 3);

  list.add_child(new scored_item(1.0));
  list.add_child(new scored_item(2.0));
  list.sort_by_cd("");
  EXPECT_EQ(g_model.next_group_id, 4);
}

TEST_F(TreeSortTest, SortByNameIsStableInByteOrder) {
  group list;
  symbol* b1 = add_symbol(list, "b");
  symbol* a = add_symbol(list, "a");
  symbol* b2 = add_symbol(list, "b");
  symbol* capital = add_symbol(list, "A");
  list.sort_by_name();
  // The capital A sorts before a, and b1 stays ahead of b2 because equal names keep their order.
  EXPECT_EQ(children_of(list), (std::vector<tree_element*>{capital, a, b1, b2}));
  expect_well_formed(list);

  group bytes;
  // The order is that of unsigned byte values: the underscore lies between the capitals and the
  // small letters, a comes before the longer ab, and the byte e9 comes last instead of counting as
  // negative.
  for (const char* name : {"\xe9", "z", "ab", "a", "B", "_"}) add_symbol(bytes, name);
  bytes.sort_by_name();
  EXPECT_EQ(names_of(bytes), "B _ a ab z \xe9");

  group empty;
  empty.sort_by_name();
  EXPECT_EQ(empty.first_link(), nullptr);
}

TEST_F(TreeSortTest, SortByNameTakesAtMost999Children) {
  // Starting at 1000 gives all names four digits, s1000 to s1999, so byte order and number order
  // agree.
  auto name_of = [](int i) {
    std::string name = "s";
    name += std::to_string(1000 + i);
    return name;
  };
  auto fill = [&](group& list, int n) {
    // The names are added from the highest to the lowest, so the sort has to reverse the whole
    // list.
    for (int i = n - 1; i >= 0; --i) add_symbol(list, name_of(i).c_str());
  };
  group fits;
  fill(fits, 999);
  fits.sort_by_name();
  ASSERT_EQ(fits.child_count(), 999);
  std::vector<tree_element*> sorted = children_of(fits);
  for (int i = 0; i < 999; ++i) {
    ASSERT_EQ(static_cast<symbol*>(sorted[i])->name(), name_of(i));
  }
  EXPECT_EQ(fits.get_int_pos_by_child(sorted[998]), 998);

  group too_many;
  // One child more than the limit is a fatal error; the list is not sorted in part and returned.
  fill(too_many, 1000);
  EXPECT_EQ(fatal_message_of([&] { too_many.sort_by_name(); }), "Array overflow in sort_by_name");
}

TEST_F(TreeSortTest, SortByNameRejectsOtherObjects) {
  group list;
  add_symbol(list, "b");
  // A group has no name to compare, so its presence among the symbols ends the sort with an error
  // rather than being skipped.
  list.add_child(new group);
  add_symbol(list, "a");
  EXPECT_EQ(fatal_message_of([&] { list.sort_by_name(); }), "Invalid object in sort_by_name()");
}

TEST_F(TreeGroupTest, NewGroupsTakeConsecutiveIds) {
  group first;
  group second;
  group third;
  EXPECT_EQ(first.ID, 1);
  // Groups made one after another get consecutive numbers, and the third prints its ID as ID3
  // below.
  EXPECT_EQ(second.ID, 2);
  EXPECT_EQ(third.frequency, 1);
  EXPECT_EQ(third.first_link(), nullptr);
  EXPECT_EQ(third.cursor(), nullptr);
  EXPECT_EQ(third.child_count(), 0);
  third.print_ID();
  EXPECT_EQ(report_.text(), "ID3");
}

TEST_F(TreeGroupTest, CopyClonesTheChildrenInOrder) {
  group source;
  source.frequency = 4;
  symbol* a = add_symbol(source, "a");
  auto* inner = new group;
  inner->frequency = 2;
  add_symbol(*inner, "b");
  source.add_child(inner);
  source.add_child(new scored_item(1.0));  // its clone is null: not copied
  add_symbol(source, "c");
  // The cursor is set to the last link so that the copy can be seen to reset it: copying walks the
  // source and leaves its cursor null.
  source.set_cursor(source.find_previous_link(nullptr));

  group copy(source);
  EXPECT_EQ(source.cursor(), nullptr);
  EXPECT_EQ(source.child_count(), 4);
  EXPECT_EQ(copy.frequency, 4);
  EXPECT_EQ(copy.cursor(), nullptr);
  std::vector<tree_element*> copied = children_of(copy);
  // Three of the four children arrive, because a child whose clone is null is left out and no gap
  // or null link takes its place.
  ASSERT_EQ(copied.size(), 3u);
  EXPECT_NE(copied[0], a);
  EXPECT_STREQ(static_cast<symbol*>(copied[0])->name(), "a");
  auto* inner_copy = dynamic_cast<group*>(copied[1]);
  ASSERT_NE(inner_copy, nullptr);
  EXPECT_NE(inner_copy, inner);
  EXPECT_EQ(inner_copy->frequency, 2);
  EXPECT_EQ(names_of(*inner_copy), "b");
  // The copy is deep: the symbol within the inner group is a new object too, not one shared with
  // the source.
  EXPECT_NE(children_of(*inner_copy)[0], children_of(*inner)[0]);
  EXPECT_STREQ(static_cast<symbol*>(copied[2])->name(), "c");
  expect_well_formed(copy);

  // source 1, inner 2; the copy and its inner group take 3 and 4.
  EXPECT_EQ(copy.ID + inner_copy->ID, 7);
  // The checks leave open which of the two groups took 3 and which took 4.
  EXPECT_NE(copy.ID, inner_copy->ID);
  EXPECT_EQ(g_model.next_group_id, 5);

  std::unique_ptr<tree_element> cloned(source.clone());
  auto* cloned_group = dynamic_cast<group*>(cloned.get());
  ASSERT_NE(cloned_group, nullptr);
  EXPECT_EQ(names_of(*dynamic_cast<group*>(children_of(*cloned_group)[1])), "b");
  // clone() makes an outer and an inner group as well, which use up 5 and 6.
  EXPECT_EQ(g_model.next_group_id, 7);
}

TEST_F(TreeGroupTest, DefaultsOfTheBaseClasses) {
  bits_leaf leaf(0.0);
  EXPECT_EQ(leaf.frequency, 1);
  // The default clone() returns null, and a list that is copied drops such a child, so a class
  // whose objects must survive copying has to override it.
  EXPECT_EQ(leaf.clone(), nullptr);
  EXPECT_FALSE(leaf.is_symbol());
  EXPECT_EQ(leaf.count_symbols(), 0);

  scored_item scored;
  EXPECT_EQ(scored.clone(), nullptr);
  EXPECT_FALSE(scored.is_symbol());
  EXPECT_EQ(scored.NSC, -1.0);
  EXPECT_EQ(scored.EC, -1.0);
  EXPECT_EQ(scored.CR, -1.0);
  EXPECT_EQ(scored.CD, -1.0);
  scored.set_cost(2.5);
  // For a scored object set_cost() stores the value in EC.
  EXPECT_EQ(scored.EC, 2.5);
  EXPECT_EQ(scored.frequency, 1);
  scored.print(print_mode::all_frequencies);
  EXPECT_EQ(report_.text(), "");
}

}  // namespace
