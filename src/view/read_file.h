// Reading a whole file into memory in one go.
#ifndef NOVRIC_VIEW_READ_FILE_H_
#define NOVRIC_VIEW_READ_FILE_H_

#include <string>

namespace view {

// Reads every byte of the file at path into contents. On failure returns
// false with reason set to the system's message (strerror); contents is
// then unspecified. Works on pipes and devices as well as regular files.
bool read_file(const char* path, std::string& contents, std::string& reason);

}  // namespace view

#endif  // NOVRIC_VIEW_READ_FILE_H_
