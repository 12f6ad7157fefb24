// The best grammar a report found, as plain text: the first grammar of the
// cleaned set (after the renaming of context code symbols), or of the
// final set when the report has no cleaned set.
#ifndef NOVRIC_VIEW_BEST_GRAMMAR_H_
#define NOVRIC_VIEW_BEST_GRAMMAR_H_

#include <string>
#include <string_view>

#include "view/grammar_listing.h"
#include "view/report_sections.h"

namespace view {

// The text of the section that lists the report's best grammar (the
// grammars with new names for context code symbols, else the final set),
// read from report without holding the rest of it; empty when there is
// none. Throws input_error as scan_sections() does.
std::string best_grammar_section(const byte_source& report, std::string_view name);

// Reads the first grammar listed in text (a section's text) into out, with
// its patterns; false when text lists none. out refers to text, which must
// outlive it.
bool read_first_grammar(std::string_view text, grammar_listing& out);

}  // namespace view

#endif  // NOVRIC_VIEW_BEST_GRAMMAR_H_
