/*
 * Reads a file in chunks of up to 1 MiB straight into the string until read() returns 0, so the
 * size from fstat() only reserves memory and sets no limit.
 */
#include "sweep/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sweep {

bool read_text_file(const char* path, std::string& contents, std::string& reason) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  contents.clear();
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    contents.reserve(static_cast<std::size_t>(info.st_size));
  }
  constexpr std::size_t kChunk = 1 << 20;
  std::size_t size = 0;
  while (true) {
    // read() may return fewer bytes than asked for, so size counts the bytes held while the string
    // is kept a whole chunk longer.
    if (contents.size() < size + kChunk) contents.resize(size + kChunk);
    const ssize_t got = ::read(fd, contents.data() + size, kChunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  contents.resize(size);
  ::close(fd);
  return true;
}

}  // namespace sweep
