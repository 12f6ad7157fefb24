#include "sweep/run_one.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sweep/run_page.h"
#include "sweep/text_file.h"

extern char** environ;

namespace sweep {
namespace {

std::string in(const std::string& folder, const char* file) { return folder + "/" + file; }

std::string joined_arguments(const std::vector<std::string>& arguments) {
  std::string out;
  for (const std::string& a : arguments) {
    out += a;
    out += '\0';
  }
  return out;
}

bool same_file_text(const std::string& path, const std::string& text) {
  std::string contents;
  std::string reason;
  return read_text_file(path.c_str(), contents, reason) && contents == text;
}

// Writes the novric-view page of the folder's report and plot file.
bool write_page(const std::string& folder, std::string& reason) {
  return write_run_page(in(folder, kReportFile), in(folder, kPlotFile), in(folder, kPageFile),
                        reason);
}

}  // namespace

std::vector<std::string> novric_arguments(const std::string& corpus, const std::string& folder,
                                          bool no_limits) {
  std::vector<std::string> args;
  if (no_limits) args.push_back("--no-limits");
  args.push_back(corpus);
  args.push_back(in(folder, kParamsFile));
  args.push_back(in(folder, kReportFile));
  args.push_back(in(folder, kLatexFile));
  args.push_back(in(folder, kPlotFile));
  return args;
}

bool write_file(const std::string& path, const std::string& text, std::string& reason) {
  const std::string temporary = path + ".part";
  FILE* out = std::fopen(temporary.c_str(), "wbe");
  if (out == nullptr) {
    reason = "cannot write " + temporary + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    reason = "cannot write " + path + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool run_one(const std::string& novric_path, const std::string& corpus, const std::string& folder,
             bool no_limits, run_status& status, std::string& reason) {
  status = run_status();
  std::remove(in(folder, kStatusFile).c_str());
  const std::vector<std::string> arguments = novric_arguments(corpus, folder, no_limits);
  if (!write_file(in(folder, kArgsFile), joined_arguments(arguments), reason)) return false;
  for (const char* old : {kReportFile, kLatexFile, kPlotFile, kPageFile}) {
    std::remove(in(folder, old).c_str());
  }

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(novric_path.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const std::string log = in(folder, kLogFile);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, novric_path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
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

  if (!write_page(folder, reason)) return false;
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
  if (!read_text_file(in(folder, kStatusFile).c_str(), text, reason)) return status;
  char how[16] = {};
  int code = 0;
  double wall = -1;
  long peak = -1;
  if (std::sscanf(text.c_str(), "%15s %d wall_seconds %lf peak_kb %ld", how, &code, &wall, &peak) !=
      4) {
    return status;
  }
  const std::string kind = how;
  if (kind != "exit" && kind != "signal") return status;
  status.known = true;
  status.exited = kind == "exit";
  status.code = code;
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
