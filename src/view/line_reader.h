// The lines of a file in order, each with only its first bytes kept, so
// that a line of any length costs no more than a fixed buffer.
#ifndef NOVRIC_VIEW_LINE_READER_H_
#define NOVRIC_VIEW_LINE_READER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "view/input_file.h"

namespace view {

// The bytes kept of each line: more than any heading the viewer looks for.
inline constexpr std::size_t kLineHead = 256;

struct line {
  std::size_t offset = 0;  // of its first byte in the file
  std::size_t length = 0;  // without its line end
  std::string_view head;   // its first min(length, kLineHead) bytes
  bool ended = false;      // a '\n' follows it
};

class line_reader {
 public:
  // Reads source from its start. Past kMostNulBytes NUL bytes next()
  // throws an input_error that says name is not what_it_should_be.
  line_reader(const byte_source& source, std::string name, std::string what_it_should_be);

  // The next line; false at the end of the file. A file that does not
  // end in '\n' ends with a line that is not ended. The head stays valid
  // until the next call.
  bool next(line& out);

 private:
  // Reads more bytes after end_; false at the end of the file.
  bool fill();

  const byte_source& source_;
  std::string name_;
  std::string what_;
  std::vector<char> buffer_;
  std::size_t base_ = 0;   // file offset of buffer_[0]
  std::size_t begin_ = 0;  // first byte not yet handed out
  std::size_t end_ = 0;    // end of the bytes read
  std::size_t nul_bytes_ = 0;
  std::string long_head_;  // the head of a line longer than the buffer
};

}  // namespace view

#endif  // NOVRIC_VIEW_LINE_READER_H_
