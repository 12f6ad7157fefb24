#include "sweep/run_one.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "sweep/run_page.h"
#include "sweep/text_file.h"

extern char** environ;

namespace sweep {
namespace {

std::string in(const std::string& folder, const char* file) { return folder + "/" + file; }

// Ending each argument with a NUL keeps the boundaries: "a b" as one argument differs from "a" and
// "b" as two.
std::string joined_arguments(const std::vector<std::string>& arguments) {
  std::string out;
  for (const std::string& a : arguments) {
    out += a;
    out += '\0';
  }
  return out;
}

// The most bytes of a status file: its three lines are far shorter.
constexpr std::size_t kMostStatusBytes = 256;

// The largest figures a status file may give: an exit status, a signal's
// number, a wall time (about 30 years) and a peak size (1 PiB, in KB).
constexpr long kMostExitStatus = 255;
constexpr long kMostSignal = 64;
constexpr double kMostWallSeconds = 1e9;
constexpr long kMostPeakKb = 1L << 40;

bool same_file_text(const std::string& path, const std::string& text) {
  std::string contents;
  std::string reason;
  read_rules rules;
  rules.most_bytes = text.size();
  return read_text_file(path, rules, contents, reason) && contents == text;
}

// The run's files, which the sweep and novric write.
constexpr const char* kRunFiles[] = {kParamsFile, kArgsFile, kReportFile, kLatexFile, kPlotFile,
                                     kResultFile, kLogFile,  kPageFile,   kStatusFile};

// Empty when the folder and every run file in it may be written: the
// folder is no symbolic link, and each run file is missing or a regular
// file; else the message naming the first that is not.
std::string folder_problem(const std::string& folder) {
  std::string problem = not_a_plain_folder(folder);
  for (const char* file : kRunFiles) {
    if (problem.empty()) problem = not_a_plain_file(in(folder, file));
  }
  return problem.empty() ? "" : problem + ": the run is not done";
}

bool same_identity(const struct stat& a, const std::string& path) {
  struct stat b {};
  return ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the folder's run.log for novric's standard output and error, as
// novric opens its outputs: through no link, without waiting, without
// emptying it until it is known to be a regular file and none of inputs.
// Returns the descriptor, or -1 with reason set.
int open_log(const std::string& folder, const std::vector<std::string>& inputs,
             std::string& reason) {
  const std::string log = in(folder, kLogFile);
  const int fd =
      ::open(log.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    reason = errno == ELOOP ? "'" + log + "' is a symbolic link: the run is not done"
                            : "cannot write " + log + ": " + std::strerror(errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    reason = "cannot write " + log + ": " + std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    reason = "'" + log + "' is not a regular file: the run is not done";
  } else {
    for (const std::string& input : inputs) {
      if (same_identity(info, input)) {
        reason = "'" + log + "' is the same file as '" + input + "': the run is not done";
        break;
      }
    }
  }
  if (reason.empty() &&
      (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 || ::ftruncate(fd, 0) != 0)) {
    reason = "cannot write " + log + ": " + std::strerror(errno);
  }
  if (reason.empty()) return fd;
  ::close(fd);
  return -1;
}

// Reads a whole number from text at *at up to the line end; false when
// it is not one within [low, high].
bool read_whole(std::string_view text, std::size_t& at, long low, long high, long& out) {
  const std::size_t end = text.find('\n', at);
  if (end == std::string_view::npos) return false;
  const auto [stop, error] = std::from_chars(text.data() + at, text.data() + end, out);
  if (error != std::errc() || stop != text.data() + end || out < low || out > high) return false;
  at = end + 1;
  return true;
}

bool read_seconds(std::string_view text, std::size_t& at, double& out) {
  const std::size_t end = text.find('\n', at);
  if (end == std::string_view::npos) return false;
  const auto [stop, error] = std::from_chars(text.data() + at, text.data() + end, out);
  if (error != std::errc() || stop != text.data() + end || !(out >= 0) ||
      !(out <= kMostWallSeconds)) {
    return false;
  }
  at = end + 1;
  return true;
}

// text from at begins with word; at moves past it.
bool read_word(std::string_view text, std::size_t& at, std::string_view word) {
  if (text.substr(at, word.size()) != word) return false;
  at += word.size();
  return true;
}

// Writes the novric-view page of the folder's report and plot file.
bool write_page(const std::string& folder, std::string& reason) {
  return write_run_page(in(folder, kReportFile), in(folder, kPlotFile), in(folder, kPageFile),
                        false, reason);
}

}  // namespace

std::vector<std::string> novric_arguments(const std::string& corpus, const std::string& folder,
                                          const run_switches& switches) {
  std::vector<std::string> args;
  if (switches.no_limits) args.push_back("--no-limits");
  if (switches.brief) args.push_back("--brief");
  args.push_back("--result");
  args.push_back(in(folder, kResultFile));
  args.push_back(corpus);
  args.push_back(in(folder, kParamsFile));
  args.push_back(in(folder, kReportFile));
  args.push_back(in(folder, kLatexFile));
  args.push_back(in(folder, kPlotFile));
  return args;
}

bool run_one(const std::string& novric_path, const std::string& corpus, const std::string& folder,
             const run_switches& switches, run_status& status, std::string& reason) {
  status = run_status();
  reason = folder_problem(folder);
  if (!reason.empty()) return false;
  std::remove(in(folder, kStatusFile).c_str());
  const std::vector<std::string> arguments = novric_arguments(corpus, folder, switches);
  if (!write_file(in(folder, kArgsFile), joined_arguments(arguments), reason)) return false;
  for (const char* old : {kReportFile, kLatexFile, kPlotFile, kResultFile, kPageFile}) {
    std::remove(in(folder, old).c_str());
  }

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(novric_path.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const int log = open_log(folder, {corpus, in(folder, kParamsFile), novric_path}, reason);
  if (log < 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, log, 1);
  posix_spawn_file_actions_adddup2(&actions, log, 2);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, novric_path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(log);
  if (spawned != 0) {
    reason = "cannot start " + novric_path + ": " + std::strerror(spawned);
    return false;
  }
  int wait_status = 0;
  struct rusage usage {};
  while (wait4(pid, &wait_status, 0, &usage) < 0) {
    if (errno != EINTR) {
      reason = std::string("cannot wait for novric: ") + std::strerror(errno);
      return false;
    }
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  status.known = true;
  status.exited = WIFEXITED(wait_status);
  status.code = status.exited ? WEXITSTATUS(wait_status) : WTERMSIG(wait_status);
  status.wall_seconds = wall.count();
  status.peak_kb = usage.ru_maxrss;

  if (switches.pages && !write_page(folder, reason)) return false;
  char text[160];
  std::snprintf(text, sizeof text, "%s %d\nwall_seconds %.3f\npeak_kb %ld\n",
                status.exited ? "exit" : "signal", status.code, status.wall_seconds,
                status.peak_kb);
  return write_file(in(folder, kStatusFile), text, reason);
}

run_status read_status(const std::string& folder) {
  run_status status;
  std::string text;
  std::string reason;
  read_rules rules;
  rules.most_bytes = kMostStatusBytes;
  if (!read_text_file(in(folder, kStatusFile), rules, text, reason)) return status;
  // Exactly the three lines run_one writes, each figure within its range;
  // anything else is no status, and the run is done again.
  std::size_t at = 0;
  const bool exited = read_word(text, at, "exit ");
  long code = 0;
  double wall = 0;
  long peak = 0;
  if ((!exited && !read_word(text, at, "signal ")) ||
      !read_whole(text, at, exited ? 0 : 1, exited ? kMostExitStatus : kMostSignal, code) ||
      !read_word(text, at, "wall_seconds ") || !read_seconds(text, at, wall) ||
      !read_word(text, at, "peak_kb ") || !read_whole(text, at, 0, kMostPeakKb, peak) ||
      at != text.size()) {
    return status;
  }
  status.known = true;
  status.exited = exited;
  status.code = static_cast<int>(code);
  status.wall_seconds = wall;
  status.peak_kb = peak;
  return status;
}

bool was_interrupted(const run_status& status) {
  if (!status.known) return false;
  if (status.exited) return status.code == 128 + SIGINT || status.code == 128 + SIGTERM;
  return status.code == SIGINT || status.code == SIGTERM;
}

bool is_finished(const std::string& folder, const std::string& params,
                 const std::vector<std::string>& arguments) {
  const run_status status = read_status(folder);
  return status.known && !was_interrupted(status) &&
         same_file_text(in(folder, kParamsFile), params) &&
         same_file_text(in(folder, kArgsFile), joined_arguments(arguments));
}

}  // namespace sweep
