/*
 * Turns a path into a source of bytes that can be read at any offset. Both open functions call
 * fstat on the descriptor they opened and hand a regular file straight to a file_source, which
 * then owns that descriptor. For other kinds, open_input copies the stream into a temporary file
 * and wraps that instead, while open_regular_input refuses them. Failures are thrown as
 * input_error, with the descriptor closed first.
 */
#include "view/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace view {
namespace {

// "cannot read 'name': <the system's reason>".
std::string reason(std::string_view name, std::string_view doing) {
  // Reads errno, so it must run before any other call, such as close, that could change it.
  return std::string(doing) + " '" + std::string(name) + "': " + std::strerror(errno);
}

// A file descriptor of a regular file, closed with the source.
class file_source final : public byte_source {
 public:
  file_source(int fd, std::size_t size, std::string name)
      : fd_(fd), size_(size), name_(std::move(name)) {}
  ~file_source() override { ::close(fd_); }
  // A copy would close the same descriptor a second time.
  file_source(const file_source&) = delete;
  file_source& operator=(const file_source&) = delete;

  std::size_t size() const override { return size_; }

  std::size_t read_at(std::size_t offset, char* buffer, std::size_t n) const override {
    // Tested first because size_ - offset is unsigned and would wrap for an offset past the end.
    if (offset >= size_) return 0;
    n = std::min(n, size_ - offset);
    std::size_t done = 0;
    while (done < n) {
      // pread takes its own offset and leaves the file position alone, so reads in any order don't
      // disturb each other. It may return fewer bytes than asked, hence the loop.
      const ssize_t got = ::pread(fd_, buffer + done, n - done, static_cast<off_t>(offset + done));
      if (got < 0) {
        if (errno == EINTR) continue;
        throw input_error(reason(name_, "cannot read"));
      }
      // n was cut to the size recorded at opening, so an early end means the file has shrunk
      // since.
      if (got == 0)
        throw input_error("cannot read '" + name_ + "': it became shorter while being read");
      done += static_cast<std::size_t>(got);
    }
    return done;
  }

 private:
  int fd_;
  std::size_t size_;
  std::string name_;
};

// Reads up to n bytes, retrying after signals; 0 at the end.
std::size_t read_some(int fd, char* buffer, std::size_t n, std::string_view name) {
  while (true) {
    const ssize_t got = ::read(fd, buffer, n);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw input_error(reason(name, "cannot read"));
  }
}

void write_whole(int fd, const char* data, std::size_t n, std::string_view name) {
  while (n > 0) {
    const ssize_t put = ::write(fd, data, n);
    if (put < 0) {
      if (errno == EINTR) continue;
      throw input_error(reason(name, "cannot copy to a temporary file"));
    }
    data += put;
    n -= static_cast<std::size_t>(put);
  }
}

// An unnamed temporary file in $TMPDIR or /tmp.
int temporary_file(std::string_view name) {
  const char* folder = std::getenv("TMPDIR");
  std::string path = folder != nullptr && *folder != '\0' ? folder : "/tmp";
  path += "/novric-view.XXXXXX";
  // mkstemp writes the name it chose over the X's, so it needs a writable array ending in NUL.
  std::vector<char> buffer(path.begin(), path.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());
  if (fd < 0) throw input_error(reason(name, "cannot make a temporary copy of"));
  ::unlink(buffer.data());
  // With its name removed, the file lasts only until this descriptor is closed.
  return fd;
}

// Copies the stream on fd to a temporary file and returns that file.
std::unique_ptr<byte_source> copy_stream(
    int fd, std::string_view name,
    const std::function<void(std::string_view first_bytes)>& check_start) {
  const int copy = temporary_file(name);
  try {
    constexpr std::size_t kChunk = 1 << 20;
    constexpr std::size_t kStart = 64;
    std::vector<char> buffer(kChunk);
    std::size_t size = 0;
    std::size_t nul_bytes = 0;
    std::string start;
    bool checked = false;
    while (true) {
      const std::size_t got = read_some(fd, buffer.data(), kChunk, name);
      // Short reads are gathered until 64 bytes are there or the stream ends: reads of 40 and then
      // 100 bytes give a start of 40 + 64 = 104 bytes. An empty stream is checked too, with an
      // empty start.
      if (!checked && (got == 0 || start.size() + got >= kStart)) {
        start.append(buffer.data(), std::min(got, kStart));
        checked = true;
        if (check_start) check_start(start);
      } else if (!checked) {
        start.append(buffer.data(), got);
      }
      if (got == 0) break;
      nul_bytes += static_cast<std::size_t>(std::count(buffer.data(), buffer.data() + got, '\0'));
      // The count runs across chunks: 65536 NUL bytes in all pass, one more stops the copy before
      // this chunk is written.
      if (nul_bytes > kMostNulBytes) {
        throw input_error("'" + std::string(name) + "' is not a text file: it holds more than " +
                          std::to_string(kMostNulBytes) + " NUL bytes");
      }
      write_whole(copy, buffer.data(), got, name);
      size += got;
    }
    return std::make_unique<file_source>(copy, size, std::string(name));
  } catch (...) {
    ::close(copy);
    throw;
  }
}

}  // namespace

std::size_t slice_source::read_at(std::size_t offset, char* buffer, std::size_t n) const {
  if (offset >= size_) return 0;
  // The read is clipped to the slice: with begin_ 100 and size_ 50, asking for 20 bytes at offset
  // 40 reads 10 bytes at 140.
  return whole_.read_at(begin_ + offset, buffer, std::min(n, size_ - offset));
}

std::size_t memory_source::read_at(std::size_t offset, char* buffer, std::size_t n) const {
  if (offset >= text_.size()) return 0;
  n = std::min(n, text_.size() - offset);
  std::memcpy(buffer, text_.data() + offset, n);
  return n;
}

std::unique_ptr<byte_source> open_input(
    const char* path, std::string_view name,
    const std::function<void(std::string_view first_bytes)>& check_start) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw input_error(reason(name, "cannot read"));
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const std::string message = reason(name, "cannot read");
    ::close(fd);
    throw input_error(message);
  }
  // check_start is not called on this path.
  if (S_ISREG(info.st_mode)) {
    return std::make_unique<file_source>(fd, static_cast<std::size_t>(info.st_size),
                                         std::string(name));
  }
  if (S_ISDIR(info.st_mode)) {
    ::close(fd);
    // No call has failed here, so errno is set by hand to give reason() its text.
    errno = EISDIR;
    throw input_error(reason(name, "cannot read"));
  }
  try {
    std::unique_ptr<byte_source> copy = copy_stream(fd, name, check_start);
    ::close(fd);
    return copy;
  } catch (...) {
    ::close(fd);
    throw;
  }
}

std::unique_ptr<byte_source> open_regular_input(const char* path, std::string_view name,
                                                bool follow_links) {
  // O_NONBLOCK lets the open of a FIFO return without waiting for a writer, so that the type test
  // below can refuse it. O_NOFOLLOW makes a link as the last part of the path fail with ELOOP.
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | (follow_links ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    if (errno == ELOOP && !follow_links) {
      throw input_error("cannot read '" + std::string(name) + "': it is a symbolic link");
    }
    throw input_error(reason(name, "cannot read"));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const std::string message = reason(name, "cannot read");
    ::close(fd);
    throw input_error(message);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    throw input_error("cannot read '" + std::string(name) + "': it is not a regular file");
  }
  return std::make_unique<file_source>(fd, static_cast<std::size_t>(info.st_size),
                                       std::string(name));
}

}  // namespace view
