#include "sweep/run_page.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "sweep/run_one.h"
#include "sweep/text_file.h"
#include "view/html.h"
#include "view/input_file.h"
#include "view/page.h"
#include "view/page_out.h"

namespace sweep {
namespace {

// A link counts as a file of its own unless links are followed.
bool exists(const std::string& path, bool follow_links) {
  struct stat info {};
  return (follow_links ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) == 0;
}

// Writes the viewer's page of the report to out; throws what the viewer
// throws.
void write_view_page(const std::string& report, const std::string& plot, bool follow_links,
                     std::FILE* out) {
  const std::unique_ptr<view::byte_source> report_file =
      view::open_regular_input(report.c_str(), report, follow_links);
  std::unique_ptr<view::byte_source> plot_file;
  view::page_files files;
  files.report_name = report;
  files.report = report_file.get();
  if (exists(plot, follow_links)) {
    plot_file = view::open_regular_input(plot.c_str(), plot, follow_links);
    files.plot_name = plot;
    files.plot = plot_file.get();
  }
  view::file_sink sink(out);
  view::write_page(files, sink);
  sink.finish();
}

// A page that says why the run has no page of its report.
std::string note_page(const std::string& why) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<title>No report</title></head><body><p>";
  view::append_escaped(out, why);
  out += "</p></body></html>\n";
  return out;
}

}  // namespace

bool write_run_page(const std::string& report, const std::string& plot,
                    const std::string& page_path, bool follow_links, std::string& reason) {
  const std::string temporary = page_path + ".part";
  std::FILE* out = create_temporary(page_path, reason);
  if (out == nullptr) return false;
  bool written = true;
  std::string not_shown;  // why the viewer cannot show the report
  try {
    write_view_page(report, plot, follow_links, out);
  } catch (const view::output_error& e) {
    reason = "cannot write " + temporary + ": " + e.what();
    written = false;
  } catch (const std::exception& e) {
    not_shown = e.what();
  }
  const bool closed = std::fclose(out) == 0;
  if (!not_shown.empty()) {
    std::remove(temporary.c_str());
    return write_file(page_path, note_page(not_shown), reason);
  }
  if (written && (!closed || std::rename(temporary.c_str(), page_path.c_str()) != 0)) {
    reason = "cannot write " + page_path + ": " + std::strerror(errno);
    written = false;
  }
  if (!written) std::remove(temporary.c_str());
  return written;
}

}  // namespace sweep
