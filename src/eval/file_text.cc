/*
 * Reads a file through POSIX descriptors into one string, byte for byte, and turns a failed open
 * or read into an eval_error.
 */
#include "eval/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "eval/run_data.h"

namespace eval {

std::string read_whole_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw eval_error("cannot read " + path + ": " + std::strerror(errno));
  struct stat info {};
  // A folder can be opened read-only without an error, so it is told apart before the reading
  // starts.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    throw eval_error("cannot read " + path + ": it is a folder");
  }
  std::string contents;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Kept because close may change errno.
      const int error = errno;
      ::close(fd);
      throw eval_error("cannot read " + path + ": " + std::strerror(error));
    }
    if (got == 0) break;
    contents.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return contents;
}

}  // namespace eval
