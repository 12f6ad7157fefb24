// Shared set-up of the fuzz targets: each input runs with a fresh run state,
// the report written to a memory stream, and ends like a run ends.
#ifndef NOVRIC_FUZZ_FUZZ_SUPPORT_H_
#define NOVRIC_FUZZ_FUZZ_SUPPORT_H_

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "base/run_end.h"
#include "base/run_state.h"
#include "run/driver.h"

// Runs body with in as the given file of the run and the report in memory;
// a fatal error ends it as it would end a run.
inline void run_fuzz_input(const unsigned char* data, std::size_t size, FILE* run_state::*file,
                           const std::function<void()>& body) {
  release_run();
  char* report = nullptr;
  std::size_t report_size = 0;
  g_run.report_file = open_memstream(&report, &report_size);
  // fmemopen rejects an empty buffer; an empty input reads as an empty file.
  static const unsigned char kEmpty[1] = {0};
  g_run.*file = size > 0 ? fmemopen(const_cast<unsigned char*>(data), size, "r")
                         : fmemopen(const_cast<unsigned char*>(kEmpty), 1, "r");
  if (size == 0 && g_run.*file != nullptr) std::fgetc(g_run.*file);
  try {
    body();
  } catch (const run_end&) {
  }
  release_run();
  std::free(report);
}

#endif  // NOVRIC_FUZZ_FUZZ_SUPPORT_H_
