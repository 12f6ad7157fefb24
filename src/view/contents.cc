#include "view/contents.h"

#include <vector>

#include "view/html.h"

namespace view {
namespace {

// The sections of one New pattern, by anchor.
struct pattern_links {
  std::vector<const section*> searches;
  std::vector<const section*> bests;
  const section* learning = nullptr;
  const section* probabilities = nullptr;
  const section* reparse = nullptr;
  const section* reparse_probabilities = nullptr;
};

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

std::vector<pattern_links> gather(const split_report& split) {
  std::vector<pattern_links> links;
  for (const section& s : split.sections) {
    if (!is_pattern_section(s.kind) || s.pattern < 1) continue;
    if (static_cast<int>(links.size()) < s.pattern) links.resize(s.pattern);
    pattern_links& p = links[s.pattern - 1];
    switch (s.kind) {
      case section_kind::search:
        p.searches.push_back(&s);
        break;
      case section_kind::best:
        p.bests.push_back(&s);
        break;
      case section_kind::learning:
        p.learning = &s;
        break;
      case section_kind::probabilities:
        p.probabilities = &s;
        break;
      case section_kind::reparse_pattern:
        p.reparse = &s;
        break;
      case section_kind::reparse_probabilities:
        p.reparse_probabilities = &s;
        break;
      default:
        break;
    }
  }
  return links;
}

// One link per window, named by the window when there are several.
void append_window_links(std::string& out, const std::vector<const section*>& windows,
                         std::string_view single) {
  for (std::size_t i = 0; i < windows.size(); ++i) {
    if (i > 0) out += ' ';
    const section& s = *windows[i];
    append_link(out, s.id,
                windows.size() == 1 ? std::string(single) : "w" + std::to_string(s.window));
  }
}

void append_optional_link(std::string& out, const section* s, std::string_view text) {
  if (s != nullptr) append_link(out, s->id, text);
}

void append_pattern_table(std::string& out, const std::vector<pattern_links>& links,
                          const summary& facts) {
  // The columns of probabilities and re-parsing only when some pattern
  // has such a section.
  bool probabilities = false;
  bool reparse = false;
  for (const pattern_links& p : links) {
    probabilities = probabilities || p.probabilities != nullptr;
    reparse = reparse || p.reparse != nullptr;
  }
  out +=
      "<div class=\"scroll\"><table class=\"toc-patterns\">\n<thead><tr><th>#</th><th>New "
      "pattern</th><th>Search</th><th>Best alignments</th><th>Learning</th>";
  if (probabilities) out += "<th>Probabilities</th>";
  if (reparse) out += "<th>Re-parsing</th>";
  out += "</tr></thead>\n<tbody>\n";
  for (std::size_t i = 0; i < links.size(); ++i) {
    const pattern_links& p = links[i];
    out += "<tr><td class=\"num\">";
    append_number(out, static_cast<long long>(i + 1));
    out += "</td><td class=\"mono\">";
    if (i < facts.patterns.size()) append_escaped(out, facts.patterns[i].pattern);
    out += "</td><td>";
    append_window_links(out, p.searches, "search");
    out += "</td><td>";
    append_window_links(out, p.bests, "best");
    out += "</td><td>";
    append_optional_link(out, p.learning, "learning");
    out += "</td>";
    if (probabilities) {
      out += "<td>";
      append_optional_link(out, p.probabilities, "probabilities");
      out += "</td>";
    }
    if (reparse) {
      out += "<td>";
      append_optional_link(out, p.reparse, "re-parsing");
      if (p.reparse_probabilities != nullptr) {
        out += ' ';
        append_link(out, p.reparse_probabilities->id, "probabilities");
      }
      out += "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table></div>\n";
}

}  // namespace

void append_contents(std::string& out, const split_report& split, const summary& facts,
                     page_parts parts) {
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
  out += "<li>";
  append_link(out, "report", "The report");
  out += "</li>\n</ol>\n";

  // The sections in order, in lists of columns, with the sections of the
  // New patterns as one table where the first of them stands.
  const std::vector<pattern_links> links = gather(split);
  bool list_open = false;
  bool table_written = false;
  int number = 0;
  for (const section& s : split.sections) {
    if (is_pattern_section(s.kind)) {
      if (!table_written && s.pattern >= 1) {
        if (list_open) out += "</ol>\n";
        list_open = false;
        out += "<p class=\"toc-label\">The New patterns, one row each:</p>\n";
        append_pattern_table(out, links, facts);
        table_written = true;
      }
      continue;
    }
    if (!list_open) {
      out += "<ol class=\"toc-sections\" start=\"";
      append_number(out, number + 1);
      out += "\">\n";
      list_open = true;
    }
    ++number;
    out += "<li>";
    append_link(out, s.id, s.title);
    out += "</li>\n";
  }
  if (list_open) out += "</ol>\n";
  out += "</nav>\n";
}

}  // namespace view
