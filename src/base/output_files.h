// The run's output files: the report, the LaTeX file and the plot file.
// Each is a buffered stdio stream over a file descriptor that remembers the
// first failed write or close with the system's reason, so that no failure
// goes unnoticed. Opening refuses a path that is the same file as an input
// or, for regular files, as another output.
#ifndef NOVRIC_BASE_OUTPUT_FILES_H_
#define NOVRIC_BASE_OUTPUT_FILES_H_

#include <cstdio>
#include <string>

#include "base/run_state.h"

// "report", "LaTeX" or "plot".
const char* output_kind_name(output_kind kind);

// Remembers the identity (device and inode) of an input that is open, so
// that no output can be opened on it.
void note_input_file(FILE* in, const char* role, const char* path);

// Fails the run, creating and changing nothing, when an output path names
// an existing file that is the same file (device and inode) as a noted
// input, or the same regular file as another output. Devices such as
// /dev/null may take several outputs.
void refuse_shared_files(const char* report, const char* latex, const char* plot);

// Opens path for writing as the given output and empties it. Returns null,
// with errno set, when it cannot be opened.
FILE* open_output(output_kind kind, const char* path);

// Hands out's text on (streams other than the run's outputs are flushed;
// the outputs are written a buffer at a time) and fails the run when any
// output has failed to write.
void flush_output(FILE* out);

// Fails the run when any output has failed to write so far. Used at the
// points where the run hands its text to the files.
void check_outputs();

// Closes the outputs that are open. Returns the message of the first write
// or close failure of the run (empty when every write succeeded), and
// forgets it.
std::string close_outputs();

// True once an output has failed; the report then takes no more text.
bool output_failed(FILE* out);

#endif  // NOVRIC_BASE_OUTPUT_FILES_H_
