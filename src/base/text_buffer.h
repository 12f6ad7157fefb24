// Text gathered for an output stream and handed to it with one fwrite, so
// that a listing of many short entries is not formatted entry by entry by
// the printf family. The bytes are those of fprintf: a text is written as
// "%s" writes it, an int as "%d" writes it (std::to_chars in base 10 gives
// the same digits and sign).
#ifndef NOVRIC_BASE_TEXT_BUFFER_H_
#define NOVRIC_BASE_TEXT_BUFFER_H_

#include <cstdio>
#include <memory>

class text_buffer {
 public:
  // Text for out, which is written when the buffer is flushed or destroyed.
  explicit text_buffer(FILE* out) : out_(out), text_(new char[kSize]) {}
  text_buffer(const text_buffer&) = delete;
  text_buffer& operator=(const text_buffer&) = delete;
  ~text_buffer() { flush(); }

  // Appends text, up to its terminating NUL.
  text_buffer& add(const char* text);
  // Appends value in decimal, with a '-' when it is negative.
  text_buffer& add(int value);
  // Hands the text gathered to the stream (fwrite) and empties the buffer;
  // also done by add() when the buffer has no room for what it adds.
  void flush();

 private:
  static constexpr std::size_t kSize = 1 << 16;

  FILE* out_;
  std::unique_ptr<char[]> text_;
  std::size_t used_ = 0;
};

#endif  // NOVRIC_BASE_TEXT_BUFFER_H_
