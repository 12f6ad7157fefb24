// The one-word command lines every small tool answers before it reads its
// options: -h or --help, and --version.
#ifndef NOVRIC_COMMON_HELP_OR_VERSION_H_
#define NOVRIC_COMMON_HELP_OR_VERSION_H_

#include <cstdio>
#include <cstring>

// For "-h" or "--help" as the whole command line, writes usage to standard
// output; for "--version", "PROGRAM VERSION" and a line end. Answers the
// exit status then (1 when standard output could not be written), and -1
// for any other command line.
inline int help_or_version(int argc, char** argv, const char* usage, const char* program,
                           const char* version) {
  if (argc != 2) return -1;
  if (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0) {
    std::fputs(usage, stdout);
  } else if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s %s\n", program, version);
  } else {
    return -1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

#endif  // NOVRIC_COMMON_HELP_OR_VERSION_H_
