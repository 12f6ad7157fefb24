/*
 * Picks the best grammar by taking the first one listed, from the renamed section if possible and
 * else from the final set. It works either on a report held in memory and already split, or on a
 * byte source that is scanned so that only one section's text is loaded here.
 */
#include "view/best_grammar.h"

#include <optional>
#include <vector>

namespace view {
namespace {

// The first grammar of the first section of kind.
bool first_of(std::string_view report, const split_report& split, section_kind kind,
              grammar_listing& out) {
  for (const section& s : split.sections) {
    if (s.kind == kind) return read_first_grammar(section_text(report, s), out);
  }
  return false;
}

}  // namespace

std::string best_grammar_section(const byte_source& report, std::string_view name) {
  std::optional<section> renamed, final_set;
  scan_sections(report, name, [&](const section& s) {
    if (s.kind == section_kind::renamed && !renamed) renamed = s;
    if (s.kind == section_kind::final_grammars && !final_set) final_set = s;
  });
  const std::optional<section>& found = renamed ? renamed : final_set;
  if (!found) return "";
  std::string text(found->end - found->begin, '\0');
  // Cut to the bytes really read, which may be fewer than the section's length.
  text.resize(report.read_at(found->begin, text.data(), text.size()));
  return text;
}

bool read_first_grammar(std::string_view text, grammar_listing& out) {
  std::vector<grammar_listing> grammars = read_grammars(text);
  if (grammars.empty()) return false;
  out = std::move(grammars.front());
  return true;
}

bool read_best_grammar(std::string_view report, const split_report& split, grammar_listing& out) {
  // Falls back also when the renamed section is there but lists no grammar, whereas
  // best_grammar_section() goes by the section's presence alone.
  return first_of(report, split, section_kind::renamed, out) ||
         first_of(report, split, section_kind::final_grammars, out);
}

std::string grammar_text(const grammar_listing& grammar) {
  std::string out;
  for (const std::string& pattern : grammar.patterns) {
    out += pattern;
    out += '\n';
  }
  return out;
}

}  // namespace view
