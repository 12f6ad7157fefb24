/*
 * Picks a report's best grammar section in one scan, copies out its text, and parses the first
 * grammar from such a text.
 */
#include "view/best_grammar.h"

#include <optional>
#include <vector>

namespace view {
namespace {}  // namespace

std::string best_grammar_section(const byte_source& report, std::string_view name) {
  std::optional<section> renamed, final_set;
  scan_sections(report, name, [&](const section& s) {
    if (s.kind == section_kind::renamed && !renamed) renamed = s;
    if (s.kind == section_kind::final_grammars && !final_set) final_set = s;
  });
  const std::optional<section>& found = renamed ? renamed : final_set;
  if (!found) return "";
  std::string text(found->end - found->begin, '\0');
  // read_at() gives the count of bytes it read, so a short read leaves no zero bytes at the end of
  // text.
  text.resize(report.read_at(found->begin, text.data(), text.size()));
  return text;
}

bool read_first_grammar(std::string_view text, grammar_listing& out) {
  std::vector<grammar_listing> grammars = read_grammars(text);
  if (grammars.empty()) return false;
  out = std::move(grammars.front());
  return true;
}

}  // namespace view
