/*
 * Builds the page's table of contents in two phases: take() gathers links and counts from one
 * section at a time, then append() writes them out in the order they came. Sections that belong to
 * no New pattern become list entries at once. Those of a New pattern are gathered into one row per
 * pattern, and a single marker among the entries holds the place of that table. Caps on rows and
 * links bound the table's size, while the counts go on past them so that notes can give totals.
 */
#include "view/contents.h"

#include <algorithm>

#include "view/html.h"
#include "view/page_sections.h"

namespace view {

void contents_builder::take(const section& s, bool anchored) {
  if (!is_pattern_section(s.kind)) {
    entries_.push_back({false, {s.id, s.title}});
    return;
  }
  if (s.pattern < 1) return;
  // The marker goes in at the first section of a numbered New pattern, even one past the row cap
  // or without an anchor, and only once.
  if (!table_placed_) {
    entries_.push_back({true, {}});
    table_placed_ = true;
  }
  // Taken before the row cap returns, so the note under the table can give the full count.
  pattern_count_ = std::max(pattern_count_, s.pattern);
  if (s.pattern > static_cast<long long>(kMostPatternRows)) return;
  // Rows are indexed by pattern number less 1; a jump from 2 to 5 makes empty rows for 3 and 4.
  if (static_cast<long long>(patterns_.size()) < s.pattern) patterns_.resize(s.pattern);
  pattern_links& p = patterns_[s.pattern - 1];
  // Counted before the anchored test, so that windows without a link still show in the count.
  if (s.kind == section_kind::search) ++p.windows;
  if (s.kind == section_kind::best) ++p.best_count;
  if (!anchored) return;
  const std::string window = "w" + std::to_string(s.window);
  switch (s.kind) {
    case section_kind::search:
      if (p.searches.size() < kMostWindowLinks) p.searches.push_back({s.id, window});
      break;
    case section_kind::best:
      if (p.bests.size() < kMostWindowLinks) p.bests.push_back({s.id, window});
      break;
    case section_kind::learning:
      p.learning = s.id;
      break;
    case section_kind::probabilities:
      p.probabilities = s.id;
      any_probabilities_ = true;
      break;
    case section_kind::reparse_pattern:
      p.reparse = s.id;
      any_reparse_ = true;
      break;
    case section_kind::reparse_probabilities:
      p.reparse_probabilities = s.id;
      break;
    default:
      break;
  }
}

namespace {

// One link per window, named by the window when there are several.
void append_window_links(std::string& out, const std::vector<contents_builder::link>& windows,
                         std::string_view single, long long all) {
  for (std::size_t i = 0; i < windows.size(); ++i) {
    if (i > 0) out += ' ';
    // The plain word needs a single link and a count of at most 1: one link out of 3 windows is
    // still named by its window, such as w1.
    append_link(out, windows[i].id,
                windows.size() == 1 && all <= 1 ? single : std::string_view(windows[i].text));
  }
}

void append_optional_link(std::string& out, const std::string& id, std::string_view text) {
  if (!id.empty()) append_link(out, id, text);
}

}  // namespace

void contents_builder::append_pattern_table(std::string& out, const summary& facts) const {
  out +=
      "<div class=\"scroll\"><table class=\"toc-patterns\">\n<thead><tr><th>#</th><th>New "
      "pattern</th><th>Search</th><th>Best alignments</th><th>Learning</th>";
  if (any_probabilities_) out += "<th>Probabilities</th>";
  if (any_reparse_) out += "<th>Re-parsing</th>";
  out += "</tr></thead>\n<tbody>\n";
  for (std::size_t i = 0; i < patterns_.size(); ++i) {
    const pattern_links& p = patterns_[i];
    out += "<tr><td class=\"num\">";
    append_number(out, static_cast<long long>(i + 1));
    out += "</td><td class=\"mono\">";
    // A pattern beyond those in facts keeps its row, with this cell empty.
    if (i < facts.patterns.size()) append_escaped(out, facts.patterns[i].pattern);
    out += "</td><td>";
    append_window_links(out, p.searches, "search", p.windows);
    // True when windows were left out of the links, for want of an anchor or by the link cap.
    if (p.windows > static_cast<long long>(p.searches.size())) {
      out += " <span class=\"note\">(";
      append_number(out, p.windows);
      out += " windows)</span>";
    }
    out += "</td><td>";
    append_window_links(out, p.bests, "best", p.best_count);
    out += "</td><td>";
    append_optional_link(out, p.learning, "learning");
    out += "</td>";
    // The header tests the same flag, so a row without such a link still gets its empty cell and
    // the columns line up.
    if (any_probabilities_) {
      out += "<td>";
      append_optional_link(out, p.probabilities, "probabilities");
      out += "</td>";
    }
    if (any_reparse_) {
      out += "<td>";
      append_optional_link(out, p.reparse, "re-parsing");
      if (!p.reparse_probabilities.empty()) {
        out += ' ';
        append_link(out, p.reparse_probabilities, "probabilities");
      }
      out += "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table></div>\n";
  if (pattern_count_ > static_cast<long long>(patterns_.size())) {
    out += "<p class=\"note toc-label\">The report has ";
    append_number(out, pattern_count_);
    out += " New patterns; the table lists the first ";
    append_number(out, static_cast<long long>(patterns_.size()));
    out += ". The sections of the others are in the report below.</p>\n";
  }
}

void contents_builder::append(std::string& out, const summary& facts, page_parts parts) const {
  out += "<nav id=\"contents\">\n<h2>Contents</h2>\n<ol class=\"toc\">\n<li>";
  append_link(out, "summary", "Summary");
  out += "</li>\n";
  if (parts.chart) {
    out += "<li>";
    append_link(out, "chart", "Chart of the plot file");
    out += "</li>\n";
  }
  if (parts.grammars) {
    out += "<li>";
    append_link(out, "grammars", "Grammar tables");
    out += "</li>\n";
  }
  if (parts.classes) {
    out += "<li>";
    append_link(out, "classes-learned", "Classes learned");
    out += "</li>\n";
  }
  out += "<li>";
  append_link(out, "report", "The report");
  out += "</li>\n</ol>\n";

  // The sections in order, in lists of columns, with the sections of the
  // New patterns as one table where the first of them stands.
  bool list_open = false;
  int number = 0;
  for (const entry& e : entries_) {
    if (e.pattern_table) {
      // An open list has to end before the table, and the next section then opens a new one.
      if (list_open) out += "</ol>\n";
      list_open = false;
      out += "<p class=\"toc-label\">The New patterns, one row each:</p>\n";
      append_pattern_table(out, facts);
      continue;
    }
    if (!list_open) {
      out += "<ol class=\"toc-sections\" start=\"";
      // Numbering carries on across the table: after 3 listed sections the next list starts at 4.
      append_number(out, number + 1);
      out += "\">\n";
      list_open = true;
    }
    ++number;
    out += "<li>";
    append_link(out, e.to.id, e.to.text);
    out += "</li>\n";
  }
  if (list_open) out += "</ol>\n";
  out += "</nav>\n";
}

}  // namespace view
