// novric-sweep: parameter sweeps of novric and their results side by side.
//
//   novric-sweep run CORPUS... --params BASE --set KEYWORD=V1,V2,... [--set ...]
//                [--jobs N] [--no-limits] [--brief] [--no-pages] [--novric PATH]
//                [--gold FILE]... --out DIR
//   novric-sweep plan (the same arguments, without --jobs)
//   novric-sweep collect [--gold FILE]... DIR | [--out DIR] DIR... REPORT...
//   novric-sweep one [--novric PATH] [--no-limits] [--brief] [--no-pages] CORPUS RUN_FOLDER
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "common/option_reader.h"
#include "common/out_of_memory.h"
#include "eval/run_data.h"
#include "sweep/collect.h"
#include "sweep/gold_scores.h"
#include "sweep/params_edit.h"
#include "sweep/progress.h"
#include "sweep/run_one.h"
#include "sweep/shell_quote.h"
#include "sweep/sweep_plan.h"
#include "sweep/text_file.h"

namespace {

constexpr const char* kUsage =
    "usage: novric-sweep run CORPUS... --params BASE --set KEYWORD=V1,V2,... [--set ...]\n"
    "                    [--jobs N] [--no-limits] [--brief] [--no-pages] [--novric PATH]\n"
    "                    [--gold FILE]... --out DIR\n"
    "       novric-sweep plan CORPUS... --params BASE --set KEYWORD=V1,V2,... [--set ...]\n"
    "                    [--no-limits] [--brief] [--no-pages] [--novric PATH] --out DIR\n"
    "       novric-sweep collect [--gold FILE]... DIR\n"
    "       novric-sweep collect --out DIR (RUN_DIR | SWEEP_DIR | REPORT)...\n"
    "       novric-sweep one [--novric PATH] [--no-limits] [--brief] [--no-pages] CORPUS RUN_DIR\n"
    "Runs novric on every corpus with every combination of the values (run), or\n"
    "writes the runs' folders and one shell command per run (plan); collect builds\n"
    "DIR/results.tsv, results.csv and index.html from finished runs. --gold FILE\n"
    "adds each run's scores against the gold file (as novric-eval gives them).\n"
    "--no-limits and --brief are given to every run of novric (--brief: reports\n"
    "without the tracing of the search cycles); --no-pages writes no page per run\n"
    "(index.html then links each run to its report).\n";

// Status 2 marks a wrongly written command line; 1 is left for failed work or failed runs, so that
// a calling script can tell them apart.
constexpr int kUsageStatus = 2;

int usage_error(const std::string& message) {
  std::fprintf(stderr, "novric-sweep: %s\n%s", message.c_str(), kUsage);
  return kUsageStatus;
}

int error(const std::string& message) {
  std::fprintf(stderr, "novric-sweep: %s\n", message.c_str());
  return 1;
}

struct options {
  std::vector<std::string> positional;
  std::string params;
  std::vector<sweep::swept_keyword> sweeps;
  std::string out;
  std::string novric;
  std::vector<std::string> golds;
  int jobs = 0;
  sweep::run_switches switches;  // --no-limits, --brief, --no-pages
};

// The text of an unknown option word as the messages give it: up to its
// first '='.
std::string option_name(const char* word) {
  const char* equals = std::strchr(word, '=');
  return equals != nullptr ? std::string(word, equals) : std::string(word);
}

// Reads the words after the command. Empty when they are valid, else the
// message; *usage tells a usage error from an invalid value.
std::string read_options(int argc, char** argv, options& o, bool& usage) {
  usage = true;
  enum : int { kParams = 1, kSet, kOut, kJobs, kNovric, kGold, kNoLimits, kBrief, kNoPages };
  const option kOptions[] = {
      {"params", required_argument, nullptr, kParams}, {"set", required_argument, nullptr, kSet},
      {"out", required_argument, nullptr, kOut},       {"jobs", required_argument, nullptr, kJobs},
      {"novric", required_argument, nullptr, kNovric}, {"gold", required_argument, nullptr, kGold},
      {"no-limits", no_argument, nullptr, kNoLimits},  {"brief", no_argument, nullptr, kBrief},
      {"no-pages", no_argument, nullptr, kNoPages},    {nullptr, 0, nullptr, 0}};
  option_reader reader(argc, argv, 2, kOptions, "", true);
  command_word w;
  while (reader.next(w)) {
    switch (w.what) {
      case command_word::kind::operand:
        o.positional.emplace_back(w.value);
        continue;
      case command_word::kind::end_of_options:
        continue;
      case command_word::kind::unknown:
        return "unknown option '" + option_name(w.word) + "'";
      case command_word::kind::missing_value:
        return std::string(w.word) + " needs a value";
      case command_word::kind::option:
        break;
    }
    const std::string value = w.value != nullptr ? w.value : "";
    switch (w.id) {
      case kNoLimits:
        o.switches.no_limits = true;
        break;
      case kBrief:
        o.switches.brief = true;
        break;
      case kNoPages:
        o.switches.pages = false;
        break;
      case kParams:
        o.params = value;
        break;
      case kOut:
        o.out = value;
        break;
      case kNovric:
        o.novric = value;
        break;
      case kGold:
        if (value.empty()) return "--gold needs a file name";
        o.golds.push_back(value);
        break;
      case kJobs: {
        char* end = nullptr;
        const long n = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || n < 1 || n > 4096) {
          return "--jobs takes a number of runs from 1 to 4096, not '" + value + "'";
        }
        o.jobs = static_cast<int>(n);
        break;
      }
      case kSet: {
        sweep::swept_keyword s;
        const std::string problem = sweep::read_set_option(value, o.sweeps, s);
        if (!problem.empty()) {
          usage = false;
          return problem;
        }
        o.sweeps.push_back(std::move(s));
        break;
      }
    }
  }
  return "";
}

// The path with its links resolved, absolute; empty, errno set, when it
// cannot be resolved (it does not exist, or is longer than PATH_MAX).
std::string absolute(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return "";
  std::string out = resolved;
  std::free(resolved);
  return out;
}

// The absolute path that path will have once the folder it names is
// created: its own when it exists, else its folder's and its last name.
// Empty, errno set, when neither can be resolved.
std::string absolute_to_be(const std::string& path) {
  std::string resolved = absolute(path);
  if (!resolved.empty() || errno != ENOENT) return resolved;
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  const std::size_t slash = trimmed.rfind('/');
  const std::string name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return "";
  const std::string folder = absolute(slash == std::string::npos ? "."
                                      : slash == 0               ? "/"
                                                                 : trimmed.substr(0, slash));
  if (folder.empty()) return "";
  return (folder == "/" ? "" : folder) + "/" + name;
}

// Empty when the corpus at path can be read and is a regular file (each
// run reads it again); else why not.
std::string corpus_problem(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  ::close(fd);
  return regular ? "" : "it is not a regular file";
}

// The kernel's link names the running program however it was started, where argv[0] may be a bare
// name or a relative path.
std::string own_path() { return absolute("/proc/self/exe"); }

bool is_executable(const std::string& path) {
  struct stat info {};
  // The regular file test is needed because a directory can also pass the execute check.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// The novric program: --novric, else the one next to this program, else
// the first on PATH. Empty when there is none.
std::string find_novric(const std::string& given) {
  // A path given by the user is final: if it cannot be run, the search does not fall back to
  // another novric.
  if (!given.empty()) return is_executable(given) ? absolute(given) : "";
  const std::string self = own_path();
  const std::size_t slash = self.rfind('/');
  if (slash != std::string::npos) {
    const std::string next_to = self.substr(0, slash + 1) + "novric";
    if (is_executable(next_to)) return next_to;
  }
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "";
  std::size_t at = 0;
  // The bound is <= so that an empty last entry is visited too: "/a:" tries /a and then the
  // current folder, since an empty entry means ".". An unset or empty PATH therefore also tries
  // the current folder once.
  while (at <= dirs.size()) {
    std::size_t colon = dirs.find(':', at);
    if (colon == std::string::npos) colon = dirs.size();
    const std::string dir = colon == at ? "." : dirs.substr(at, colon - at);
    if (is_executable(dir + "/novric")) return absolute(dir + "/novric");
    at = colon + 1;
  }
  return "";
}

// The most bytes of the base parameters file.
constexpr std::size_t kMostParamsBytes = std::size_t{1} << 20;

// A sweep checked, then made ready: its folders and parameters files written.
struct prepared {
  std::string out;     // absolute, its links resolved
  std::string novric;  // absolute
  std::vector<sweep::planned_run> runs;
  std::vector<std::string> corpora;  // absolute, one per run
  std::vector<std::string> folders;  // absolute, one per run
  std::vector<bool> finished;        // finished before this sweep started
};

// Checks everything a sweep needs and works out every path it will use,
// writing nothing.
int check_sweep(const options& o, prepared& p) {
  if (o.positional.empty()) return usage_error("no corpus given");
  if (o.params.empty()) return usage_error("no --params BASE given");
  if (o.out.empty()) return usage_error("no --out DIR given");
  std::string base;
  std::string reason;
  sweep::read_rules params_rules;
  params_rules.most_bytes = kMostParamsBytes;
  params_rules.regular_only = false;
  params_rules.follow_links = true;
  if (!sweep::read_text_file(o.params, params_rules, base, reason)) {
    return error("cannot read the parameters file '" + o.params + "': " + reason);
  }
  const std::string problem = sweep::base_problem(base);
  if (!problem.empty()) return error("the parameters file '" + o.params + "' " + problem);
  for (const std::string& corpus : o.positional) {
    reason = corpus_problem(corpus);
    if (!reason.empty()) return error("cannot read the corpus '" + corpus + "': " + reason);
    if (absolute(corpus).empty()) {
      return error("cannot find the corpus '" + corpus +
                   "' by an absolute path: " + std::strerror(errno));
    }
  }
  p.novric = find_novric(o.novric);
  if (p.novric.empty()) {
    return error(o.novric.empty() ? "no novric program found next to novric-sweep or on PATH "
                                    "(name it with --novric PATH)"
                                  : "--novric '" + o.novric + "' is not an executable program");
  }
  p.out = absolute_to_be(o.out);
  if (p.out.empty()) {
    return error("cannot find the folder '" + o.out +
                 "' by an absolute path: " + std::strerror(errno));
  }
  p.runs = sweep::make_plan(o.positional, base, o.sweeps);
  for (const sweep::planned_run& run : p.runs) {
    p.corpora.push_back(absolute(run.corpus));
    p.folders.push_back(p.out + "/runs/" + run.name);
    // novric opens each of its files by name, which PATH_MAX bounds.
    for (const std::string& word :
         sweep::novric_arguments(p.corpora.back(), p.folders.back(), o.switches)) {
      if (word.size() >= PATH_MAX) {
        return error("the path '" + word + "' is longer than the system's limit (PATH_MAX, " +
                     std::to_string(PATH_MAX - 1) + " bytes): novric could not open it");
      }
    }
  }
  return 0;
}

// Writes the folders of a checked sweep, the runs' parameters files and
// the plan file. The folders the sweep makes must be folders, not links.
int write_sweep(const options& o, prepared& p) {
  if (::mkdir(o.out.c_str(), 0777) != 0 && errno != EEXIST) {
    return error("cannot create '" + o.out + "': " + std::strerror(errno));
  }
  if (absolute(o.out) != p.out) {
    return error("the folder '" + o.out + "' changed while the sweep was being made ready");
  }
  const std::string runs_dir = p.out + "/runs";
  if (::mkdir(runs_dir.c_str(), 0777) != 0 && errno != EEXIST) {
    return error("cannot create '" + runs_dir + "': " + std::strerror(errno));
  }
  std::string reason = sweep::not_a_plain_folder(runs_dir);
  if (!reason.empty()) return error(reason);
  for (std::size_t i = 0; i < p.runs.size(); ++i) {
    const std::string& folder = p.folders[i];
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
      return error("cannot create '" + folder + "': " + std::strerror(errno));
    }
    reason = sweep::not_a_plain_folder(folder);
    if (!reason.empty()) return error(reason);
    p.finished.push_back(sweep::is_finished(
        folder, p.runs[i].params, sweep::novric_arguments(p.corpora[i], folder, o.switches)));
    if (!p.finished.back() &&
        !sweep::write_file(folder + "/" + sweep::kParamsFile, p.runs[i].params, reason)) {
      return error(reason);
    }
  }
  if (!sweep::write_file(p.out + "/plan.tsv", sweep::plan_file(p.runs, o.sweeps), reason)) {
    return error(reason);
  }
  return 0;
}

// Checks a sweep, then writes its folders.
int prepare(const options& o, prepared& p) {
  const int status = check_sweep(o, p);
  return status != 0 ? status : write_sweep(o, p);
}

// "8 runs, 1 failed", with ", 2 interrupted" when a signal stopped some.
std::string tally(const sweep::results& r) {
  int failed = 0;
  int interrupted = 0;
  for (const sweep::run_result& run : r.runs) {
    interrupted += run.status == "interrupted";
    failed += run.status != "ok" && run.status != "interrupted";
  }
  std::string text = std::to_string(r.runs.size()) + " runs, " + std::to_string(failed) + " failed";
  if (interrupted > 0) text += ", " + std::to_string(interrupted) + " interrupted";
  return text;
}

bool all_ok(const sweep::results& r) {
  for (const sweep::run_result& run : r.runs)
    if (run.status != "ok") return false;
  return true;
}

// Names the best run of each corpus and the results' files in dir.
void say_results(const sweep::results& r, const std::string& dir) {
  for (const std::string& problem : r.problems) {
    std::fprintf(stderr, "novric-sweep: %s: its run counts as failed\n", problem.c_str());
  }
  for (const std::string& line : sweep::best_run_lines(r)) {
    std::fprintf(stderr, "novric-sweep: %s\n", line.c_str());
  }
  std::fprintf(stderr, "novric-sweep: %s; results in %s/results.tsv and %s/index.html\n",
               tally(r).c_str(), dir.c_str(), dir.c_str());
}

// Collects the sweep in dir, with each run's scores against the gold
// files, writes its results and says how it went.
int finish_sweep(const std::string& dir, bool quiet, const std::vector<eval::gold_file>& golds) {
  sweep::results r;
  std::string reason;
  if (!sweep::collect_sweep(dir, r, reason)) return error(reason);
  std::vector<std::string> misfits;
  sweep::add_gold_scores(dir, golds, r, misfits);
  if (!sweep::write_results(dir, r, dir, reason)) return error(reason);
  for (const std::string& misfit : misfits)
    std::fprintf(stderr, "novric-sweep: %s: its scores are left empty\n", misfit.c_str());
  if (!quiet) say_results(r, dir);
  return all_ok(r) && misfits.empty() ? 0 : 1;
}

// Reads the gold files of --gold; false, with the message written, when
// one cannot be read or two are of one kind.
bool read_golds(const options& o, std::vector<eval::gold_file>& golds) {
  try {
    golds = sweep::read_gold_files(o.golds);
    return true;
  } catch (const eval::eval_error& e) {
    error(std::string("--gold: ") + e.what());
    return false;
  }
}

int command_run(const options& o) {
  std::vector<eval::gold_file> golds;
  if (!read_golds(o, golds)) return 1;
  prepared p;
  if (const int status = prepare(o, p); status != 0) return status;
  const int total = static_cast<int>(p.runs.size());
  int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::thread::hardware_concurrency());
  if (jobs < 1) jobs = 1;
  if (jobs > total) jobs = total;

  std::mutex lock;
  std::condition_variable changed;
  std::atomic<int> next{0};
  int done = 0;
  int failed = 0;
  int skipped = 0;
  std::vector<std::string> problems;
  auto work = [&] {
    for (int i = next++; i < total; i = next++) {
      const std::string& folder = p.folders[i];
      bool ok = true;
      std::string reason;
      if (!p.finished[i]) {
        sweep::run_status status;
        ok = sweep::run_one(p.novric, p.corpora[i], folder, o.switches, status, reason) &&
             status.exited && status.code == 0;
      } else {
        const sweep::run_status status = sweep::read_status(folder);
        ok = status.exited && status.code == 0;
      }
      std::lock_guard<std::mutex> hold(lock);
      ++done;
      failed += !ok;
      skipped += p.finished[i] ? 1 : 0;
      if (!reason.empty()) problems.push_back(p.runs[i].name + ": " + reason);
      changed.notify_one();
    }
  };
  const bool terminal = ::isatty(STDERR_FILENO) == 1;
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (int j = 0; j < jobs; ++j) workers.emplace_back(work);
  {
    std::unique_lock<std::mutex> hold(lock);
    while (done < total) {
      if (terminal) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        std::fprintf(stderr, "\r%s ",
                     sweep::progress_line(done, total, failed, elapsed.count(), 30).c_str());
        std::fflush(stderr);
      }
      changed.wait_for(hold, std::chrono::milliseconds(500));
    }
  }
  for (std::thread& t : workers) t.join();
  if (terminal) {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::fprintf(stderr, "\r%s\n",
                 sweep::progress_line(done, total, failed, elapsed.count(), 30).c_str());
  }
  for (const std::string& problem : problems)
    std::fprintf(stderr, "novric-sweep: %s\n", problem.c_str());
  if (skipped > 0) {
    std::fprintf(stderr, "novric-sweep: %d of %d runs had finished before and were kept\n", skipped,
                 total);
  }
  const int status = finish_sweep(p.out, false, golds);
  return problems.empty() ? status : 1;
}

int command_plan(const options& o, const char* argv0) {
  if (o.jobs > 0) return usage_error("plan takes no --jobs: the engine decides");
  if (!o.golds.empty()) return usage_error("plan takes no --gold: give it to collect");
  const std::string self = own_path();
  if (self.empty()) return error(std::string("cannot find the program ") + argv0);
  // A line end inside a word would split its command over two lines of the
  // job list, and no POSIX quoting keeps it on one. The words checked are
  // those written: the paths as typed, and as they resolve (the working
  // folder's name, or a link's target, may hold what the typed name does
  // not), all before anything is written.
  std::vector<std::string> paths = o.positional;
  paths.insert(paths.end(), {o.out, o.novric, self});
  prepared p;
  const bool typed_ok = std::all_of(paths.begin(), paths.end(), sweep::is_one_line);
  if (typed_ok) {
    if (const int status = check_sweep(o, p); status != 0) return status;
    paths.push_back(p.novric);
    paths.insert(paths.end(), p.corpora.begin(), p.corpora.end());
    paths.insert(paths.end(), p.folders.begin(), p.folders.end());
  }
  for (const std::string& path : paths) {
    if (!sweep::is_one_line(path)) {
      return error("plan cannot write a one-line command for '" + path +
                   "': it holds a line end or another control character (run takes it)");
    }
  }
  if (const int status = write_sweep(o, p); status != 0) return status;
  std::string jobs;
  for (std::size_t i = 0; i < p.runs.size(); ++i) {
    std::vector<std::string> words = {self, "one", "--novric", p.novric};
    if (o.switches.no_limits) words.push_back("--no-limits");
    if (o.switches.brief) words.push_back("--brief");
    if (!o.switches.pages) words.push_back("--no-pages");
    words.push_back("--");
    words.push_back(p.corpora[i]);
    words.push_back(p.folders[i]);
    jobs += sweep::shell_command(words) + "\n";
  }
  std::string reason;
  if (!sweep::write_file(p.out + "/jobs.txt", jobs, reason)) return error(reason);
  std::fputs(jobs.c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

int command_one(const options& o) {
  if (o.positional.size() != 2) return usage_error("one takes CORPUS and RUN_DIR");
  if (!o.sweeps.empty() || !o.params.empty() || !o.out.empty() || o.jobs > 0 || !o.golds.empty()) {
    return usage_error("one takes only --novric, --no-limits, --brief and --no-pages");
  }
  const std::string novric = find_novric(o.novric);
  if (novric.empty()) return error("no novric program found (name it with --novric PATH)");
  sweep::run_status status;
  std::string reason;
  if (!sweep::run_one(novric, o.positional[0], o.positional[1], o.switches, status, reason)) {
    return error(reason);
  }
  return status.exited && status.code == 0 ? 0 : 1;
}

int command_collect(const options& o) {
  if (!o.sweeps.empty() || !o.params.empty() || o.jobs > 0 || o.switches.no_limits ||
      o.switches.brief || !o.switches.pages || !o.novric.empty()) {
    return usage_error("collect takes only folders, reports and --out DIR");
  }
  if (o.positional.empty()) return usage_error("collect needs a sweep's folder or reports");
  if (o.out.empty()) {
    if (o.positional.size() != 1 || !sweep::is_sweep_folder(o.positional[0])) {
      return usage_error("collect needs --out DIR unless it is given one sweep's folder");
    }
    std::vector<eval::gold_file> golds;
    if (!read_golds(o, golds)) return 1;
    return finish_sweep(o.positional[0], false, golds);
  }
  if (!o.golds.empty()) return usage_error("collect takes --gold only with one sweep's folder");
  if (::mkdir(o.out.c_str(), 0777) != 0 && errno != EEXIST) {
    return error("cannot create '" + o.out + "': " + std::strerror(errno));
  }
  sweep::results r;
  std::string reason;
  if (!sweep::collect_reports(o.positional, o.out, r, reason) ||
      !sweep::write_results(o.out, r, o.out, reason)) {
    return error(reason);
  }
  say_results(r, o.out);
  return all_ok(r) ? 0 : 1;
}

int run_command(int argc, char** argv) {
  if (argc >= 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::fputs(kUsage, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  if (argc < 2) return usage_error("no command given");
  const std::string command = argv[1];
  if (command != "run" && command != "plan" && command != "collect" && command != "one") {
    return usage_error("unknown command '" + command + "'");
  }
  options o;
  bool usage = true;
  const std::string problem = read_options(argc, argv, o, usage);
  if (!problem.empty()) return usage ? usage_error(problem) : error(problem);
  if (command == "run") return command_run(o);
  if (command == "plan") return command_plan(o, argv[0]);
  if (command == "one") return command_one(o);
  return command_collect(o);
}

}  // namespace

// The line that ends the sweep when memory runs out, in any thread. Runs of
// novric already started go on to their end; their folders get no status
// file, so the next sweep does them again.
constexpr char kOutOfMemory[] = "novric-sweep: out of memory\n";

int main(int argc, char** argv) {
  std::set_new_handler(exit_out_of_memory<kOutOfMemory>);
  try {
    return run_command(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("novric-sweep: out of memory\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "novric-sweep: %s\n", e.what());
  }
  return 1;
}
