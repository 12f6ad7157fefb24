// The grammars of a report as HTML tables: the final set and the cleaned
// set (with the new names of its code symbols).
#ifndef NOVRIC_VIEW_GRAMMAR_TABLES_H_
#define NOVRIC_VIEW_GRAMMAR_TABLES_H_

#include <string>
#include <string_view>

#include "view/report_sections.h"

namespace view {

// True when the report lists final or cleaned grammars.
bool has_grammar_tables(const split_report& split);

// Appends a <section id="grammars"> with one table per listing: grammar
// ID, G, E, score and its patterns, one per line, as the report prints
// them. The final set is shown open, the cleaned set folded.
void append_grammar_tables(std::string& out, std::string_view report, const split_report& split);

}  // namespace view

#endif  // NOVRIC_VIEW_GRAMMAR_TABLES_H_
