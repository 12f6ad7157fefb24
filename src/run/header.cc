/*
 * Writes the opening text of the report through report(): the banner with its title, and the local
 * time, formatted into a buffer and then printed.
 */
#include "run/header.h"

#include <cstdio>

#include "base/run_state.h"

namespace {

constexpr const char* kVersion = "9.2";
constexpr const char* kProgram = "NOVRIC";

}  // namespace

void write_banner() {
  FILE* out = report();
  std::fprintf(out, "%s version %s%s", kProgram, kVersion,
               ": grammar learning by information compression.\n"
               "This program is free software under the MIT licence (the file LICENSE\n"
               "of its sources), offered without warranty of any kind. You may use, copy,\n"
               "change and share it, provided that its copyright and licence notice stay.\n"
               "It reads a corpus file and a parameters file and writes its results\n"
               "to the report file and the plot file named on the command line.\n\n");
  std::fprintf(out, "%s%s%s%s%s", "RESULTS FROM ", kProgram, ", VERSION ", kVersion, "\n\n");
}

void format_time_line(std::time_t when, char* buffer, std::size_t size) {
  std::tm local{};
  localtime_r(&when, &local);
  // strftime returns 0 when the text does not fit and leaves the contents unspecified, so an empty
  // string is stored instead.
  if (std::strftime(buffer, size, "Time: %I:%M, %A, %B %d, 20%y", &local) == 0 && size > 0)
    buffer[0] = '\0';
}

void print_time() {
  // localtime_r need not read the TZ setting itself, so it is loaded first.
  tzset();
  char line[80];
  format_time_line(std::time(nullptr), line, sizeof line);
  std::fprintf(report(), "%s\n\n", line);
}
