// The viewer's input files as bytes read piece by piece at any position,
// so that no file is ever held whole in memory: a regular file is read
// where it lies; standard input, a pipe or a device is first copied into
// an unnamed temporary file. Tests read text in memory the same way.
#ifndef NOVRIC_VIEW_INPUT_FILE_H_
#define NOVRIC_VIEW_INPUT_FILE_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace view {

// A file that cannot be read, or that the viewer refuses; what() is the
// whole message, naming the file.
class input_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// More NUL bytes than this in a file mean that it is not text: no report
// or plot file holds any.
inline constexpr std::size_t kMostNulBytes = 65536;

// Bytes that can be read at any position, of a size fixed when opened.
class byte_source {
 public:
  virtual ~byte_source() = default;
  virtual std::size_t size() const = 0;
  // Reads min(n, size() - offset) bytes at offset into buffer and returns
  // their number. Throws input_error when the file cannot be read.
  virtual std::size_t read_at(std::size_t offset, char* buffer, std::size_t n) const = 0;
};

// Text in memory, which must outlive the source.
class memory_source final : public byte_source {
 public:
  explicit memory_source(std::string_view text) : text_(text) {}
  std::size_t size() const override { return text_.size(); }
  std::size_t read_at(std::size_t offset, char* buffer, std::size_t n) const override;

 private:
  std::string_view text_;
};

// The bytes [begin, begin + size) of another source, which must outlive
// this one.
class slice_source final : public byte_source {
 public:
  slice_source(const byte_source& whole, std::size_t begin, std::size_t size)
      : whole_(whole), begin_(begin), size_(size) {}
  std::size_t size() const override { return size_; }
  std::size_t read_at(std::size_t offset, char* buffer, std::size_t n) const override;

 private:
  const byte_source& whole_;
  std::size_t begin_;
  std::size_t size_;
};

// Opens the file at path ("/dev/stdin" for standard input); name stands
// for it in messages. A file that is not a regular one is copied first:
// check_start is then called once with its first bytes (at least 64, or
// all of a shorter file) and may throw to stop the copy, and the copy
// stops with an input_error past kMostNulBytes NUL bytes.
std::unique_ptr<byte_source> open_input(
    const char* path, std::string_view name,
    const std::function<void(std::string_view first_bytes)>& check_start);

// Opens the regular file at path, read where it lies; name stands for it
// in messages. Throws input_error, without waiting, for anything else: a
// FIFO, a device, a folder, and a symbolic link unless follow_links.
std::unique_ptr<byte_source> open_regular_input(const char* path, std::string_view name,
                                                bool follow_links);

}  // namespace view

#endif  // NOVRIC_VIEW_INPUT_FILE_H_
