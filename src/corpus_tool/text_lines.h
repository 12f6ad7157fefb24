// The input files of novric-corpus as lines of UTF-8 text, and the
// problems found in them, each with its place.
#ifndef NOVRIC_CORPUS_TOOL_TEXT_LINES_H_
#define NOVRIC_CORPUS_TOOL_TEXT_LINES_H_

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace corpus_tool {

// A file that cannot be read; what() is the whole message, naming it.
class input_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the whole file at path ("/dev/stdin" for standard input) and cuts
// it into lines at each line feed; a carriage return before a line feed is
// dropped, and a last line without a line feed is a line too. name is the
// file's name in messages. Throws input_error when it cannot be read.
std::vector<std::string> read_lines(const std::string& path, const std::string& name);

// A problem at a place of an input file: "FILE:LINE:COLUMN: text", or
// "FILE:LINE: text" when column is 0.
struct problem {
  std::string file;
  long line = 0;
  long column = 0;
  std::string text;
};

// The problem as one line of standard error, without the program's name.
std::string problem_text(const problem& p);

// The column (from 1, counted in characters) of the byte at offset in
// line, which must be valid UTF-8 up to that offset.
long column_of(std::string_view line, std::size_t offset);

// The first byte of line that is not part of valid UTF-8 (a stray
// continuation byte, a truncated or overlong sequence, a surrogate or a
// value above U+10FFFF), or npos when the whole line is valid.
std::size_t first_invalid_utf8(std::string_view line);

// The characters of valid UTF-8 text, each as its bytes.
std::vector<std::string> utf8_characters(std::string_view text);

// The number of characters of valid UTF-8 text.
std::size_t utf8_length(std::string_view text);

// "3", "3 and 4", "3, 7-9 and 12": ascending line numbers, runs of three
// or more joined.
std::string line_list(const std::vector<long>& lines);

}  // namespace corpus_tool

#endif  // NOVRIC_CORPUS_TOOL_TEXT_LINES_H_
