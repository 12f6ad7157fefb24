// The run's one straight path: open the files, write the header, read the
// parameters and echo them, then hand over to the later stages.
#ifndef NOVRIC_RUN_DRIVER_H_
#define NOVRIC_RUN_DRIVER_H_

#include "base/table_limits.h"

// The five file names of the command line, in their order.
struct run_files {
  const char* corpus;
  const char* parameters;
  const char* report;
  const char* latex;
  const char* plot;
};

// Runs the program on the named files, with the fixed tables at their
// specified sizes or lifted (--no-limits). It never returns normally: the
// run ends by throwing run_end, with code 0 after a complete run.
[[noreturn]] void run_driver(const run_files& files, const table_limits& limits);

// Releases everything the run still holds and closes its files, so that the
// process can end; safe to call after a failure at any point.
void release_run();

// The whole program behind main(): the options and the usage check, the
// driver and the end of the run. Returns the exit status. The one option,
// --no-limits before the five names, lifts the fixed tables; any other
// first word that begins with "--" is an unknown option.
int novric_main(int argc, char** argv);

#endif  // NOVRIC_RUN_DRIVER_H_
