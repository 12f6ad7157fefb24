// novric-corpus [--units letters|words] [--lexicon FILE] [--rules FILE]
// [--gold DIR] TEXT > CORPUS: writes a NOVRIC corpus file of the sentences
// of TEXT, one a line, as New patterns, with the words of the lexicon and
// the rules as coded Old patterns, and with --gold the segmentation gold
// of the text and the class gold of the lexicon. "-" reads TEXT from
// standard input.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/help_or_version.h"
#include "common/out_of_memory.h"
#include "corpus_tool/corpus_text.h"
#include "corpus_tool/lexicon.h"
#include "corpus_tool/sentences.h"
#include "corpus_tool/text_lines.h"

namespace {

// guarded() prints this text after the message of a usage_error, and main() hands it to
// help_or_version(), so one wording serves both.
constexpr const char* kUsage =
    "usage: novric-corpus [--units letters|words] [--lexicon FILE] [--rules FILE]\n"
    "                     [--gold DIR] TEXT > CORPUS\n"
    "Writes a NOVRIC corpus file of the sentences of TEXT (one a line; '-' reads\n"
    "standard input) to standard output: each sentence a New pattern, of its\n"
    "letters (--units letters, the default: the blanks between words dropped) or\n"
    "of its words (--units words). --lexicon FILE: word<TAB>class lines become\n"
    "coded Old patterns (< !%CLASS !NUMBER contents >); --rules FILE: lines such\n"
    "as S = D N V become sentence patterns (< !%S !0 < %D > < %N > < %V > >).\n"
    "--gold DIR writes DIR/segmentation.gold and, with a lexicon,\n"
    "DIR/classes.gold.\n";

// Refusals shown before the rest are only counted.
constexpr std::size_t kShownRefusals = 20;

// An empty string marks an option that was not given, and run() tests for that before it uses the
// file or folder. read_options() keeps the mark reliable by refusing empty values.
struct options {
  corpus_tool::units units = corpus_tool::units::letters;
  std::string lexicon;
  std::string rules;
  std::string gold;
  std::string text;
};

// A type of its own lets guarded() tell a wrong command line from other failures and add the usage
// text for it alone.
class usage_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the command line into o; throws usage_error.
void read_options(int argc, char** argv, options& o) {
  bool have_text = false;
  // --units needs a flag to notice a repeat, since its default, letters, looks the same as a given
  // value.
  bool seen_units = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--units" || argument == "--lexicon" || argument == "--rules" ||
        argument == "--gold") {
      // The next argument is taken as the value whatever it looks like, so "--lexicon --rules"
      // names a lexicon file "--rules".
      if (i + 1 >= argc) throw usage_error(argument + " needs a value");
      const std::string value = argv[++i];
      // A null field stands for --units, whose value is one of two words and not a name to store.
      std::string* field = argument == "--lexicon" ? &o.lexicon
                           : argument == "--rules" ? &o.rules
                           : argument == "--gold"  ? &o.gold
                                                   : nullptr;
      if (field == nullptr) {
        if (seen_units) throw usage_error("--units is given twice");
        seen_units = true;
        if (value == "letters") {
          o.units = corpus_tool::units::letters;
        } else if (value == "words") {
          o.units = corpus_tool::units::words;
        } else {
          throw usage_error("--units is letters or words, not '" + value + "'");
        }
        continue;
      }
      // A filled field shows that the option came before. This works only because the next check
      // keeps empty values out.
      if (!field->empty()) throw usage_error(argument + " is given twice");
      if (value.empty()) throw usage_error(argument + " needs a file name");
      *field = value;
      continue;
    }
    // A lone "-" has size 1 and goes on as the name of the text, meaning standard input. An empty
    // argument also gets past here and is refused below.
    if (argument.size() > 1 && argument[0] == '-') {
      throw usage_error("unknown option '" + argument + "' (name a file starting with '-' as ./" +
                        argument + ")");
    }
    if (have_text) throw usage_error("one text file only: '" + o.text + "' and '" + argument + "'");
    if (argument.empty()) throw usage_error("the text file's name is empty");
    o.text = argument;
    have_text = true;
  }
  if (!have_text) throw usage_error("no text file given");
}

std::string path_of(const std::string& argument) {
  // Only the path to open changes here; messages take their wording from name_of(), so the two
  // must treat "-" alike.
  return argument == "-" ? "/dev/stdin" : argument;
}

std::string name_of(const std::string& argument) {
  return argument == "-" ? "standard input" : argument;
}

// The last part of a path, for the title.
std::string base_name(const std::string& argument) {
  if (argument == "-") return "";
  const std::size_t slash = argument.rfind('/');
  // In "texts/tale.txt" the last slash is at 5, so the part from 6 on, "tale.txt", is kept.
  return slash == std::string::npos ? argument : argument.substr(slash + 1);
}

// Prints the problems (at most kShownRefusals of them) and says how many
// there were; answers their number.
std::size_t print_refusals(const std::vector<corpus_tool::problem>& problems) {
  // With 25 problems, 20 are printed, then "... and 5 more", and 25 is returned. The limit holds
  // for each call, so text and knowledge have 20 lines each.
  for (std::size_t i = 0; i < problems.size() && i < kShownRefusals; ++i)
    std::fprintf(stderr, "novric-corpus: %s\n", corpus_tool::problem_text(problems[i]).c_str());
  if (problems.size() > kShownRefusals)
    std::fprintf(stderr, "novric-corpus: ... and %zu more\n", problems.size() - kShownRefusals);
  return problems.size();
}

// Writes text to the file at path; throws on failure.
void write_file(const std::string& path, const std::string& text) {
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (out == nullptr)
    throw std::runtime_error("cannot write '" + path + "': " + std::strerror(errno));
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // fclose() writes out what is still buffered, so a full disk may show only here. It runs even
  // after a short fwrite(), so that the file is closed before the throw.
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) throw std::runtime_error("cannot write '" + path + "'");
}

// Makes the folder dir unless it is there; throws on failure.
void make_folder(const std::string& dir) {
  struct stat info {};
  // stat() follows symbolic links, so a link to a folder is accepted.
  if (::stat(dir.c_str(), &info) == 0) {
    if (!S_ISDIR(info.st_mode)) throw std::runtime_error("'" + dir + "' is not a folder");
    return;
  }
  // Only the last part of the path is made: its parent must exist already.
  if (::mkdir(dir.c_str(), 0777) != 0)
    throw std::runtime_error("cannot make the folder '" + dir + "': " + std::strerror(errno));
}

// Works in stages: read and check all input, report every problem found, build the corpus in
// memory, write the gold files, and write standard output last. A refusal or a failed gold file
// therefore leaves standard output empty.
int run(const options& o) {
  using namespace corpus_tool;
  const std::string text_name = name_of(o.text);
  const std::vector<std::string> lines = read_lines(path_of(o.text), text_name);
  // The last argument turns on the refusal of the word "|", which matters only when gold is asked
  // for in units of words.
  const text_sentences text = read_sentences(lines, text_name, o.units, !o.gold.empty());
  old_knowledge knowledge;
  if (!o.lexicon.empty())
    read_lexicon(read_lines(path_of(o.lexicon), name_of(o.lexicon)), name_of(o.lexicon), o.units,
                 knowledge);
  if (!o.rules.empty())
    read_rules(read_lines(path_of(o.rules), name_of(o.rules)), name_of(o.rules), knowledge);
  // The classes are checked only when lexicon and rules were read without errors. Errors added
  // here are counted with the others below.
  if (knowledge.errors.empty()) check_classes(knowledge, name_of(o.lexicon), name_of(o.rules));

  // Problems of the text do not keep those of the lexicon and rules from being shown: both lists
  // are printed before the run is given up.
  const std::size_t refused = print_refusals(text.refusals) + print_refusals(knowledge.errors);
  if (refused > 0) {
    std::fprintf(stderr, "novric-corpus: %zu problem%s; no corpus written\n", refused,
                 refused == 1 ? "" : "s");
    return 1;
  }
  if (text.sentences.empty()) {
    std::fprintf(stderr, "novric-corpus: %s holds no sentence; no corpus written\n",
                 text_name.c_str());
    return 1;
  }
  for (const problem& p : knowledge.warnings)
    std::fprintf(stderr, "novric-corpus: warning: %s\n", problem_text(p).c_str());
  if (!text.empty_lines.empty()) {
    const std::size_t n = text.empty_lines.size();
    std::fprintf(stderr, "novric-corpus: %s: %zu empty line%s skipped (line%s %s)\n",
                 text_name.c_str(), n, n == 1 ? "" : "s", n == 1 ? "" : "s",
                 line_list(text.empty_lines).c_str());
  }

  std::vector<std::string> new_patterns;
  for (const sentence& s : text.sentences) new_patterns.push_back(new_pattern_text(s));
  std::vector<std::string> old_patterns;
  for (const old_pattern& p : old_patterns_of(knowledge)) old_patterns.push_back(pattern_text(p));
  const std::string corpus = corpus_file(
      title_line(base_name(o.text), text.sentences.size(), o.units), new_patterns, old_patterns);
  const std::size_t length = corpus_text_length(corpus);
  // Only a warning: the corpus is still written whole, since novric can read it with --no-limits.
  if (length > kCorpusTextLimit)
    std::fprintf(stderr,
                 "novric-corpus: warning: the corpus text (after END_KEY) is %zu characters "
                 "long, and novric reads at most %zu without --no-limits: run novric "
                 "--no-limits\n",
                 length, kCorpusTextLimit);

  // The gold comes before the corpus, so a folder or file that cannot be written throws while
  // standard output is still untouched.
  if (!o.gold.empty()) {
    make_folder(o.gold);
    std::string segmentation;
    for (const sentence& s : text.sentences) segmentation += segmentation_line(s) + "\n";
    write_file(o.gold + "/segmentation.gold", segmentation);
    if (!o.lexicon.empty()) write_file(o.gold + "/classes.gold", classes_gold(knowledge));
  }
  // fwrite() may only fill the buffer of stdout, so the flush below is needed to learn whether the
  // corpus really got out.
  const bool written = std::fwrite(corpus.data(), 1, corpus.size(), stdout) == corpus.size();
  if (!written || std::fflush(stdout) != 0) {
    std::fputs("novric-corpus: cannot write the corpus to standard output\n", stderr);
    return 1;
  }
  return 0;
}

// Runs body; every failure ends with a message and status 1.
int guarded(const std::function<int()>& body) {
  // The order of the handlers matters: usage_error and std::bad_alloc both derive from
  // std::exception, so its handler must come after theirs. Each handler falls through to the
  // shared status 1.
  try {
    return body();
  } catch (const usage_error& e) {
    std::fprintf(stderr, "novric-corpus: %s\n%s", e.what(), kUsage);
  } catch (const std::bad_alloc&) {
    std::fputs("novric-corpus: out of memory\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "novric-corpus: %s\n", e.what());
  } catch (...) {
    std::fputs("novric-corpus: unexpected failure\n", stderr);
  }
  return 1;
}

}  // namespace

// The line that ends the program when memory runs out.
constexpr char kOutOfMemory[] = "novric-corpus: out of memory\n";

int main(int argc, char** argv) {
  // Installed first, so that it already covers the allocations of the option handling.
  std::set_new_handler(exit_out_of_memory<kOutOfMemory>);
  // A negative status means that neither help nor version was asked for and the run goes on; 0 or
  // more is the exit status.
  if (const int status = help_or_version(argc, argv, kUsage, "novric-corpus", NOVRIC_VERSION);
      status >= 0)
    return status;
  // A closed pipe on standard output is a failed write, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  // Options are read inside guarded(), since read_options() reports its refusals by throwing.
  return guarded([&] {
    options o;
    read_options(argc, argv, o);
    return run(o);
  });
}
