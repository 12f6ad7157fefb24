// One run of a sweep: the unchanged novric program on a corpus and the
// run folder's parameters file, its outputs, its page and its status.
//
// A run folder holds run.params (written by the sweep), run.args (the
// program's arguments after its name, NUL-separated, written before it
// starts), run.report, run.tex, run.plot, run.json (the result file of
// novric --result), run.log (its standard output and error), run.html (the
// novric-view page) and, once the program has ended and the page is
// written, run.status.
#ifndef NOVRIC_SWEEP_RUN_ONE_H_
#define NOVRIC_SWEEP_RUN_ONE_H_

#include <string>
#include <vector>

namespace sweep {

inline constexpr const char* kParamsFile = "run.params";
inline constexpr const char* kArgsFile = "run.args";
inline constexpr const char* kReportFile = "run.report";
inline constexpr const char* kLatexFile = "run.tex";
inline constexpr const char* kPlotFile = "run.plot";
inline constexpr const char* kResultFile = "run.json";
inline constexpr const char* kLogFile = "run.log";
inline constexpr const char* kPageFile = "run.html";
inline constexpr const char* kStatusFile = "run.status";

// How the program ended, as run.status records it.
struct run_status {
  bool known = false;        // a status file was read
  bool exited = false;       // it exited (rather than died of a signal)
  int code = 0;              // the exit status, or the signal's number
  double wall_seconds = -1;  // negative when unknown
  long peak_kb = -1;         // the peak resident size; negative when unknown
};

// How the runs of a sweep are made: novric with --no-limits, with --brief
// (a brief report), and whether each run's page is written (--no-pages
// leaves it out).
struct run_switches {
  bool no_limits = false;
  bool brief = false;
  bool pages = true;
};

// The arguments novric gets for a run in folder (after the program's name).
std::vector<std::string> novric_arguments(const std::string& corpus, const std::string& folder,
                                          const run_switches& switches);

// Runs novric (the program at novric_path, spawned without a shell) in
// folder, whose run.params must be written, then writes the page (unless
// switches.pages is false) and the status file. False with reason set, before anything is changed,
// when the folder is a symbolic link, a run file in it is a link or not a regular file, or run.log
// is the corpus, run.params or the program; false too when the program cannot be started or a file
// of the folder cannot be written. A run that fails is not an error here, its status says so.
bool run_one(const std::string& novric_path, const std::string& corpus, const std::string& folder,
             const run_switches& switches, run_status& status, std::string& reason);

// Reads folder's run.status; known is false when it is missing, is a link
// or not a regular file, or is not exactly the lines run_one writes with
// figures in range (exit 0-255, signal 1-64, wall time 0 to 1e9 s, peak
// size 0 to 2^40 KB).
run_status read_status(const std::string& folder);

// True when the status is that of a run stopped by SIGINT or SIGTERM:
// novric's exit status 130 or 143 (it stopped at a safe point), or death by
// one of those signals.
bool was_interrupted(const run_status& status);

// True when folder holds a finished run of these arguments: its status
// file, not that of an interrupted run (which a resumed sweep runs again),
// and run.params and run.args equal to params and the arguments.
bool is_finished(const std::string& folder, const std::string& params,
                 const std::vector<std::string>& arguments);

}  // namespace sweep

#endif  // NOVRIC_SWEEP_RUN_ONE_H_
