// The data model's shared counters: the ID counters of groups, sequences,
// hit nodes, classes and code symbols, the column count of the line-wrapping
// writer, and the numbers of the symbol names.
#ifndef NOVRIC_MODEL_MODEL_STATE_H_
#define NOVRIC_MODEL_MODEL_STATE_H_

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class class_object;
struct child_link;

// What the list of classes held when it was last read: the first class of
// each name and the numbers of the names. Classes appended since are read
// on from the last link read; any other change of the list (or another
// list) makes it read the list anew.
struct class_index {
  int list_ID = -1;
  unsigned reshape_version = 0;
  child_link* last_read = nullptr;  // null: nothing read yet
  std::unordered_map<std::string, class_object*> by_name;
  std::unordered_set<long> name_numbers;
};

struct model_state {
  // Each new object (copies included) takes the current value as its ID,
  // then the counter goes up by 1.
  int next_group_id = 1;
  int next_sequence_id = 1;
  int next_hit_node_id = 1;
  // Every class made takes the current value as its number.
  int next_class_number = 1;
  // The number of the latest context code symbol made; 0 before the first.
  int ccs_counter = 0;
  // Characters written on the current line by write_wrapped().
  int column_count = 0;
  // A number for each distinct symbol name met, so that names are compared
  // as numbers (see intern_name()).
  std::unordered_map<std::string, int> name_numbers;
  // The index of g_objects.classes.
  class_index classes;
};

extern model_state g_model;

// The number of name: the same for equal names, different for different
// ones, for as long as the state is not reset.
int intern_name(const std::string& name);

// The names met so far, each at its number; the pointers hold while the
// state is not reset.
std::vector<const char*> interned_names();

// Returns the counters to their start values.
void reset_model_state();

#endif  // NOVRIC_MODEL_MODEL_STATE_H_
