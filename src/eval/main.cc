// novric-eval [--json] RESULT GOLD...: scores the result file of a run of
// novric (novric --result RESULT) against gold files of segmentation,
// classes and brackets, and prints the scores as a table (or as JSON) on
// standard output.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/help_or_version.h"
#include "common/out_of_memory.h"
#include "eval/evaluation.h"
#include "eval/gold.h"
#include "eval/run_data.h"

namespace {

constexpr const char* kUsage =
    "usage: novric-eval [--json] RESULT GOLD...\n"
    "Scores the best grammar of RESULT, the result file of novric --result, against\n"
    "gold files: a segmentation (one line per New pattern, its words separated by\n"
    "blanks: the dog runs), classes (word<TAB>class[,class...] lines) and brackets\n"
    "(one line per New pattern: ((the dog) runs)), each known by its name\n"
    "(segmentation..., classes..., brackets...) or else by its first line. Only the\n"
    "New patterns the best grammar explains are scored. --json prints the scores as\n"
    "JSON instead of a table.\n";

// Kept apart from other errors so that main can print the usage text after its message.
class usage_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// As read_options returns it, result is the first file name and golds holds the others, at least
// one.
struct options {
  bool json = false;
  std::string result;
  std::vector<std::string> golds;
};

options read_options(int argc, char** argv) {
  options o;
  bool only_names = false;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    // Only the first "--" is dropped; after it a word such as "--json", or another "--", is a file
    // name.
    if (!only_names && word == "--") {
      only_names = true;
    } else if (!only_names && word == "--json") {
      if (o.json) throw usage_error("--json is given twice");
      o.json = true;
    } else if (!only_names && word.size() > 1 && word[0] == '-') {
      // A lone "-" does not get here, since the size must exceed 1, and is taken as a file name.
      throw usage_error("unknown option '" + word + "' (name a file starting with '-' as ./" +
                        word + ")");
    } else if (word.empty()) {
      throw usage_error("a file name is empty");
    } else {
      names.push_back(word);
    }
  }
  if (names.empty()) throw usage_error("no result file given");
  if (names.size() == 1) throw usage_error("no gold file given");
  o.result = names.front();
  o.golds.assign(names.begin() + 1, names.end());
  return o;
}

// Reads the gold files and checks their kinds before the run file, so their errors are reported
// first. Returns the exit status for writing; errors in reading or scoring leave as exceptions.
int run(const options& o) {
  std::vector<eval::gold_file> golds;
  for (const std::string& path : o.golds) golds.push_back(eval::read_gold_file(path));
  eval::check_gold_kinds(golds);
  const eval::run_data data = eval::read_run_file(o.result);
  const eval::evaluation e = eval::evaluate(data, golds);
  // The whole text is built before anything is written, so an error in scoring leaves standard
  // output empty.
  const std::string text = o.json ? eval::json_text(e) : eval::table_text(e);
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  // fwrite may only fill the buffer; the flush brings out a failed write while the exit status can
  // still report it.
  if (!written || std::fflush(stdout) != 0) {
    std::fputs("novric-eval: cannot write the scores to standard output\n", stderr);
    return 1;
  }
  return 0;
}

}  // namespace

// The line that ends the program when memory runs out.
constexpr char kOutOfMemory[] = "novric-eval: out of memory\n";

int main(int argc, char** argv) {
  // Set before the other steps, so that it covers their allocations too.
  std::set_new_handler(exit_out_of_memory<kOutOfMemory>);
  // A status of 0 or more ends the program here; a negative one lets it go on to scoring.
  if (const int status = help_or_version(argc, argv, kUsage, "novric-eval", NOVRIC_VERSION);
      status >= 0)
    return status;
  // A closed pipe on standard output is a failed write, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  // The order of the handlers matters: std::exception is a base of the other two types and would
  // catch both if it came first. After a handler, control reaches the final return of 1.
  try {
    return run(read_options(argc, argv));
  } catch (const usage_error& e) {
    std::fprintf(stderr, "novric-eval: %s\n%s", e.what(), kUsage);
  } catch (const std::bad_alloc&) {
    std::fputs("novric-eval: out of memory\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "novric-eval: %s\n", e.what());
  }
  return 1;
}
