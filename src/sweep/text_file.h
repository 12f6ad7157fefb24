// Reading a whole file of the sweep (a parameters file, a plan, a status
// file, the files of one run) into memory. These files are small; the
// reports are read this way only for the figures of their run.
#ifndef NOVRIC_SWEEP_TEXT_FILE_H_
#define NOVRIC_SWEEP_TEXT_FILE_H_

#include <string>

namespace sweep {

// Reads the file at path into contents. False, with the system's reason,
// when it cannot be opened or read.
bool read_text_file(const char* path, std::string& contents, std::string& reason);

}  // namespace sweep

#endif  // NOVRIC_SWEEP_TEXT_FILE_H_
