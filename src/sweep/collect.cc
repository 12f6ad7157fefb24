#include "sweep/collect.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <set>

#include "sweep/index_page.h"
#include "sweep/run_name.h"
#include "sweep/run_page.h"
#include "sweep/sweep_plan.h"
#include "sweep/text_file.h"
#include "view/input_file.h"

namespace sweep {
namespace {

constexpr const char* kPlanFile = "plan.tsv";

// False also when the path does not exist, so collect_reports() then takes a mistyped folder for a
// bare report and fails when it tries to read it.
bool is_folder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ends_with(const std::string& text, std::string_view suffix) {
  // The size is tested first because the unsigned subtraction would wrap for a text shorter than
  // the suffix.
  return text.size() >= suffix.size() &&
         std::string_view(text).substr(text.size() - suffix.size()) == suffix;
}

// The most bytes of a plan file: a line per run.
constexpr std::size_t kMostPlanBytes = std::size_t{64} << 20;

// A run's files, open for reading where they lie.
struct run_files {
  std::unique_ptr<view::byte_source> report;  // null when there is none
  std::unique_ptr<view::byte_source> plot;    // null when there is none
  std::unique_ptr<view::byte_source> result;  // a run folder's result file; null when none
  run_status status;
  std::string problem;  // a file that was refused, named
};

// Opens path, a regular file (through a symbolic link only when
// follow_links); null when there is none, or, with problem set, when it is
// refused or cannot be read.
std::unique_ptr<view::byte_source> open_run_file(const std::string& path, bool follow_links,
                                                 std::string& problem) {
  struct stat info {};
  const int found = follow_links ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
  if (found != 0 && errno == ENOENT) return nullptr;
  try {
    return view::open_regular_input(path.c_str(), path, follow_links);
  } catch (const view::input_error& e) {
    if (problem.empty()) problem = e.what();
    return nullptr;
  }
}

// The files of a run: its report, its plot file and, for a run folder, its
// result file and status file. The files of a run folder are read through
// no link. A result file that is refused is left out: the report stands.
run_files read_run_files(const std::string& report, const std::string& plot,
                         const std::string& folder) {
  run_files f;
  const bool follow_links = folder.empty();
  f.report = open_run_file(report, follow_links, f.problem);
  f.plot = open_run_file(plot, follow_links, f.problem);
  if (!folder.empty()) {
    std::string ignored;
    f.result = open_run_file(folder + "/" + kResultFile, false, ignored);
    f.status = read_status(folder);
  }
  return f;
}

// The run's row; a file refused fails it, its message as the ending.
run_result result_of(const run_files& f, results& out) {
  run_result r = read_result(f.report.get(), f.plot.get(), f.status, f.result.get());
  if (!f.problem.empty()) {
    r.status = "failed";
    r.ending = one_line(f.problem);
    out.problems.push_back(f.problem);
  }
  return r;
}

// One input of collect_reports, as files to read.
struct input_run {
  std::string name_hint;
  std::string report;
  std::string plot;
  std::string folder;  // empty for a bare report
};

}  // namespace

bool is_sweep_folder(const std::string& dir) {
  struct stat info {};
  return ::stat((dir + "/" + kPlanFile).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool collect_sweep(const std::string& dir, results& out, std::string& reason) {
  std::string text;
  const std::string plan_path = dir + "/" + kPlanFile;
  read_rules rules;
  rules.most_bytes = kMostPlanBytes;
  if (!read_text_file(plan_path, rules, text, reason)) {
    reason = "cannot read " + plan_path + ": " + reason;
    return false;
  }
  std::vector<planned_run> runs;
  if (!read_plan_file(text, out.keywords, runs, reason)) {
    reason = plan_path + ": " + reason;
    return false;
  }
  out.runs.clear();
  out.problems.clear();
  for (const planned_run& p : runs) {
    const std::string folder = dir + "/runs/" + p.name;
    run_result r = result_of(
        read_run_files(folder + "/" + kReportFile, folder + "/" + kPlotFile, folder), out);
    r.name = p.name;
    r.corpus = p.corpus;
    r.values = p.values;
    // A run made without its page (--no-pages) is linked to its report.
    struct stat page {};
    const std::string page_path = folder + "/" + kPageFile;
    r.page =
        "runs/" + p.name + "/" +
        (::lstat(page_path.c_str(), &page) == 0 && S_ISREG(page.st_mode) ? kPageFile : kReportFile);
    out.runs.push_back(std::move(r));
  }
  return true;
}

bool collect_reports(const std::vector<std::string>& inputs, const std::string& out_dir,
                     results& out, std::string& reason) {
  std::vector<input_run> todo;
  for (const std::string& in : inputs) {
    if (is_sweep_folder(in)) {
      results sweep;
      if (!collect_sweep(in, sweep, reason)) return false;
      for (const run_result& r : sweep.runs) {
        const std::string folder = in + "/runs/" + r.name;
        todo.push_back({r.name, folder + "/" + kReportFile, folder + "/" + kPlotFile, folder});
      }
    } else if (is_folder(in)) {
      todo.push_back({in, in + "/" + kReportFile, in + "/" + kPlotFile, in});
    } else {
      const std::string plot = ends_with(in, ".report")
                                   ? in.substr(0, in.size() - std::strlen(".report")) + ".plot"
                                   : in + ".plot";
      todo.push_back({in, in, plot, ""});
    }
  }
  const std::string pages = out_dir + "/pages";
  if (::mkdir(pages.c_str(), 0777) != 0 && errno != EEXIST) {
    reason = "cannot create " + pages + ": " + std::strerror(errno);
    return false;
  }
  reason = not_a_plain_folder(pages);
  if (!reason.empty()) return false;
  std::set<std::string> taken;
  out.runs.clear();
  out.problems.clear();
  for (const input_run& in : todo) {
    const run_files f = read_run_files(in.report, in.plot, in.folder);
    // A report named that is refused ends the collection; a run folder's
    // refused report is a failed row.
    if (f.report == nullptr && (in.folder.empty() || f.problem.empty())) {
      reason = !f.problem.empty()
                   ? f.problem
                   : "cannot read the report " + in.report + ": " + std::strerror(ENOENT);
      return false;
    }
    run_result r = result_of(f, out);
    std::string hint = in.name_hint;
    if (ends_with(hint, "/" + std::string(kReportFile))) hint.resize(hint.size() - 11);
    r.name = run_name(corpus_stem(hint), {}, taken);
    r.corpus = r.input_file;
    r.page = "pages/" + r.name + ".html";
    if (!write_run_page(in.report, in.plot, out_dir + "/" + r.page, in.folder.empty(), reason)) {
      return false;
    }
    out.runs.push_back(std::move(r));
  }
  // The swept columns: every echoed parameter whose value is not the same
  // in every report, in the order of the first report that gives it.
  out.keywords.clear();
  for (const run_result& r : out.runs) {
    for (const auto& parameter : r.parameters) {
      const std::string& label = parameter.first;
      if (std::find(out.keywords.begin(), out.keywords.end(), label) != out.keywords.end()) {
        continue;
      }
      for (const run_result& other : out.runs) {
        auto it = std::find_if(other.parameters.begin(), other.parameters.end(),
                               [&](const auto& p) { return p.first == label; });
        if (it == other.parameters.end() || it->second != parameter.second) {
          out.keywords.push_back(label);
          break;
        }
      }
    }
  }
  for (run_result& r : out.runs) {
    for (const std::string& k : out.keywords) {
      auto it = std::find_if(r.parameters.begin(), r.parameters.end(),
                             [&](const auto& p) { return p.first == k; });
      r.values.push_back(it == r.parameters.end() ? "" : it->second);
    }
  }
  return true;
}

bool write_results(const std::string& dir, const results& r, const std::string& title,
                   std::string& reason) {
  // Stops at the first file that fails, leaving those already written in place.
  return write_file(dir + "/results.tsv", results_tsv(r), reason) &&
         write_file(dir + "/results.csv", results_csv(r), reason) &&
         write_file(dir + "/index.html", render_index(r, title), reason);
}

}  // namespace sweep
