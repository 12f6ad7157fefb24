#include "view/grammar_tables.h"

#include <vector>

#include "view/grammar_listing.h"
#include "view/html.h"

namespace view {
namespace {

bool is_table_source(section_kind kind) {
  return kind == section_kind::final_grammars || kind == section_kind::renamed;
}

void append_rows(std::string& out, const section& source,
                 const std::vector<grammar_listing>& grammars) {
  out += "<p class=\"source\">From the report section ";
  append_link(out, source.id, source.title);
  out += ".</p>\n";
  if (grammars.empty()) {
    out += "<p class=\"note\">The report lists no grammar here.</p>\n";
    return;
  }
  out +=
      "<div class=\"scroll\"><table class=\"grammars\">\n<thead><tr><th>Grammar</th><th>G</th>"
      "<th>E</th><th>Score</th><th>Patterns</th></tr></thead>\n<tbody>\n";
  for (const grammar_listing& g : grammars) {
    out += "<tr><td class=\"num\">ID";
    append_escaped(out, g.id);
    out += "</td>";
    append_element(out, "td", "num", g.g);
    append_element(out, "td", "num", g.e);
    append_element(out, "td", "num", g.score);
    out += "<td class=\"patterns\">";
    for (const std::string& p : g.patterns) append_element(out, "div", "", p);
    out += "</td></tr>\n";
  }
  out += "</tbody>\n</table></div>\n";
}

// One table under its title; a folded one shows only the title and the
// number of grammars until it is opened.
void append_table(std::string& out, std::string_view table_id, std::string_view title,
                  const section& source, const std::vector<grammar_listing>& grammars,
                  bool folded) {
  if (!folded) {
    out += "<h3 id=\"";
    out += table_id;
    out += "\">";
    append_escaped(out, title);
    out += "</h3>\n";
    append_rows(out, source, grammars);
    return;
  }
  out += "<details id=\"";
  out += table_id;
  out += "\">\n<summary>";
  append_element(out, "h3", "", title);
  out += "<span class=\"size\">";
  append_number(out, static_cast<long long>(grammars.size()));
  out += grammars.size() == 1 ? " grammar" : " grammars";
  out += "</span></summary>\n";
  append_rows(out, source, grammars);
  out += "</details>\n";
}

}  // namespace

bool has_grammar_tables(const split_report& split) {
  for (const section& s : split.sections) {
    if (is_table_source(s.kind)) return true;
  }
  return false;
}

void append_grammar_tables(std::string& out, std::string_view report, const split_report& split) {
  out += "<section id=\"grammars\">\n<h2>Grammar tables</h2>\n";
  for (const section& s : split.sections) {
    if (s.kind == section_kind::final_grammars) {
      append_table(out, "grammars-final", "Final set of grammars", s,
                   read_grammars(section_text(report, s)), false);
    } else if (s.kind == section_kind::renamed) {
      append_table(out, "grammars-cleaned", "Cleaned grammars, code symbols renamed", s,
                   read_grammars(section_text(report, s)), true);
    }
  }
  out += "</section>\n";
}

}  // namespace view
