// novric-view REPORT [PLOT] [--result RESULT] > report.html: writes a
// browsable HTML page of a NOVRIC report, with the chart of its plot file
// when one is given, and the New patterns of its classes when its result
// file is given. "-" reads a file from standard input. novric-view
// --grammar REPORT prints the report's best grammar, one pattern a line;
// novric-view --classes REPORT|RESULT prints its classes, one a line.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "common/option_reader.h"
#include "common/out_of_memory.h"
#include "view/best_grammar.h"
#include "view/class_listing.h"
#include "view/input_file.h"
#include "view/page.h"
#include "view/page_out.h"
#include "view/result_file.h"

namespace {

constexpr const char* kUsage =
    "usage: novric-view REPORT [PLOT] [--result RESULT] > report.html\n"
    "       novric-view --grammar REPORT\n"
    "       novric-view --classes REPORT|RESULT\n"
    "Writes a self-contained HTML page of a NOVRIC report to standard output,\n"
    "with a chart of the plot file when PLOT is given and the New patterns of\n"
    "the classes learned when the run's result file (novric --result) is given;\n"
    "with --grammar, the report's best grammar (cleaned) as plain text, one\n"
    "pattern a line, the user's names of its classes beside them; with\n"
    "--classes, each class learned with its members, one a line.\n";

// "-" names standard input.
const char* path_of(const char* argument) {
  return std::strcmp(argument, "-") == 0 ? "/dev/stdin" : argument;
}

std::string_view name_of(const char* argument) {
  return std::strcmp(argument, "-") == 0 ? "standard input" : argument;
}

// Throws input_error unless the first bytes of a file begin as a result
// file or as a report does.
void check_result_or_report(std::string_view first, std::string_view name) {
  if (!view::begins_as_json(first)) view::check_report_start(first, name);
}

// The facts of the result file named by argument, which must be JSON.
view::result_facts read_result(const char* argument) {
  const std::string_view name = name_of(argument);
  const std::unique_ptr<view::byte_source> file =
      view::open_input(path_of(argument), name, [&](std::string_view first) {
        if (!view::begins_as_json(first)) {
          throw view::input_error("'" + std::string(name) +
                                  "' is not a NOVRIC result file: it does not begin with '{'");
        }
      });
  std::string start(std::min<std::size_t>(file->size(), 4096), '\0');
  start.resize(file->read_at(0, start.data(), start.size()));
  if (!view::begins_as_json(start)) {
    throw view::input_error("'" + std::string(name) +
                            "' is not a NOVRIC result file: it does not begin with '{'");
  }
  return view::read_result_file(*file, name);
}

// The page of the report, the plot file when given (plot may be null) and
// the result file when given (result may be null).
int run(const char* report_argument, const char* plot_argument, const char* result_argument) {
  const std::string_view report_name = name_of(report_argument);
  const std::unique_ptr<view::byte_source> report = view::open_input(
      path_of(report_argument), report_name,
      [&](std::string_view first) { view::check_report_start(first, report_name); });
  std::unique_ptr<view::byte_source> plot;
  view::page_files files;
  files.report_name = report_name;
  files.report = report.get();
  if (plot_argument != nullptr) {
    files.plot_name = name_of(plot_argument);
    plot = view::open_input(path_of(plot_argument), files.plot_name, nullptr);
    files.plot = plot.get();
  }
  view::result_facts result;
  if (result_argument != nullptr) {
    result = read_result(result_argument);
    files.result_name = name_of(result_argument);
    files.result = &result;
  }
  view::file_sink sink(stdout);
  view::write_page(files, sink);
  sink.finish();
  return 0;
}

// novric-view --grammar REPORT.
int print_grammar(const char* argument) {
  const std::string_view name = name_of(argument);
  const std::unique_ptr<view::byte_source> report =
      view::open_input(path_of(argument), name,
                       [&](std::string_view first) { view::check_report_start(first, name); });
  const std::string text = view::best_grammar_section(*report, name);
  view::grammar_listing grammar;
  if (!view::read_first_grammar(text, grammar)) {
    std::fprintf(stderr, "novric-view: '%s' lists no grammar\n", argument);
    return 1;
  }
  // The user's names of the classes the patterns declare or refer to.
  const view::class_listing classes = view::classes_of_report(*report, name);
  std::string out;
  for (const std::string& pattern : grammar.patterns) {
    out += pattern;
    view::listed_pattern listed;
    if (classes.has_grammar && view::read_listed_pattern(pattern, listed)) {
      out += view::given_names_note(listed, classes.classes);
    }
    out += '\n';
  }
  view::file_sink sink(stdout);
  sink.write(out);
  sink.finish();
  return 0;
}

// novric-view --classes REPORT|RESULT: a file whose first byte after white
// space is '{' is read as a result file, any other as a report.
int print_classes(const char* argument) {
  const std::string_view name = name_of(argument);
  const std::unique_ptr<view::byte_source> file =
      view::open_input(path_of(argument), name,
                       [&](std::string_view first) { check_result_or_report(first, name); });
  std::string start(std::min<std::size_t>(file->size(), 4096), '\0');
  start.resize(file->read_at(0, start.data(), start.size()));
  view::class_listing classes;
  if (view::begins_as_json(start)) {
    classes = view::classes_of_result(view::read_result_file(*file, name));
  } else {
    view::check_report_start(start, name);
    classes = view::classes_of_report(*file, name);
  }
  if (!classes.has_grammar) {
    std::fprintf(stderr, "novric-view: '%s' %s\n", std::string(name).c_str(),
                 classes.why_none.c_str());
    return 1;
  }
  std::string out;
  for (const view::learned_class& c : classes.classes) out += view::class_line(c);
  view::file_sink sink(stdout);
  sink.write(out);
  sink.finish();
  return 0;
}

// Runs body; every failure ends with a message and status 1.
int guarded(const std::function<int()>& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    std::fputs("novric-view: out of memory\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "novric-view: %s\n", e.what());
  } catch (...) {
    std::fputs("novric-view: unexpected failure\n", stderr);
  }
  return 1;
}

}  // namespace

// The line that ends the program when memory runs out.
constexpr char kOutOfMemory[] = "novric-view: out of memory\n";

int main(int argc, char** argv) {
  std::set_new_handler(exit_out_of_memory<kOutOfMemory>);
  // -h and --help stand alone; --grammar and --classes come first and take
  // one file; the page takes one or two files, and --result RESULT before,
  // between or after them.
  enum : int { kHelp = 'h', kGrammar = 1, kClasses, kResult };
  const option kOptions[] = {{"help", no_argument, nullptr, kHelp},
                             {"grammar", no_argument, nullptr, kGrammar},
                             {"classes", no_argument, nullptr, kClasses},
                             {"result", required_argument, nullptr, kResult},
                             {nullptr, 0, nullptr, 0}};
  option_reader reader(argc, argv, 1, kOptions, "h", false);
  std::vector<const char*> files;
  const char* result = nullptr;
  command_word w;
  for (bool first = true; reader.next(w); first = false) {
    if (w.what == command_word::kind::operand) {
      files.push_back(w.value);
      continue;
    }
    if (w.what == command_word::kind::option && first) {
      if (w.id == kHelp && argc == 2) {
        std::fputs(kUsage, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
      }
      if (w.id == kGrammar) {
        if (argc != 3) {
          std::fprintf(stderr, "novric-view: --grammar takes one report file\n%s", kUsage);
          return 1;
        }
        std::signal(SIGPIPE, SIG_IGN);
        return guarded([&] { return print_grammar(argv[2]); });
      }
      if (w.id == kClasses) {
        if (argc != 3) {
          std::fprintf(stderr, "novric-view: --classes takes one report or result file\n%s",
                       kUsage);
          return 1;
        }
        std::signal(SIGPIPE, SIG_IGN);
        return guarded([&] { return print_classes(argv[2]); });
      }
    }
    const bool result_word = w.id == kResult && (w.what == command_word::kind::option ||
                                                 w.what == command_word::kind::missing_value);
    if (result_word && (w.what == command_word::kind::missing_value || result != nullptr)) {
      std::fprintf(stderr, "novric-view: %s\n%s",
                   result != nullptr ? "--result given twice" : "--result takes a result file",
                   kUsage);
      return 1;
    }
    if (result_word) {
      result = w.value;
      continue;
    }
    // Anything else that begins with '-': an unknown word, "--", an option
    // out of its place.
    std::fprintf(stderr,
                 "novric-view: unknown option '%s' (name a file starting with '-' "
                 "as ./%s)\n%s",
                 w.word, w.word, kUsage);
    return 1;
  }
  if (files.empty() || files.size() > 2) {
    std::fprintf(stderr, "novric-view: %s\n%s",
                 files.empty() ? "no report file given" : "too many arguments", kUsage);
    return 1;
  }
  bool stdin_twice = false;
  for (const char* f : files) {
    stdin_twice = stdin_twice ||
                  (result != nullptr && std::strcmp(result, "-") == 0 && std::strcmp(f, "-") == 0);
  }
  if (stdin_twice) {
    std::fprintf(stderr, "novric-view: only one file can be read from standard input\n%s", kUsage);
    return 1;
  }

  // A closed pipe on standard output is a failed write, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  // A page begun on standard output is incomplete after a failure.
  return guarded([&] { return run(files[0], files.size() == 2 ? files[1] : nullptr, result); });
}
