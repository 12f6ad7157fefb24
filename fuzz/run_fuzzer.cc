// Fuzzes a whole run on a corpus file: the reader, costs, classes, the
// search with its drawings, learning, the re-parse, grammars and
// probabilities, with parameters that let the search work. The first byte
// picks the drawing format and a few limits.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "run/driver.h"
#include "run/run_end.h"

namespace {

std::string write_temporary(const std::string& text) {
  char name[] = "/tmp/novric-fuzz-XXXXXX";
  int fd = mkstemp(name);
  if (fd < 0) std::abort();
  FILE* f = fdopen(fd, "w");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned choice = data[0];
  std::string params = "PARAMETERS\n";
  params += (choice & 1) ? "ALIGNMENT_FORMAT V\n" : "ALIGNMENT_FORMAT H\n";
  params += (choice & 2) ? "HIT_STRUCTURE_ROWS 7\n" : "HIT_STRUCTURE_ROWS 200\n";
  params += (choice & 4) ? "WINDOW_SIZE 2\n" : "WINDOW_SIZE 30\n";
  params += (choice & 8) ? "USE_ABBREVIATIONS LETTERS\n" : "";
  params += (choice & 16) ? "VERBOSE ON SHOW_ALL_PARSING_ALIGNMENTS ON\n" : "";
  params += (choice & 32) ? "SHOW_H_STRUCTURE ON SHOW_AL_STRUCTURE ON\n" : "";
  params += (choice & 64) ? "EXTRACTION_LIMIT 4\n" : "EXTRACTION_LIMIT 1\n";
  params += (choice & 128) ? "PROBABILITIES ON GRAMMAR_LIMIT 1\n"
                           : "FULL_ALIGNMENT_LIMIT 3 GRAMMAR_LIMIT 4\n";
  params +=
      "COST_FACTOR 10 FAIL_SCORE 0 KEEP_ROWS 4 DRIVING_KEEP_ROWS 3\n"
      "MAX_NEW_GAP 20 MAX_DRIVING_GAP 20 MAX_TARGET_GAP 20\n"
      "MAX_UNSUPPORTED_CYCLES 2 MAX_ALIGNMENTS_IN_ONE_CYCLE 30\n"
      "WRITE_AL_CHARS_LENGTH 400 WRITE_SECTION_CHARS_LENGTH 60\n"
      "END_PARAMETERS\n";
  const std::string corpus_name =
      write_temporary(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  const std::string params_name = write_temporary(params);
  try {
    run_driver({corpus_name.c_str(), params_name.c_str(), "/dev/null", "/dev/null", "/dev/null"});
  } catch (const run_end&) {
  }
  release_run();
  unlink(corpus_name.c_str());
  unlink(params_name.c_str());
  return 0;
}
