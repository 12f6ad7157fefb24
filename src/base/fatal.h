// The run services every subsystem uses: ending the run on a failed check,
// the normal end, and the capacity check of fixed work tables.
#ifndef NOVRIC_BASE_FATAL_H_
#define NOVRIC_BASE_FATAL_H_

#include <string>

#include "base/run_end.h"

// Writes the message and "\n\n" to the report file (to standard error while
// the report is not open yet, or once it has failed to write) and ends the
// run with exit status 1. explanation, when given, is the line in the user's
// terms that standard error shows after the message: what was exceeded or
// wrong, the number, the word or the line, and what to do. Without it the
// entry point takes the message's line from its table of explanations.
[[noreturn]] void fatal_error(const std::string& message, const std::string& explanation = "");

// Ends the run with the given exit status. The entry point releases the
// global objects and closes the files.
[[noreturn]] void end_run(int code);

// Adds 1 to counter; when the new value reaches limit, fails with message.
// A table guarded this way holds at most limit - 1 entries.
void check_capacity(int& counter, int limit, const std::string& message);

#endif  // NOVRIC_BASE_FATAL_H_
