// The report's header: banner, title and time line.
#ifndef NOVRIC_RUN_HEADER_H_
#define NOVRIC_RUN_HEADER_H_

#include <cstddef>
#include <ctime>

// Writes the banner with its notice and the title line to the report file.
void write_banner();

// Formats the time line ("Time: 02:07, Wednesday, March 05, 2031") for the
// given calendar time in local time into buffer, without a line end.
void format_time_line(std::time_t when, char* buffer, std::size_t size);

// Writes the time line of the current local time and "\n\n" to the report.
void print_time();

#endif  // NOVRIC_RUN_HEADER_H_
