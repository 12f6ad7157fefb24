/*
 * Writes the grammars section of the page from the report sections that take() has kept, so take()
 * must have seen them before append() runs. append() goes back to the report for the text of each
 * one, parses it with read_grammars() and writes a table, open for the final set and folded for
 * the cleaned one. At most kMostTableBytes of a section are read. page.spill() is called after
 * each pattern and each section.
 */
#include "view/grammar_tables.h"

#include <algorithm>
#include <string>

#include "view/grammar_listing.h"
#include "view/html.h"

namespace view {
namespace {

void append_grammar_table(page_out& page, const grammar_listing* begin,
                          const grammar_listing* end) {
  std::string& out = page.text();
  out +=
      "<div class=\"scroll\"><table class=\"grammars\">\n<thead><tr><th>Grammar</th><th>G</th>"
      "<th>E</th><th>Score</th><th>Patterns</th></tr></thead>\n<tbody>\n";
  for (const grammar_listing* g = begin; g != end; ++g) {
    out += "<tr><td class=\"num\">ID";
    append_escaped(out, g->id);
    out += "</td>";
    append_element(out, "td", "num", g->g);
    append_element(out, "td", "num", g->e);
    append_element(out, "td", "num", g->score);
    out += "<td class=\"patterns\">";
    for (const std::string& p : g->patterns) {
      append_element(out, "div", "", p);
      // Called for each pattern, not each grammar, as one grammar may have many patterns. out is
      // used again afterwards, so page.text() has to stay the same string.
      page.spill();
    }
    out += "</td></tr>\n";
  }
  out += "</tbody>\n</table></div>\n";
}

// The grammars of a listing; with fold_others, the first (the best) stands
// open and the others are folded behind it.
void append_rows(page_out& page, const section& source,
                 const std::vector<grammar_listing>& grammars, bool cut, bool fold_others) {
  std::string& out = page.text();
  out += "<p class=\"source\">From the report section ";
  append_link(out, source.id, source.title);
  out += ".</p>\n";
  if (cut) {
    out += "<p class=\"note\">The section is longer than ";
    // Shifting by 20 turns bytes into MiB.
    append_number(out, static_cast<long long>(kMostTableBytes >> 20));
    out += " MiB: the table shows the grammars of its first ";
    append_number(out, static_cast<long long>(kMostTableBytes >> 20));
    out += " MiB; the section itself has them all.</p>\n";
  }
  if (grammars.empty()) {
    out += "<p class=\"note\">The report lists no grammar here.</p>\n";
    return;
  }
  const grammar_listing* first = grammars.data();
  const grammar_listing* end = first + grammars.size();
  // A set of one has nothing to fold, so the details element is left out.
  if (!fold_others || grammars.size() == 1) {
    append_grammar_table(page, first, end);
    return;
  }
  append_grammar_table(page, first, first + 1);
  page.text() += "<details class=\"other-grammars\">\n<summary>The other ";
  append_number(page.text(), static_cast<long long>(grammars.size() - 1));
  page.text() += grammars.size() == 2 ? " grammar" : " grammars";
  page.text() += " of the set, by score</summary>\n";
  append_grammar_table(page, first + 1, end);
  page.text() += "</details>\n";
}

// One table under its title; a folded one shows only the title and the
// number of grammars until it is opened.
void append_table(page_out& page, std::string_view table_id, std::string_view title,
                  const section& source, const byte_source& report, bool folded) {
  std::string text(std::min(source.end - source.begin, kMostTableBytes), '\0');
  // Drops the zero bytes left at the end when fewer bytes were read than asked for.
  text.resize(report.read_at(source.begin, text.data(), text.size()));
  // Also true when the read came up short, as it compares with the bytes really held.
  const bool cut = source.end - source.begin > text.size();
  // Goes back to the last blank line, so that a pattern cut in the middle is not shown as a whole
  // one. Without a blank line nothing is kept, and the table gives way to the note that no grammar
  // is listed.
  if (cut) text.resize(text.rfind("\n\n") == std::string::npos ? 0 : text.rfind("\n\n"));
  const std::vector<grammar_listing> grammars = read_grammars(text);
  // The listings hold their own strings, so the section's text, which can be large, is given up
  // before the HTML is built.
  text = std::string();
  std::string& out = page.text();
  if (!folded) {
    out += "<h3 id=\"";
    out += table_id;
    out += "\">";
    append_escaped(out, title);
    out += "</h3>\n";
    append_rows(page, source, grammars, cut, true);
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
  // The whole set is folded already, so its first grammar is not set apart from the others.
  append_rows(page, source, grammars, cut, false);
  page.text() += "</details>\n";
}

}  // namespace

void grammar_tables::take(const section& s) {
  if (s.kind == section_kind::final_grammars || s.kind == section_kind::renamed) {
    sources_.push_back(s);
  }
}

void grammar_tables::append(page_out& page, const byte_source& report) const {
  page.text() += "<section id=\"grammars\">\n<h2>Grammar tables</h2>\n";
  for (const section& s : sources_) {
    if (s.kind == section_kind::final_grammars) {
      append_table(page, "grammars-final", "Final set of grammars", s, report, false);
    } else {
      append_table(page, "grammars-cleaned", "Cleaned grammars, code symbols renamed", s, report,
                   true);
    }
    page.spill();
  }
  page.text() += "</section>\n";
}

}  // namespace view
