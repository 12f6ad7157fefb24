// The root of the object model. tree_element gives every object a frequency
// and the common virtual interface; tree_object adds an ordered list of
// children held in child_link records, a walking cursor, a child count and an
// ID. A tree_object owns its children: destroying it destroys them. Lists
// that only refer to objects owned elsewhere are emptied with
// unlink_all_children() first.
#ifndef NOVRIC_MODEL_TREE_OBJECT_H_
#define NOVRIC_MODEL_TREE_OBJECT_H_

#include <type_traits>
#include <utility>
#include <vector>

#include "base/table_limits.h"
#include "model/print_mode.h"

class group;
class symbol;
class tree_object;
struct alphabet_table;

class tree_element {
 public:
  tree_element() = default;
  tree_element(const tree_element&) = default;
  tree_element& operator=(const tree_element&) = delete;
  // Destroying an object destroys what it owns.
  virtual ~tree_element() = default;

  // A new copy of the object, or null for classes that cannot be copied.
  virtual tree_element* clone() { return nullptr; }
  // True only for symbols.
  virtual bool is_symbol() const { return false; }
  // The number of symbols in the object (a symbol counts 1).
  virtual int count_symbols() { return 0; }
  // The information of the object in bits (a symbol gives its bit cost).
  virtual double size_in_bits() { return 0.0; }
  // Adds the object's symbol types to the alphabet.
  virtual void collect_symbol_types(alphabet_table& /*alphabet*/) {}
  // Writes the object to the report file in the given print mode.
  virtual void print(print_mode /*mode*/) {}
  // Sets the object's cost (a symbol's bit cost, a scored object's EC).
  virtual void set_cost(double /*value*/) {}

  // Set to 1 on creation; copied by every copy.
  int frequency = 1;
};

// One child in a list. Links are stable while other children come and go;
// a link is released when its child is removed or its list destroyed.
struct child_link {
  tree_element* child = nullptr;
  tree_object* parent = nullptr;
  child_link* next = nullptr;

 private:
  friend class tree_object;
  child_link* prev_ = nullptr;
  int position_ = -1;
};

// The child of link seen as a T; a static cast, so the caller must know the
// child's class.
template <typename T>
T* child_as(const child_link* link) {
  return static_cast<T*>(link->child);
}

// A walk along a chain of links from a given link to the end. The iterator
// reads a link's next only when it steps, after the body of a range-for has
// run on that link, as a hand-written `link = link->next` loop does: a body
// may append children or remove others than the current one; one that
// removes the current child must leave the walk at once.
template <typename T>
class child_walk {
 public:
  class iterator {
   public:
    explicit iterator(child_link* link) : link_(link) {}
    // The current value: the link itself, or its child cast to T.
    T* operator*() const {
      if constexpr (std::is_same_v<T, child_link>) {
        return link_;
      } else {
        return static_cast<T*>(link_->child);
      }
    }
    iterator& operator++() {
      link_ = link_->next;
      return *this;
    }
    bool operator==(const iterator& other) const { return link_ == other.link_; }
    bool operator!=(const iterator& other) const { return link_ != other.link_; }
    // The link the iterator stands on.
    child_link* link() const { return link_; }

   private:
    child_link* link_;
  };

  // The walk from first (none when first is null) to the end of its list.
  explicit child_walk(child_link* first) : first_(first) {}
  iterator begin() const { return iterator(first_); }
  iterator end() const { return iterator(nullptr); }

 private:
  child_link* first_;
};

// The children of a list from a given link on, cast to T.
template <typename T = tree_element>
using child_range = child_walk<T>;
// The links of a list from a given link on.
using link_range = child_walk<child_link>;

class tree_object : public tree_element {
 public:
  tree_object() = default;
  // Copies the frequency and appends a clone of each child of source in
  // order (children whose clone is null are skipped). Resets source's cursor.
  tree_object(tree_object& source);
  ~tree_object() override;

  int count_symbols() override;
  double size_in_bits() override;
  void collect_symbol_types(alphabet_table& alphabet) override;
  // Writes the object's ID in its class's form to the report file.
  virtual void print_ID() = 0;

  // Insertion. Each allocates one link.
  // Appends child at the end; a null child is ignored.
  void add_child(tree_element* child);
  // Appends child unless it is already in the list; a null child is ignored.
  void add_child_if_absent(tree_element* child);
  // Inserts child before the first child.
  void add_child_at_start(tree_element* child);
  // Inserts child1 immediately before child2, which must be in the list.
  void precede(tree_element* child1, tree_element* child2);
  // Inserts child2 immediately after child1, which must be in the list.
  void follow(tree_element* child1, tree_element* child2);

  // Removal.
  // Removes the first link that holds child (not the child itself). A cursor
  // that stood on that link goes back before the first child.
  void extract_child(tree_element* child);
  // Removes every link, leaving the children alone.
  void unlink_all_children();
  // Destroys every child and link, in list order.
  void destroy_children();

  // Walking with the object's cursor: a null cursor means the next step
  // starts at the first child.
  // Moves the cursor one link on; at the end returns null and clears it.
  tree_element* next_child();
  // The same step with a caller-held link variable in place of the cursor.
  tree_element* next_child_from(child_link*& link);
  // The link before link (null for the first); with null, the last link.
  // The link must belong to this list.
  child_link* find_previous_link(child_link* link);

  // Positions and links. Positions are 0-based.
  // The position of child in the list.
  int get_int_pos_by_child(tree_element* child);
  // The position of link, which must be a link of this list: for a child
  // that stands once in the list, get_int_pos_by_child() of its child,
  // without searching for it.
  int position_of_link(const child_link* link);
  // The first link that holds child.
  child_link* get_el_pos_by_child(tree_element* child);
  // The first symbol child whose name equals s's name, or null; the cursor
  // is left where it is.
  symbol* find_child_by_name(const symbol* s) const;

  // Sorting.
  // Orders scored children by CD, highest first; equal CDs keep their order.
  // A child that is not scored, or whose CD is not above -1e9, fails the run
  // with failure before anything moves. Takes a group ID, even for an empty
  // list.
  void sort_by_cd(const char* failure);
  // Orders the children, all tree objects, by ascending ID; equal IDs keep
  // their order. Takes a group ID, even for an empty list. An ID of
  // 1000000000 or more fails the run.
  void sort_by_id();
  // Orders symbol children by name, ascending bytewise; equal names keep
  // their order. More children than the sorted_names table holds are
  // fatal, unless the limits are lifted.
  void sort_by_name(const table_limits& limits = table_limits());

  // The number of children, the first link (null when empty), and the
  // cursor, which set_cursor() moves to any link of the list or to null.
  int child_count() const { return count_; }
  child_link* first_link() const { return first_; }
  // The children in order, each cast to T (statically: every child must be
  // a T), and the links in order.
  template <typename T = tree_element>
  child_range<T> children() const {
    return child_range<T>(first_);
  }
  link_range links() const { return link_range(first_); }
  child_link* cursor() const { return cursor_; }
  void set_cursor(child_link* link) { cursor_ = link; }

  // A number that changes with every insertion and removal of a child, so
  // that what was read of the list can be known to be still true.
  unsigned list_version() const { return version_; }
  // A number that changes with every change of the list other than
  // appending a child at its end: while it stays, the list is what it was
  // with children appended.
  unsigned reshape_version() const { return reshape_version_; }

  // The object's identifier, drawn by the concrete class's constructor.
  int ID = 0;

 private:
  child_link* new_link(tree_element* child);
  // Links link into the chain before next (at the end when next is null).
  void insert_before(child_link* link, child_link* next);
  void unlink(child_link* link);
  child_link* find_link(tree_element* child) const;
  // Replaces the links by new ones for the children in the given order.
  template <typename Key>
  void relink(const std::vector<std::pair<Key, tree_element*>>& order);
  // Brings every link's stored position up to date.
  void renumber();

  child_link* first_ = nullptr;
  child_link* last_ = nullptr;
  child_link* cursor_ = nullptr;
  int count_ = 0;
  unsigned version_ = 0;
  unsigned reshape_version_ = 0;
  // Positions past an insertion or removal before the end are renumbered
  // only when next asked for.
  bool positions_stale_ = false;
};

#endif  // NOVRIC_MODEL_TREE_OBJECT_H_
