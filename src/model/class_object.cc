#include "model/class_object.h"

#include "model/model_state.h"

class_object::class_object(const char* name)
    : number(g_model.next_class_number++),
      name(name),
      patterns(std::make_unique<group>()),
      alignments(std::make_unique<group>()) {}

class_object::~class_object() {
  patterns->unlink_all_children();
  alignments->unlink_all_children();
}
