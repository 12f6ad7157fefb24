/*
 * Constructs a class from its name, taking the next number from the shared model counter.
 */
#include "model/class_object.h"

#include <cerrno>
#include <cstdlib>

#include "model/model_state.h"

namespace {

long name_number_of(const std::string& name) {
  if (name.size() < 2) return 0;
  errno = 0;
  return std::strtol(name.c_str() + 1, nullptr, 10);
}

}  // namespace

// name_number reads this->name, so name must stay declared before it; "%12" gives 12.
class_object::class_object(const char* name)
    : number(g_model.next_class_number++),
      name(name),
      name_number(name_number_of(this->name)),
      patterns(std::make_unique<reference_group>()),
      alignments(std::make_unique<reference_group>()) {}
