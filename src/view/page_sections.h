// The sections as the page shows them. The first kMostSections sections
// of New patterns each get a place and an anchor of their own; after them,
// each run of such sections is shown as one piece, so that a report of
// millions of tiny sections gives a page of about its own size. The other
// sections (at most one of each stage, and the end) always stand alone.
#ifndef NOVRIC_VIEW_PAGE_SECTIONS_H_
#define NOVRIC_VIEW_PAGE_SECTIONS_H_

#include <cstddef>
#include <functional>

#include "view/report_sections.h"

namespace view {

inline constexpr std::size_t kMostSections = 50000;

class section_folder {
 public:
  // each(s, anchored) is called for every section of the report, with
  // anchored false for those inside a run, and after each run for the run
  // itself as one anchored section of kind more ("more-1", "more-2", ...).
  explicit section_folder(const std::function<void(const section&, bool anchored)>& each)
      : each_(each) {}

  // The next section of the report.
  void take(const section& s);
  // Hands on the run still open, if any.
  void finish();

 private:
  void close_run();

  const std::function<void(const section&, bool anchored)>& each_;
  std::size_t alone_ = 0;  // New patterns' sections that stood alone
  bool in_run_ = false;
  section run_;
  long long last_pattern_ = 0;
  bool reparse_ = false;  // the run is of the re-parsing
  int runs_ = 0;
};

// True for the sections that belong to one New pattern.
bool is_pattern_section(section_kind kind);

}  // namespace view

#endif  // NOVRIC_VIEW_PAGE_SECTIONS_H_
