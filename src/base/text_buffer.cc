/*
 * Gathers short texts and numbers in one fixed block and writes it out when the next entry would
 * not fit; with a null stream the text is dropped.
 */
#include "base/text_buffer.h"

#include <charconv>
#include <cstring>

text_buffer& text_buffer::add(const char* text) {
  const std::size_t length = std::strlen(text);
  if (used_ + length > kSize) flush();
  // Longer than the whole block, so it goes straight out; the flush above has kept the order.
  if (length > kSize) {
    if (out_ != nullptr) std::fwrite(text, 1, length, out_);
    return *this;
  }
  std::memcpy(text_.get() + used_, text, length);
  used_ += length;
  return *this;
}

text_buffer& text_buffer::add(int value) {
  // An int takes at most 11 characters, its sign included.
  constexpr std::size_t kMostDigits = 11;
  if (used_ + kMostDigits > kSize) flush();
  char* start = text_.get() + used_;
  used_ += static_cast<std::size_t>(std::to_chars(start, start + kMostDigits, value).ptr - start);
  return *this;
}

void text_buffer::flush() {
  if (used_ > 0 && out_ != nullptr) std::fwrite(text_.get(), 1, used_, out_);
  used_ = 0;
}
