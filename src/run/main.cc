// Entry point: novric CORPUS PARAMETERS REPORT LATEX PLOT.
#include <csignal>

#include "run/driver.h"

int main(int argc, char** argv) {
  // An output whose reader has gone away fails its write with a message,
  // as a full disk does, instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  return novric_main(argc, argv);
}
