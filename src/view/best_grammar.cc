#include "view/best_grammar.h"

#include <vector>

namespace view {
namespace {

bool first_of(std::string_view report, const split_report& split, section_kind kind,
              grammar_listing& out) {
  for (const section& s : split.sections) {
    if (s.kind != kind) continue;
    std::vector<grammar_listing> grammars = read_grammars(section_text(report, s));
    if (grammars.empty()) return false;
    out = std::move(grammars.front());
    return true;
  }
  return false;
}

}  // namespace

bool read_best_grammar(std::string_view report, const split_report& split, grammar_listing& out) {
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
