#include "model/classes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/run_state.h"
#include "common/report_headings.h"
#include "model/class_object.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/model_state.h"
#include "model/printing.h"
#include "model/sequence.h"
#include "model/symbol.h"

// Used in this file only.

// Orders the classes by name: bytes compared unsigned, a name before the
// longer names it begins, equal names in their order. Takes a group ID.
static void sort_classes();

// Writes "Class ID", the class's number, and each of its patterns on a line.
static void print_class(class_object* c);

namespace {

void assign_all_to_classes(group* patterns) {
  for (sequence* p : patterns->children<sequence>()) assign_to_classes(p);
}

}  // namespace

void assign_to_classes(sequence* x) {
  child_link* link = x->first_link();
  if (link == nullptr || child_as<symbol>(link)->type != symbol_type::LB) return;
  // Stops at the first symbol that is not CCS: after the bracket, CCS A, CCS B, another type, CCS
  // C files x under A and B, not C.
  for (link = link->next; link != nullptr && child_as<symbol>(link)->type == symbol_type::CCS;
       link = link->next) {
    const char* name = child_as<symbol>(link)->name();
    class_object* c = find_class(name);
    if (c == nullptr) {
      c = new class_object(name);
      g_objects.classes->add_child(c);
    }
    (x->sequence_depth == 1 ? c->patterns : c->alignments)->add_child_if_absent(x);
  }
}

void unfile_alignment(sequence* x) {
  for (class_object* c : g_objects.classes->children<class_object>()) {
    group* filed = c->alignments.get();
    // Leaves the inner loop right after the extraction, since the link being walked is gone; the
    // outer loop goes on because x may be filed in several classes.
    for (tree_element* f : filed->children()) {
      if (f == x) {
        filed->extract_child(x);
        break;
      }
    }
  }
}

void set_up_classes() {
  assign_all_to_classes(g_objects.New);
  assign_all_to_classes(g_objects.Old);
  if (g_objects.classes->first_link() == nullptr)
    std::fprintf(report(), "%s%s", heading::kNoClasses, "\n\n");
  else
    sort_and_list_classes();
}

void sort_and_list_classes() {
  sort_classes();
  std::fprintf(report(), "%s\n\n", heading::kClasses);
  for (class_object* c : g_objects.classes->children<class_object>()) print_class(c);
}

void sort_classes() {
  group* classes = g_objects.classes;
  // The classes pass through a temporary group, which takes a group ID.
  group unsorted;
  (void)unsorted;
  // Taking the first class of smallest name, again and again, is a stable
  // sort by name; strcmp compares the bytes unsigned.
  std::vector<class_object*> order;
  order.reserve(classes->child_count());
  for (class_object* c : classes->children<class_object>()) order.push_back(c);
  std::stable_sort(order.begin(), order.end(), [](const class_object* a, const class_object* b) {
    return std::strcmp(a->name.c_str(), b->name.c_str()) < 0;
  });
  classes->unlink_all_children();
  for (class_object* c : order) classes->add_child(c);
}

void print_class(class_object* c) {
  std::fprintf(report(), "%s%d%s", "Class ID", c->number, ":\n\n");
  for (tree_element* item : c->patterns->children())
    print_pattern_line(item, print_mode::no_frequencies);
}

namespace {

// The index of g_objects.classes, up to date.
const class_index& indexed_classes() {
  class_index& index = g_model.classes;
  group* classes = g_objects.classes;
  // A different list or a changed reshape version makes last_read and the stored pointers
  // unreliable, so the index starts again from nothing.
  if (index.list_ID != classes->ID || index.reshape_version != classes->reshape_version()) {
    index = class_index();
    index.list_ID = classes->ID;
    index.reshape_version = classes->reshape_version();
  }
  // Resumes after the last link read: with three classes indexed and a fourth appended, only the
  // fourth is read.
  child_link* start = index.last_read == nullptr ? classes->first_link() : index.last_read->next;
  for (child_link* link : link_range(start)) {
    class_object* c = child_as<class_object>(link);
    // try_emplace keeps the earlier class when two share a name.
    index.by_name.try_emplace(c->name, c);
    index.name_numbers.insert(c->name_number);
    index.last_read = link;
  }
  return index;
}

}  // namespace

class_object* find_class(const char* name) {
  const class_index& index = indexed_classes();
  auto found = index.by_name.find(name);
  return found == index.by_name.end() ? nullptr : found->second;
}

bool class_number_taken(long number) { return indexed_classes().name_numbers.count(number) > 0; }

// Looks only at the first code symbol, and creates nothing: null also means that no class of that
// name exists yet.
class_object* class_reference_of(sequence* x) {
  child_link* first = x->first_link();
  if (first == nullptr || first->next == nullptr) return nullptr;
  if (child_as<symbol>(first)->type != symbol_type::LB ||
      child_as<symbol>(first->next)->type != symbol_type::CCS)
    return nullptr;
  return find_class(child_as<symbol>(first->next)->name());
}
