// The table of contents: links to the summary, the chart, the grammar
// tables and every section of the report that has an anchor, the sections
// of each New pattern gathered in one table of at most kMostPatternRows
// rows, each with at most kMostWindowLinks links to windows.
#ifndef NOVRIC_VIEW_CONTENTS_H_
#define NOVRIC_VIEW_CONTENTS_H_

#include <cstddef>
#include <string>
#include <vector>

#include "view/report_sections.h"
#include "view/summary.h"

namespace view {

inline constexpr std::size_t kMostWindowLinks = 20;

// What the page holds besides the summary and the report sections.
struct page_parts {
  bool chart = false;     // a section id="chart"
  bool grammars = false;  // a section id="grammars"
  bool classes = false;   // a section id="classes-learned"
};

class contents_builder {
 public:
  // A link to a section: its anchor and text.
  struct link {
    std::string id;
    std::string text;
  };

  // The next section as the page shows it (see section_folder).
  void take(const section& s, bool anchored);

  // Appends the contents as a <nav id="contents">.
  void append(std::string& out, const summary& facts, page_parts parts) const;

 private:
  // The sections of one New pattern.
  struct pattern_links {
    std::vector<link> searches;  // at most kMostWindowLinks
    std::vector<link> bests;
    long long windows = 0;     // search sections in all
    long long best_count = 0;  // best sections in all
    std::string learning;      // anchors, empty when none
    std::string probabilities;
    std::string reparse;
    std::string reparse_probabilities;
  };
  // An entry of the list of sections, or the place of the pattern table.
  struct entry {
    bool pattern_table = false;
    link to;
  };

  void append_pattern_table(std::string& out, const summary& facts) const;

  std::vector<entry> entries_;
  std::vector<pattern_links> patterns_;  // the first kMostPatternRows
  long long pattern_count_ = 0;
  bool table_placed_ = false;
  bool any_probabilities_ = false;
  bool any_reparse_ = false;
};

}  // namespace view

#endif  // NOVRIC_VIEW_CONTENTS_H_
