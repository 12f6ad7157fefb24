// Fuzzes the parameters file and the echo of its values.
#include "fuzz_support.h"
#include "input/parameters.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  run_fuzz_input(data, size, &run_state::parameters_file, [] {
    const parameter_values values = read_parameters(g_run.parameters_file);
    check_run_bounds(values);
    echo_parameters(values);
  });
  return 0;
}
