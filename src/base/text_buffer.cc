#include "base/text_buffer.h"

#include <charconv>

text_buffer& text_buffer::add(const char* text) {
  text_.append(text);
  flush_if_full();
  return *this;
}

text_buffer& text_buffer::add(int value) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  text_.append(digits, result.ptr);
  flush_if_full();
  return *this;
}

void text_buffer::flush() {
  if (text_.empty() || out_ == nullptr) return;
  std::fwrite(text_.data(), 1, text_.size(), out_);
  text_.clear();
}
