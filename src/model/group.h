// group: an ordered set of objects with an ID. New, Old, the corpus root and
// every working list of the system are groups.
#ifndef NOVRIC_MODEL_GROUP_H_
#define NOVRIC_MODEL_GROUP_H_

#include "model/tree_object.h"

class group : public tree_object {
 public:
  // Frequency 1, no children, the next group ID.
  group();
  // A deep copy of source's children and frequency, with the next group ID.
  group(group& source);

  tree_element* clone() override;
  // The square-bracket form: "[", each child followed by a blank, "]", then
  // "*frequency" in the modes group_frequencies and all_frequencies when
  // the frequency is not 1.
  void print(print_mode mode) override;
  // Writes "ID" and the ID to the report file.
  void print_ID() override;

  // For each symbol of each pattern of the group, adds the pattern's
  // frequency to the frequency of the alphabet's first symbol type of that
  // name. A symbol without a type, or a count past the int range, is fatal.
  void compile_frequencies(group& alphabet);
};

// A group that only refers to objects owned elsewhere: destroying it unlinks
// its members and leaves them alone.
class reference_group : public group {
 public:
  reference_group() = default;
  reference_group(const reference_group&) = delete;
  ~reference_group() override { unlink_all_children(); }
};

#endif  // NOVRIC_MODEL_GROUP_H_
