// The run's warnings on standard error. Every warning line goes through
// warn() or warn_line(), which write it to standard error and keep it in
// g_run.warnings, so that the result file lists the warnings the run gave,
// word for word.
#ifndef NOVRIC_BASE_WARNINGS_H_
#define NOVRIC_BASE_WARNINGS_H_

#include <string>

// Writes the warning of format and its arguments, which ends with its line
// end, to standard error, and keeps its text without the line end.
void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes line and a line end to standard error, and keeps line.
void warn_line(const std::string& line);

#endif  // NOVRIC_BASE_WARNINGS_H_
