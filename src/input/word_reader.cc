/*
 * Splits a stream into words one character at a time, counting the line ends it skips; a
 * pushed-back word is handed out first, without touching the file or the line numbers.
 */
#include "input/word_reader.h"

#include "base/fatal.h"

namespace {

bool is_white_space(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

bool word_reader::next(std::string& word) {
  if (!pending_.empty()) {
    word = std::move(pending_);
    pending_.clear();
    return true;
  }
  int c = std::getc(in_);
  while (c != EOF && is_white_space(c)) {
    if (c == '\n') ++line_;
    c = std::getc(in_);
  }
  if (c == EOF) return false;
  word_line_ = line_;
  word.clear();
  while (c != EOF && !is_white_space(c)) {
    if (word.size() == MAX_WORD_LENGTH) fatal_error(too_long_message_);
    word.push_back(static_cast<char>(c));
    c = std::getc(in_);
  }
  // The next call's skip loop must still meet this character, or a line end here would go
  // uncounted.
  if (c != EOF) std::ungetc(c, in_);
  return true;
}

std::string word_reader::next_required(const char* end_message) {
  std::string word;
  if (!next(word)) fatal_error(end_message);
  return word;
}
