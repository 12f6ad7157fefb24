// The new-handler of the tools: memory that runs out ends the program at
// once with its message on standard error and status 1, since a bad_alloc
// thrown then may find no memory left for itself (and one thrown in a
// worker thread would abort the process).
#ifndef NOVRIC_COMMON_OUT_OF_MEMORY_H_
#define NOVRIC_COMMON_OUT_OF_MEMORY_H_

#include <unistd.h>

#include <cstring>

// Writes Message (a whole line) with one write, which allocates nothing,
// and ends the process with status 1. For std::set_new_handler().
template <const char* Message>
[[noreturn]] void exit_out_of_memory() {
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, Message, std::strlen(Message));
  _exit(1);
}

#endif  // NOVRIC_COMMON_OUT_OF_MEMORY_H_
