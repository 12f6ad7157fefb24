/*
 * Cuts a byte_source into lines through one buffer. next() hands out lines from the unread range
 * begin_ to end_; when that holds no newline, it moves the remainder to the front and lets fill()
 * read behind it. A line that fills the whole buffer is only measured, its head kept aside.
 */
#include "view/line_reader.h"

#include <algorithm>
#include <cstring>

namespace view {

// The buffer is 512 bytes to 1 MiB; the extra byte over the source's size leaves room after a
// small file, so its unended last line is not taken for an overlong one.
line_reader::line_reader(const byte_source& source, std::string name, std::string what_it_should_be)
    : source_(source),
      name_(std::move(name)),
      what_(std::move(what_it_should_be)),
      buffer_(std::max(2 * kLineHead, std::min(std::size_t{1} << 20, source.size() + 1))) {}

bool line_reader::fill() {
  const std::size_t got =
      source_.read_at(base_ + end_, buffer_.data() + end_, buffer_.size() - end_);
  nul_bytes_ += static_cast<std::size_t>(
      std::count(buffer_.data() + end_, buffer_.data() + end_ + got, '\0'));
  if (nul_bytes_ > kMostNulBytes) {
    throw input_error("'" + name_ + "' is not " + what_ + ": it holds more than " +
                      std::to_string(kMostNulBytes) + " NUL bytes");
  }
  end_ += got;
  return got > 0;
}

bool line_reader::next(line& out) {
  while (true) {
    char* start = buffer_.data() + begin_;
    const void* found = std::memchr(start, '\n', end_ - begin_);
    if (found != nullptr) {
      const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - start);
      out = {base_ + begin_, length, {start, std::min(length, kLineHead)}, true};
      begin_ += length + 1;
      return true;
    }
    if (begin_ > 0) {  // keep the start of the line, drop what was handed out
      // This overwrites the bytes that an earlier head points to, which is why a head lasts only
      // until the next call.
      std::memmove(buffer_.data(), start, end_ - begin_);
      base_ += begin_;
      end_ -= begin_;
      begin_ = 0;
    }
    if (end_ < buffer_.size()) {
      if (fill()) continue;
      if (end_ == 0) return false;
      out = {base_, end_, {buffer_.data(), std::min(end_, kLineHead)}, false};
      begin_ = end_;
      return true;
    }
    // A line longer than the buffer: keep its head, pass over the rest.
    long_head_.assign(buffer_.data(), kLineHead);
    // The length grows with each refill: 2.5 MiB comes out as 1 + 1 + 0.5.
    out = {base_, end_, long_head_, false};
    while (true) {
      base_ += end_;
      begin_ = end_ = 0;
      if (!fill()) return true;
      const void* stop = std::memchr(buffer_.data(), '\n', end_);
      if (stop != nullptr) {
        const std::size_t rest =
            static_cast<std::size_t>(static_cast<const char*>(stop) - buffer_.data());
        out.length += rest;
        out.ended = true;
        begin_ = rest + 1;
        return true;
      }
      out.length += end_;
    }
  }
}

}  // namespace view
