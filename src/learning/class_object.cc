/*
 * Numbers each class from a shared counter and, on destruction, unlinks its patterns and
 * alignments without destroying them.
 */
#include "learning/class_object.h"

#include "learning/learning_state.h"

class_object::class_object(const char* name)
    : number(g_learning.next_class_number++),
      name(name),
      patterns(std::make_unique<group>()),
      alignments(std::make_unique<group>()) {}

class_object::~class_object() {
  patterns->unlink_all_children();
  alignments->unlink_all_children();
}
