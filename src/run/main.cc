// Entry point: novric CORPUS PARAMETERS REPORT LATEX PLOT.
#include <csignal>

#include "base/interruption.h"
#include "run/driver.h"

int main(int argc, char** argv) {
  // An output whose reader has gone away fails its write with a message,
  // as a full disk does, instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  // Ctrl-C and SIGTERM end the run at its next safe point, with whole
  // files.
  install_interrupt_handlers();
  return novric_main(argc, argv);
}
