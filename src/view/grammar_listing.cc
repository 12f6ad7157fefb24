/*
 * Finds the grammars in a report text by going through its paragraphs: a heading opens a grammar,
 * and the "ID" paragraphs right after it are added as its patterns.
 */
#include "view/grammar_listing.h"

#include "view/text_scan.h"

namespace view {

bool read_grammar_heading(std::string_view line, grammar_listing& out) {
  constexpr std::string_view kStart = "Grammar ID";
  if (!starts_with(line, kStart) || line.size() < 2 || line.back() != ':') return false;
  std::size_t at = 0;
  out.id = field_between(line, kStart, ", G = ", at);
  out.g = field_between(line, "", ", E = ", at);
  out.e = field_between(line, "", ", score = ", at);
  if (out.id.empty() || out.g.empty() || out.e.empty()) return false;
  for (char c : out.id) {
    if (c < '0' || c > '9') return false;
  }
  // at now stands after ", score = ", and the count leaves out the closing colon.
  out.score = line.substr(at, line.size() - 1 - at);
  return !out.score.empty();
}

std::vector<grammar_listing> read_grammars(std::string_view text) {
  std::vector<grammar_listing> grammars;
  bool open = false;
  std::size_t at = 0;
  for (std::string_view p = next_paragraph(text, at); !p.empty(); p = next_paragraph(text, at)) {
    grammar_listing heading;
    if (p.find('\n') == std::string_view::npos && read_grammar_heading(p, heading)) {
      grammars.push_back(std::move(heading));
      open = true;
    } else if (open && starts_with(p, "ID")) {
      grammars.back().patterns.push_back(unwrapped(p));
    } else {
      // Later "ID" paragraphs are then skipped until a new heading opens a grammar.
      open = false;
    }
  }
  return grammars;
}

}  // namespace view
