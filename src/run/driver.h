// The run's one straight path: open the files, write the header, read the
// parameters and echo them, then hand over to the later stages.
#ifndef NOVRIC_RUN_DRIVER_H_
#define NOVRIC_RUN_DRIVER_H_

// The five file names of the command line, in their order.
struct run_files {
  const char* corpus;
  const char* parameters;
  const char* report;
  const char* latex;
  const char* plot;
};

// Runs the program on the named files. It never returns normally: the run
// ends by throwing run_end, with code 0 after a complete run.
[[noreturn]] void run_driver(const run_files& files);

// Releases everything the run still holds and closes its files, so that the
// process can end; safe to call after a failure at any point.
void release_run();

// The whole program behind main(): the usage check, the driver and the end
// of the run. Returns the exit status.
int novric_main(int argc, char** argv);

#endif  // NOVRIC_RUN_DRIVER_H_
