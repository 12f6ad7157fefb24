// Fuzzes a whole run: the reader, costs, classes, the search with its
// drawings, learning, the re-parse, grammars and probabilities. An input is
// a corpus text followed by the parameters: when it holds the byte 0x01,
// what follows the last 0x01 picks, one byte a keyword in turn, the value of
// every numeric parameter and switch from values a user can give (extremes
// included). Without it, parameters that let the search and learning work
// are used. The byte after the keywords' bytes picks the mode: with its low
// bit set (0x03, say: 0x01 would begin the choices again) the run has
// --no-limits, and the fixed tables grow instead of ending it; a keyword's
// byte then also chooses from the values only the option admits (KEEP_ROWS
// above 200). An input without that byte runs with the tables at their
// sizes, as every input did before the option.
//
// A run that a fuzzed input ends with a message the program calls an
// internal error (one no corpus or parameters file should reach) aborts
// the target, so that the fuzzer keeps the input that reached it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_end.h"
#include "base/table_limits.h"
#include "run/driver.h"
#include "run/fatal_explanations.h"

namespace {

std::string write_temporary(std::string_view text) {
  char name[] = "/tmp/novric-fuzz-XXXXXX";
  int fd = mkstemp(name);
  if (fd < 0) std::abort();
  FILE* f = fdopen(fd, "w");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  return name;
}

// One keyword and the values its byte chooses from, and the values it
// chooses from as well under --no-limits.
struct fuzzed_parameter {
  const char* keyword;
  std::vector<const char*> values;
  std::vector<const char*> lifted_values = {};
};

const std::vector<fuzzed_parameter>& fuzzed_parameters() {
  static const std::vector<fuzzed_parameter> table = {
      {"ALIGNMENT_FORMAT", {"H", "V"}},
      {"USE_ABBREVIATIONS", {"OFF", "LETTERS", "DIGITS"}},
      {"HIT_STRUCTURE_ROWS", {"200", "7", "2", "1", "0", "-5", "40", "1000000", "2147483647"}},
      {"WINDOW_SIZE", {"30", "2", "1", "5", "100", "2147483647"}},
      {"FAIL_SCORE", {"0", "-1000", "10", "1000000", "-2147483648", "2147483647"}},
      {"COST_FACTOR", {"10", "1", "0", "0.5", "100", "-1", "1e300", "1e-300"}},
      {"KEEP_ROWS", {"4", "1", "0", "2", "20", "200", "-1"}, {"201", "1000"}},
      {"DRIVING_KEEP_ROWS", {"3", "1", "0", "10", "200", "-1", "2147483647"}},
      {"FULL_ALIGNMENT_LIMIT", {"3", "0", "1", "20", "-1", "2147483647"}},
      {"GRAMMAR_LIMIT", {"4", "1", "0", "20", "-1", "2147483647"}},
      {"EXTRACTION_LIMIT", {"1", "4", "0", "10", "-1", "2147483647"}},
      {"MAX_NEW_GAP", {"20", "0", "1", "-1", "2147483647"}},
      {"MAX_OLD_GAP", {"20", "0", "1", "-1", "2147483647"}},
      {"MAX_DRIVING_GAP", {"20", "0", "1", "-1", "2147483647"}},
      {"MAX_TARGET_GAP", {"20", "0", "1", "-1", "2147483647"}},
      {"MAX_UNSUPPORTED_CYCLES", {"2", "0", "1", "5", "-1", "2147483647"}},
      {"MAX_ALIGNMENTS_IN_ONE_CYCLE", {"30", "0", "1", "300", "-1", "2147483647"}},
      {"ORIENTATION", {"LANDSCAPE", "PORTRAIT"}},
      {"WRITE_AL_CHARS_LENGTH", {"400", "0", "1", "10", "-1", "100000"}},
      {"WRITE_SECTION_CHARS_LENGTH", {"60", "0", "1", "10", "-1", "2147483647"}},
      {"MAXIMUM_LEARNING_COUNT", {"0", "1", "5", "-1", "2147483647"}},
      {"PROBABILITIES", {"OFF", "ON"}},
      {"VERBOSE", {"OFF", "ON"}},
      {"SHOW_ALL_PARSING_ALIGNMENTS", {"OFF", "ON"}},
      {"SHOW_H_STRUCTURE", {"OFF", "ON"}},
      {"SHOW_AL_STRUCTURE", {"OFF", "ON"}},
      {"SHOW_UNSELECTED_ALIGNMENTS", {"OFF", "ON"}},
  };
  return table;
}

// True when the byte after the keywords' bytes asks for --no-limits.
bool lifted_mode(std::string_view choices) {
  const std::size_t at = fuzzed_parameters().size();
  return at < choices.size() && (static_cast<unsigned char>(choices[at]) & 1) != 0;
}

// The parameters file for the given choice bytes; a missing byte takes a
// keyword's first value.
std::string fuzzed_parameters_file(std::string_view choices, bool lifted) {
  std::string text = "PARAMETERS\n";
  const auto& table = fuzzed_parameters();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto& p = table[i];
    std::vector<const char*> values = p.values;
    if (lifted) values.insert(values.end(), p.lifted_values.begin(), p.lifted_values.end());
    const unsigned choice = i < choices.size() ? static_cast<unsigned char>(choices[i]) : 0;
    text += std::string(p.keyword) + " " + values[choice % values.size()] + "\n";
  }
  return text + "END_PARAMETERS\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string_view corpus = input;
  std::string_view choices;
  const std::size_t mark = input.rfind('\x01');
  if (mark != std::string_view::npos) {
    corpus = input.substr(0, mark);
    choices = input.substr(mark + 1);
  }
  const std::string corpus_name = write_temporary(corpus);
  const bool lifted = lifted_mode(choices);
  const std::string params_name = write_temporary(fuzzed_parameters_file(choices, lifted));
  loaded_corpus loaded;
  try {
    run_driver({corpus_name.c_str(), params_name.c_str(), "/dev/null", "/dev/null", "/dev/null"},
               table_limits(lifted), loaded);
  } catch (const run_end& end) {
    if (end.is_fatal() && end.explanation().empty() &&
        explain_fatal(end.message()) == kInternalAnomaly) {
      std::fprintf(stderr, "internal error reached by this input: %s\n", end.message().c_str());
      std::abort();
    }
  }
  release_run();
  unlink(corpus_name.c_str());
  unlink(params_name.c_str());
  return 0;
}
