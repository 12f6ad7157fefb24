// Reading the grammars the report lists ("Grammar ID7, G = ..., E = ...,
// score = ...:" and one "IDn: (pattern)" paragraph per pattern).
#ifndef NOVRIC_VIEW_GRAMMAR_LISTING_H_
#define NOVRIC_VIEW_GRAMMAR_LISTING_H_

#include <string>
#include <string_view>
#include <vector>

namespace view {

// One grammar as the report prints it; the numbers are the report's text.
struct grammar_listing {
  std::string id;  // the digits after "Grammar ID"
  std::string g;
  std::string e;
  std::string score;
  std::vector<std::string> patterns;  // "ID8: (< %1 8 t h e >)", unwrapped
};

// Reads the heading line of a grammar. False, leaving out unspecified,
// when line is not one.
bool read_grammar_heading(std::string_view line, grammar_listing& out);

// Every grammar listed in text with its patterns, in order. A paragraph
// that is neither a grammar heading nor a pattern ends the current grammar.
std::vector<grammar_listing> read_grammars(std::string_view text);

}  // namespace view

#endif  // NOVRIC_VIEW_GRAMMAR_LISTING_H_
