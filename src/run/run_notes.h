// What standard error tells the user about a run besides its errors: the
// warnings before the search and after the grammars, and the closing
// summary line. None of it touches the report, the plot or the LaTeX file.
#ifndef NOVRIC_RUN_RUN_NOTES_H_
#define NOVRIC_RUN_RUN_NOTES_H_

#include <string>

#include "grammar/form_grammars.h"
#include "model/parameters.h"

class group;

// Warns when New patterns are longer than a window of window_size + 1
// symbols: such a pattern is searched in several windows, and the re-parse,
// which weeds at the end of each window, finds no full alignment for it.
void warn_of_long_patterns(group* new_patterns, int window_size);

// The line of that warning, without its line end; empty when there is none.
std::string missing_grammar_warning(const grammar_outcome& outcome, group* new_patterns,
                                    const parameter_values& params);

// The closing line of a complete run (with its line end): how it ended, the
// best grammar's G + E against the naive grammar's of the same New patterns,
// and where the report is.
std::string summary_line(const grammar_outcome& outcome, const std::string& report_path);

#endif  // NOVRIC_RUN_RUN_NOTES_H_
