// class_object: a set of patterns that can stand in the same place. Every
// pattern of a class carries the class's context code symbol right after
// its opening bracket; the class is named after that symbol.
#ifndef NOVRIC_MODEL_CLASS_OBJECT_H_
#define NOVRIC_MODEL_CLASS_OBJECT_H_

#include <memory>
#include <string>

#include "model/group.h"

class class_object : public tree_element {
 public:
  // Frequency 1, a copy of name, the next class number, and new empty
  // groups of patterns and of alignments, made in that order.
  explicit class_object(const char* name);
  class_object(const class_object&) = delete;
  ~class_object() override = default;

  int number = 0;
  const std::string name;
  // The name read as a number from its second character on, as strtol reads
  // it (values beyond the range of long are clamped); 0 for a name of fewer
  // than two characters. Code symbols are numbered so as not to meet it.
  const long name_number;
  // The patterns (depth 1) and the alignments filed in the class, in the
  // order of filing, each once; references only.
  std::unique_ptr<reference_group> patterns;
  std::unique_ptr<reference_group> alignments;
};

#endif  // NOVRIC_MODEL_CLASS_OBJECT_H_
