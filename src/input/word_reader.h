// Reading a file word by word, as a formatted "%s" read into a buffer of 100
// characters does: words are separated by white space (blank, tab, line end,
// carriage return, vertical tab, form feed) and hold at most 99 characters.
#ifndef NOVRIC_INPUT_WORD_READER_H_
#define NOVRIC_INPUT_WORD_READER_H_

#include <cstddef>
#include <cstdio>
#include <string>

// The longest word the reader accepts.
constexpr std::size_t MAX_WORD_LENGTH = 99;

class word_reader {
 public:
  // Reads from in; a word longer than MAX_WORD_LENGTH is fatal with
  // too_long_message.
  word_reader(FILE* in, const char* too_long_message)
      : in_(in), too_long_message_(too_long_message) {}

  // Reads the next word into word; false at the end of the file. The white
  // space character that ends a word is left unread in the file.
  bool next(std::string& word);

  // The next word; the end of the file is fatal with end_message.
  std::string next_required(const char* end_message);

  // Makes word the next word to be read, ahead of the file.
  void push_back(std::string word) { pending_ = std::move(word); }

  // The line (from 1) on which the word last read began; a word pushed back
  // keeps its line.
  long line() const { return word_line_; }

 private:
  FILE* in_;
  const char* too_long_message_;
  std::string pending_;
  long line_ = 1;       // the line the file is at
  long word_line_ = 0;  // the line of the word last read
};

#endif  // NOVRIC_INPUT_WORD_READER_H_
