// The parameters file: its reader, the table of its keywords, the bounds on
// their values and the echo of every value into the report. The values
// themselves are a plain struct (model/parameters.h).
#ifndef NOVRIC_INPUT_PARAMETERS_H_
#define NOVRIC_INPUT_PARAMETERS_H_

#include <cstdio>

#include "base/table_limits.h"
#include "model/parameters.h"

// Reads the parameters file from its first word PARAMETERS to END_PARAMETERS
// and answers the values, writing the font-height messages to the report
// file. Every error is fatal, as is a value out of the bounds checked when
// its keyword is read (WINDOW_SIZE below 1; KEEP_ROWS above the kept_rows
// table unless the limits are lifted).
parameter_values read_parameters(FILE* in, const table_limits& limits = table_limits());

// Fails the run on a value out of a bound that is checked once the corpus
// and its key are read: WRITE_AL_CHARS_LENGTH, then GRAMMAR_LIMIT.
void check_run_bounds(const parameter_values& values);

// Writes "PARAMETERS:\n\n" and one line per parameter to the report file.
void echo_parameters(const parameter_values& values);

#endif  // NOVRIC_INPUT_PARAMETERS_H_
