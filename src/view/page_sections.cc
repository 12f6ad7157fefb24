/*
 * Hands sections to a callback as they come and, once the limit is used up, also gathers
 * neighbouring pattern sections into a run. finish() must follow the last take(), or an open run
 * is never handed on.
 */
#include "view/page_sections.h"

#include <string>

namespace view {

bool is_pattern_section(section_kind kind) {
  switch (kind) {
    case section_kind::search:
    case section_kind::best:
    case section_kind::learning:
    case section_kind::probabilities:
    case section_kind::reparse_pattern:
    case section_kind::reparse_probabilities:
      return true;
    default:
      return false;
  }
}

void section_folder::take(const section& s) {
  // The open run is closed first, so that it reaches the callback before this section.
  if (!is_pattern_section(s.kind)) {
    close_run();
    each_(s, true);
    return;
  }
  if (alone_ < kMostSections) {
    ++alone_;
    each_(s, true);
    return;
  }
  const bool reparse =
      s.kind == section_kind::reparse_pattern || s.kind == section_kind::reparse_probabilities;
  // The title has one wording for the whole run, so re-parsing sections never share a run with
  // others.
  if (in_run_ && reparse != reparse_) close_run();
  if (!in_run_) {
    in_run_ = true;
    reparse_ = reparse;
    run_ = section{};
    run_.kind = section_kind::more;
    run_.begin = s.begin;
    run_.pattern = s.pattern;
  }
  run_.end = s.end;
  run_.lines += s.lines;
  ++run_.parts;
  last_pattern_ = s.pattern;
  each_(s, false);
}

void section_folder::finish() { close_run(); }

void section_folder::close_run() {
  if (!in_run_) return;
  in_run_ = false;
  ++runs_;
  run_.id = "more-" + std::to_string(runs_);
  // A run from pattern 7 to 9 gives "New patterns 7 to 9"; one within 7, "New pattern 7".
  std::string patterns =
      run_.pattern == last_pattern_
          ? "New pattern " + std::to_string(run_.pattern)
          : "New patterns " + std::to_string(run_.pattern) + " to " + std::to_string(last_pattern_);
  run_.title = reparse_ ? "Re-parsing of " + patterns : patterns;
  each_(run_, true);
}

}  // namespace view
