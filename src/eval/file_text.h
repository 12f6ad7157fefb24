// Reading a whole input file of novric-eval.
#ifndef NOVRIC_EVAL_FILE_TEXT_H_
#define NOVRIC_EVAL_FILE_TEXT_H_

#include <string>

namespace eval {

// The bytes of the file at path (a regular file, a FIFO or a device, not
// a folder); throws eval_error naming it when it cannot be read.
std::string read_whole_file(const std::string& path);

}  // namespace eval

#endif  // NOVRIC_EVAL_FILE_TEXT_H_
