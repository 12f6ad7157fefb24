// The run's output files: the report, the LaTeX file, the plot file and,
// with --result, the result file.
// Each is a buffered stdio stream over a file descriptor that remembers the
// first failed write or close with the system's reason, so that no failure
// goes unnoticed. The paths are checked before any output is opened: none
// may be an input, two may not be one regular file, and a FIFO must be read.
#ifndef NOVRIC_BASE_OUTPUT_FILES_H_
#define NOVRIC_BASE_OUTPUT_FILES_H_

#include <cstdio>
#include <string>

#include "base/run_state.h"

// "report", "LaTeX", "plot" or "result".
const char* output_kind_name(output_kind kind);

// Remembers the identity (device and inode) of an input that is open, so
// that no output can be opened on it.
void note_input_file(FILE* in, const char* role, const char* path);

// Checks the output paths (result is null without --result) before any
// output is created or emptied,
// and fails the run, changing nothing, when one is refused: a path that
// leads (its symbolic links followed, dangling ones to the file they would
// create) to a noted input, or to the same regular or new file as another
// output; links that form a loop; a FIFO that no program reads. Devices
// such as /dev/null may take several outputs. Keeps the descriptor of a
// FIFO that is read for open_output.
void check_output_paths(const char* report, const char* latex, const char* plot,
                        const char* result = nullptr);

// Opens path for writing as the given output, after check_output_paths, and
// empties it; checks again, on the file opened, that it is no input and no
// other output. Returns null, with errno set, when it cannot be opened.
FILE* open_output(output_kind kind, const char* path);

// Writes out's buffered text to its file now and fails the run when any
// output has failed to write, while the report can still take the message.
void flush_to_file(FILE* out);

// Hands out's text on (streams other than the run's outputs are flushed;
// the outputs are written a buffer at a time) and fails the run when any
// output has failed to write.
void flush_output(FILE* out);

// Fails the run when any output has failed to write so far. Used at the
// points where the run hands its text to the files. A failed LaTeX or plot
// file's message then ends the report, as a fatal error's does.
void check_outputs();

// Writes out's buffered text to its file and, when out is one of the run's
// outputs, the line ends that its text needs to end with a blank line: the
// line being written is ended, and the next text stands as a paragraph of
// its own. Other streams are only flushed.
void end_with_blank_line(FILE* out);

// Closes the outputs that are open, but for the result file when
// keep_result is set. Returns the message of the first write or close
// failure of the run (empty when every write succeeded), and forgets it.
std::string close_outputs(bool keep_result = false);

// Writes out's buffered text to its file and, when out is one of the run's
// outputs and a regular file, empties the file and starts it again at its
// beginning; answers whether it did (a FIFO or a device keeps what it was
// given).
bool start_output_again(FILE* out);

// True once an output has failed; the report then takes no more text.
bool output_failed(FILE* out);

#endif  // NOVRIC_BASE_OUTPUT_FILES_H_
