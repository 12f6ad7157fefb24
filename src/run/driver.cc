#include "run/driver.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "base/output_files.h"
#include "base/progress.h"
#include "base/run_state.h"
#include "base/warnings.h"
#include "common/report_headings.h"
#include "display/drawing_grids.h"
#include "grammar/grammar_state.h"
#include "input/corpus.h"
#include "input/corpus_checks.h"
#include "input/key.h"
#include "input/parameters.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/model_state.h"
#include "model/sequence.h"
#include "pass/run_learning.h"
#include "result/result_record.h"
#include "run/fatal_explanations.h"
#include "run/header.h"
#include "run/run_notes.h"
#include "run/run_objects.h"
#include "search/search_state.h"

namespace {

// Ends the run with message; the line that follows it on standard error
// names the file and the system's reason.
[[noreturn]] void cannot_open(const char* role, const char* name, int error, const char* message) {
  fatal_error(message, std::string("cannot open the ") + role + " file " + name + ": " +
                           std::strerror(error));
}

FILE* open_input(const char* role, const char* name, const char* message) {
  FILE* f = std::fopen(name, "r");
  if (f == nullptr) cannot_open(role, name, errno, message);
  note_input_file(f, role, name);
  return f;
}

FILE* open_or_fail(output_kind kind, const char* name, const char* message) {
  FILE* f = open_output(kind, name);
  if (f == nullptr) cannot_open(output_kind_name(kind), name, errno, message);
  return f;
}

// The fatal message on one line: each run of white space that holds a
// newline or a tab becomes one space, and the ends are trimmed.
std::string one_line(const std::string& message) {
  std::string line;
  bool pending_space = false;
  for (char c : message) {
    if (c == '\n' || c == '\t' || c == '\r' || c == ' ') {
      pending_space = true;
      continue;
    }
    if (pending_space && !line.empty()) line += ' ';
    pending_space = false;
    line += c;
  }
  return line;
}

// How the run ended, as the entry point caught it.
struct run_ending {
  int code = 0;
  std::string message;       // the fatal message or the failed write; empty after a complete run
  bool fatal = false;        // fatal_error() ended the run
  bool interrupted = false;  // a signal ended it at a safe point; message says where
  std::string explanation;   // what the raising place said in the user's terms
};

run_ending ending_of(const run_end& end) {
  return {end.code(), end.message(), end.is_fatal(), end.is_interrupted(), end.explanation()};
}

// What standard error says at the end of a failed run: the fatal message
// when it went to the report, the line that explains it in the user's terms
// (the reason, for a file that could not be opened), and the first failed
// write. Answers the exit status.
int report_end_on_stderr(const run_ending& end, const std::string& write_failure) {
  int code = end.code;
  if (g_run.fatal_in_report)
    std::fprintf(stderr, "novric: error: %s (report: %s)\n", one_line(end.message).c_str(),
                 g_run.outputs[static_cast<int>(output_kind::report)].identity.path.c_str());
  if (end.interrupted)
    std::fprintf(stderr, "novric: interrupted %s; the report ends there (report: %s)\n",
                 end.message.c_str(),
                 g_run.outputs[static_cast<int>(output_kind::report)].identity.path.c_str());
  if (end.fatal) {
    const std::string line = end.explanation.empty() ? explain_fatal(end.message) : end.explanation;
    std::fprintf(stderr, "novric: %s\n", line.c_str());
  }
  if (!write_failure.empty()) {
    std::fprintf(stderr, "%s\n", write_failure.c_str());
    code = 1;
  }
  return code;
}

// Gives the record the end of the run and writes it into the result file:
// how the run ended, as the entry point caught it (a failed write of the
// other outputs, found when they were closed, counts too), and every
// warning, with the one still to come after a complete run.
void finish_result(result_record& record, const run_ending& end, const std::string& write_failure,
                   const std::string& missing_grammar) {
  result_end e;
  e.exit_status = end.code;
  if (end.interrupted) {
    e.status = result_status::interrupted;
    e.message = end.message;
    e.signal = end.code - 128;
  } else if (end.fatal) {
    e.status = result_status::fatal;
    e.message = end.message;
    e.explanation = end.explanation.empty() ? explain_fatal(end.message) : end.explanation;
  } else if (end.code != 0) {
    e.status = result_status::write_failed;
    e.message = end.message;
  } else if (!write_failure.empty()) {
    e.status = result_status::write_failed;
    e.exit_status = 1;
    e.message = write_failure;
  } else {
    e.status = result_status::complete;
  }
  std::vector<std::string> warnings = g_run.warnings;
  if (!missing_grammar.empty()) warnings.push_back(missing_grammar);
  record.take_warnings(warnings);
  record.take_end(e);
  write_result(g_run.result_file, record, false);
}

// True when object is a group whose children are all patterns of symbols.
bool is_group_of_patterns(tree_element* object) {
  auto* list = dynamic_cast<group*>(object);
  if (list == nullptr) return false;
  for (tree_element* item : list->children()) {
    auto* pattern = dynamic_cast<sequence*>(item);
    if (pattern == nullptr) return false;
    for (tree_element* s : pattern->children()) {
      if (!s->is_symbol()) return false;
    }
  }
  return true;
}

// New is the corpus root's first child and Old its second; further children
// are ignored. Both must be groups of patterns.
void take_new_and_old(tree_element* corpus) {
  auto* root = dynamic_cast<tree_object*>(corpus);
  tree_element* new_object = nullptr;
  tree_element* old_object = nullptr;
  if (root != nullptr) {
    root->set_cursor(nullptr);
    new_object = root->next_child();
    if (new_object != nullptr) old_object = root->next_child();
  }
  if (new_object == nullptr) fatal_error("main(): invalid New object");
  if (old_object == nullptr) fatal_error("main(): invalid Old object");
  if (!is_group_of_patterns(new_object)) fatal_error("main(): New is not a group of patterns");
  if (!is_group_of_patterns(old_object)) fatal_error("main(): Old is not a group of patterns");
  g_objects.New = static_cast<group*>(new_object);
  g_objects.Old = static_cast<group*>(old_object);
}

// The usage text on standard error, every form and option of the command
// line, and last the line that says what was wrong with this one; answers
// the exit status 1.
int usage(const char* program, const std::string& what_was_wrong) {
  std::fprintf(stderr,
               "Usage:\n\t%s<in-file><parameters-file><out-file> \t\t\t<latex-file><plot-file>\n",
               program);
  std::fprintf(stderr,
               "\t%s [--no-limits [--max-hit-nodes N]] [--summary] [--strict] [--brief] [--result "
               "<result-file>] <in-file> <parameters-file> <out-file> <latex-file> <plot-file>\n"
               "\t%s --help | --version\n",
               program, program);
  std::fputs(
      "Options, before the five names, in any order, each at most once:\n"
      "\t--no-limits  no fixed table ends the run\n"
      "\t--max-hit-nodes N  with --no-limits: one hit of the search makes at most N hit nodes\n"
      "\t--summary    end with the one-line summary on standard error even when it is not a "
      "terminal\n"
      "\t--strict     refuse the run before any output is opened when a warning loses input\n"
      "\t--brief      leave the tracing of each search cycle and the re-parse's counts out of the "
      "report\n"
      "\t--result FILE  also write the run as data (JSON, format novric-result/1) to FILE\n"
      "\t--help       print the help text (alone)\n"
      "\t--version    print the version (alone)\n",
      stderr);
  std::fprintf(stderr, "novric: %s\n", what_was_wrong.c_str());
  return 1;
}

// What is wrong with option, a word before the five names that begins with
// "--" and was not taken as an option: a known one given twice or out of
// its place, or a word that is no option at all.
std::string wrong_option(const char* option) {
  if (std::strcmp(option, "--no-limits") == 0 || std::strcmp(option, "--summary") == 0 ||
      std::strcmp(option, "--strict") == 0 || std::strcmp(option, "--result") == 0 ||
      std::strcmp(option, "--brief") == 0 || std::strcmp(option, "--max-hit-nodes") == 0)
    return std::string(option) + " is given twice";
  if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "--version") == 0)
    return std::string(option) + " stands alone, with no other word";
  return std::string("'") + option +
         "' is not an option (a file whose name begins with -- is given as ./" + option + ")";
}

// What is wrong with a command line of count file names, fewer than five.
std::string too_few_names(int count) {
  const std::string given = count == 0   ? std::string("no file name is given")
                            : count == 1 ? std::string("1 file name is given")
                                         : std::to_string(count) + " file names are given";
  return given + " where five are needed: the corpus, parameters, report, LaTeX and plot files";
}

// The largest bound --max-hit-nodes takes.
constexpr long long kMaxHitNodeBound = 2147483647;

// Reads the bound of --max-hit-nodes: decimal digits only, 1 to
// kMaxHitNodeBound.
bool parse_hit_node_bound(const char* text, long long& bound) {
  long long value = 0;
  if (*text == '\0') return false;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
    value = value * 10 + (*c - '0');
    if (value > kMaxHitNodeBound) return false;
  }
  if (value < 1) return false;
  bound = value;
  return true;
}

// The text of --help, on standard output.
void print_help() {
  std::printf(
      "Usage: novric [--no-limits [--max-hit-nodes N]] [--summary] [--strict] [--brief]\n"
      "              [--result FILE] CORPUS PARAMETERS REPORT LATEX PLOT\n"
      "       novric --help | --version\n"
      "\n"
      "Learns a grammar from the New patterns of CORPUS, with the settings of PARAMETERS\n"
      "(start from examples/template.params), and writes REPORT (all the run did, as text),\n"
      "LATEX (left empty) and PLOT (the grammar sizes, one line per New pattern).\n"
      "\n"
      "Options, before the five names, in any order:\n"
      "  --no-limits  no fixed table of the program ends the run: each grows as needed\n"
      "  --max-hit-nodes N  with --no-limits: one hit of the search makes at most N hit\n"
      "               nodes, and more end the run with \"hit_node_array[] is too\n"
      "               small.\" (without --no-limits the bound is 9999; lifted, a\n"
      "               repetitive pattern can make millions)\n"
      "  --summary    end with the one-line summary on standard error even when it is\n"
      "               not a terminal (on a terminal it is always shown)\n"
      "  --strict     refuse the run, before any output file is opened, when a warning\n"
      "               loses input or leaves a pattern that cannot be used\n"
      "  --brief      a report a person can open: without the tracing of each search\n"
      "               cycle (hit structures, driving patterns, purges, selection) and\n"
      "               without the re-parse's counts after each New pattern; nothing\n"
      "               else of the run changes (docs/behaviour.md)\n"
      "  --result FILE  also write FILE: the run as data, in JSON (format\n"
      "               novric-result/1: docs/result-format.md), for scripts; written\n"
      "               however the run ends, and saying how it ended\n"
      "  --help       print this text\n"
      "  --version    print the version\n"
      "\n"
      "Example:\n"
      "  novric examples/demo.corpus examples/template.params demo.report demo.tex demo.plot\n"
      "\n"
      "Exit status: 0 when the run completed, 1 after a usage error or a fatal error,\n"
      "130 or 143 when Ctrl-C (SIGINT) or SIGTERM stopped it (the report's last line\n"
      "says where). Status 0 does not mean that a grammar was found: the summary line,\n"
      "the warnings on standard error and the end of the report say what the run learned.\n"
      "\n"
      "The manual: man novric (man ./man/novric.1 in the source tree) and README.md.\n"
      "\n"
      "Versions: this is novric %s, the program's version (novric --version). Every\n"
      "report it writes says NOVRIC, VERSION 9.2 in its banner and title: that is the\n"
      "version of the report's format, not of the program.\n"
      "\n"
      "A problem? What to send and where: the section \"Reporting a problem\" of README.md.\n",
      NOVRIC_VERSION);
}

// The text of --version, on standard output.
void print_version() {
  std::printf("novric %s (the program's version; its reports are of format NOVRIC, VERSION 9.2)\n",
              NOVRIC_VERSION);
}

// The words before the five names.
struct run_options {
  bool lifted = false;             // --no-limits
  long long max_hit_nodes = 0;     // --max-hit-nodes, 0 when not given
  bool summary = false;            // --summary
  bool strict = false;             // --strict
  bool brief = false;              // --brief
  const char* result = nullptr;    // the file of --result
  std::vector<std::string> given;  // the options, in their order
  int first = 1;                   // the first file name
};

// Opens the three outputs, in the order report, LaTeX, plot.
void open_outputs(const run_files& files) {
  g_run.report_file =
      open_or_fail(output_kind::report, files.report, "Unable to open write file.\n");
  g_run.latex_file =
      open_or_fail(output_kind::latex, files.latex, "Fatal: Unable to open latex_file\n");
  g_run.plot_file =
      open_or_fail(output_kind::plot, files.plot, "Fatal: Unable to open plot_file\n");
}

// Opens the result file after the other outputs, when there is one, and
// writes the record as it stands: a run that ends later rewrites it whole.
void open_result(const run_files& files, const result_record* record) {
  if (files.result == nullptr || record == nullptr) return;
  g_run.result_file =
      open_or_fail(output_kind::result, files.result, "Fatal: Unable to open result_file\n");
  write_result(g_run.result_file, *record, true);
  check_outputs();
}

// The report's text while the outputs wait to be opened: under --strict
// the run reads its inputs and warns before it opens any output, and the
// report gets this text first when they are opened.
class deferred_report {
 public:
  deferred_report() : stream_(open_memstream(&text_, &size_)) {
    if (stream_ == nullptr) throw std::bad_alloc();
  }
  ~deferred_report() {
    if (g_run.report_file == stream_) g_run.report_file = nullptr;
    std::fclose(stream_);
    std::free(text_);
  }
  deferred_report(const deferred_report&) = delete;
  deferred_report& operator=(const deferred_report&) = delete;

  FILE* stream() const { return stream_; }

  // Opens the outputs and writes the text kept so far into the report.
  void open_outputs_after(const run_files& files, const result_record* record) {
    std::fflush(stream_);
    g_run.report_file = nullptr;
    open_outputs(files);
    std::fwrite(text_, 1, size_, g_run.report_file);
    open_result(files, record);
  }

 private:
  char* text_ = nullptr;
  std::size_t size_ = 0;
  FILE* stream_;
};

// The start of the run, up to the warnings of the corpus: the header, the
// parameters and their echo, the corpus (into input) and its checks.
parameter_values read_inputs(const run_files& files, const table_limits& limits,
                             loaded_corpus& input, result_record* record) {
  write_banner();
  print_time();
  std::fprintf(report(), "%s%s%s", heading::kInputFile, files.corpus, "\n\n");

  const parameter_values params = read_parameters(g_run.parameters_file, limits);
  if (record != nullptr) record->take_parameters(params);
  echo_parameters(params);
  flush_output(report());

  input = load(limits);
  take_new_and_old(input.root.get());
  if (record != nullptr)
    record->take_corpus(g_objects.New, g_objects.Old, input.pattern_lines, input.lines_after_key);
  warn_of_classes_without_members(g_objects.New, g_objects.Old);
  warn_of_unpaired_brackets(g_objects.New, g_objects.Old);
  warn_of_lexicon_mistakes(g_objects.New, g_objects.Old, input.id_marks_in_corpus,
                           {input.pattern_lines, input.lines_after_key});
  warn_of_long_patterns(g_objects.New, params.WINDOW_SIZE);
  return params;
}

// Under --strict: reads the inputs with the report kept in memory, refuses
// the run before any output is opened when a warning lost input or left a
// pattern unusable, and otherwise opens the outputs with the report's text
// so far. A failure while reading opens them too, so that its message ends
// the report as it would without --strict.
parameter_values read_inputs_strictly(const run_files& files, const table_limits& limits,
                                      loaded_corpus& input, result_record* record) {
  deferred_report pending;
  g_run.report_file = pending.stream();
  parameter_values params;
  try {
    params = read_inputs(files, limits, input, record);
  } catch (...) {
    pending.open_outputs_after(files, record);
    throw;
  }
  if (g_run.strict_warnings > 0) {
    std::fprintf(stderr,
                 "novric: --strict: %d warning%s above lost input or left a pattern that cannot "
                 "be used; no output file was opened (mend the corpus or the parameters, or run "
                 "without --strict)\n",
                 g_run.strict_warnings, g_run.strict_warnings == 1 ? "" : "s");
    end_run(1);
  }
  pending.open_outputs_after(files, record);
  return params;
}

}  // namespace

run_result run_driver(const run_files& files, const table_limits& limits, loaded_corpus& input,
                      bool strict, result_record* record, bool brief) {
  g_run.run_start = g_run.clock();
  g_run.corpus_file = open_input("corpus", files.corpus, "Fatal: Unable to open input_file\n");
  g_run.parameters_file =
      open_input("parameters", files.parameters, "Unable to open parameters file.\n");
  // Every output path is checked before any output is created or emptied.
  check_output_paths(files.report, files.latex, files.plot, files.result);
  parameter_values params;
  if (strict) {
    params = read_inputs_strictly(files, limits, input, record);
  } else {
    open_outputs(files);
    open_result(files, record);
    params = read_inputs(files, limits, input, record);
  }
  std::fprintf(report(), "%s%d%s", "MAX_ALIGNMENT_LENGTH = ", MAX_ALIGNMENT_LENGTH, "\n\n");
  flush_output(report());
  if (input.key.empty() && params.USE_ABBREVIATIONS == abbreviation_mode::letters)
    input.key = make_letter_abbreviations(input.root.get(), limits);
  print_key(input.key);
  create_global_objects();
  check_run_bounds(params);
  allocate_drawing_grids(drawing_options_of(params, &input.key), limits);

  grammar_outcome outcome =
      run_learning({params, input.root.get(), input.id_marks_in_corpus, limits, record, brief});
  flush_to_file(g_run.latex_file);
  flush_to_file(g_run.plot_file);
  return {outcome, params};
}

void release_run() {
  clear_terminal_progress();
  destroy_global_objects();
  reset_search_state();
  release_drawing_grids();
  // Closing flushes every file that is open; the plot file is closed last.
  reset_run_state();
  reset_model_state();
  reset_grammar_state();
}

int novric_main(int argc, char** argv) {
  const char* program = argc > 0 ? argv[0] : "novric";
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    print_help();
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    print_version();
    return 0;
  }
  run_options options;
  for (; options.first < argc && std::strncmp(argv[options.first], "--", 2) == 0; ++options.first) {
    const char* option = argv[options.first];
    if (std::strcmp(option, "--no-limits") == 0 && !options.lifted) {
      options.lifted = true;
    } else if (std::strcmp(option, "--summary") == 0 && !options.summary) {
      options.summary = true;
    } else if (std::strcmp(option, "--strict") == 0 && !options.strict) {
      options.strict = true;
    } else if (std::strcmp(option, "--brief") == 0 && !options.brief) {
      options.brief = true;
    } else if (std::strcmp(option, "--max-hit-nodes") == 0 && options.max_hit_nodes == 0) {
      if (options.first + 1 >= argc ||
          !parse_hit_node_bound(argv[options.first + 1], options.max_hit_nodes))
        return usage(program, "--max-hit-nodes needs a whole number from 1 to " +
                                  std::to_string(kMaxHitNodeBound) + " after it");
      options.given.push_back(option);
      options.given.push_back(argv[++options.first]);
      continue;
    } else if (std::strcmp(option, "--result") == 0 && options.result == nullptr) {
      if (options.first + 1 >= argc)
        return usage(program, "--result needs the name of its file after it");
      options.result = argv[++options.first];
      options.given.push_back(option);
      options.given.push_back(options.result);
      continue;
    } else {
      return usage(program, wrong_option(option));
    }
    options.given.push_back(option);
  }
  if (options.max_hit_nodes != 0 && !options.lifted)
    return usage(program,
                 "--max-hit-nodes bounds a table that only --no-limits lets grow: give "
                 "--no-limits too");
  if (argc - options.first < 5) return usage(program, too_few_names(argc - options.first));
  char** f = argv + options.first;
  const run_files files{f[0], f[1], f[2], f[3], f[4], options.result};
  std::unique_ptr<result_record> record;
  if (options.result != nullptr)
    record = std::make_unique<result_record>(
        result_command{f[0], f[1], f[2], f[3], f[4], options.result, options.given});
  // Outlives release_run(): the run's objects point into the corpus.
  loaded_corpus input;
  run_ending end;
  run_result result;
  try {
    result = run_driver(files, table_limits(options.lifted, options.max_hit_nodes), input,
                        options.strict, record.get(), options.brief);
  } catch (const run_end& caught) {
    end = ending_of(caught);
  } catch (const std::bad_alloc&) {
    // Memory ran out (a huge input with the tables lifted): a fatal error
    // like any other.
    try {
      fatal_error("Out of memory");
    } catch (const run_end& caught) {
      end = ending_of(caught);
    }
  }
  clear_terminal_progress();
  std::string write_failure = close_outputs(record != nullptr);
  // The warning after a complete run, known before the result file is
  // written so that the file lists it too.
  std::string missing_grammar;
  if (end.code == 0 && write_failure.empty())
    missing_grammar = missing_grammar_warning(result.outcome, g_objects.New, result.params);
  if (g_run.result_file != nullptr) {
    finish_result(*record, end, write_failure, missing_grammar);
    const std::string failure = close_outputs();
    if (write_failure.empty()) write_failure = failure;
  }
  const int code = report_end_on_stderr(end, write_failure);
  if (code == 0) {
    if (!missing_grammar.empty()) warn_line(missing_grammar);
    if (options.summary || isatty(STDERR_FILENO) == 1)
      std::fputs(summary_line(result.outcome, files.report).c_str(), stderr);
  }
  release_run();
  return code;
}
