/*
 * Reads small files whole under a size limit and writes files by way of a temporary beside the
 * target. Reading opens first and then inspects the open descriptor, so the checks and the bytes
 * concern the same file. Writing fills path + ".part" and renames it only after a successful
 * close, so a failure before the rename leaves the old contents of path in place. The two path
 * checks return a message instead of opening anything.
 */
#include "sweep/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sweep {
namespace {

// "'path' is ..." for a file of the mode given, or empty for a regular file.
std::string kind_problem(const std::string& path, mode_t mode) {
  // This can only match a mode from lstat, since stat reports the link's target.
  if (S_ISLNK(mode)) return "'" + path + "' is a symbolic link";
  if (!S_ISREG(mode)) return "'" + path + "' is not a regular file";
  return "";
}

}  // namespace

bool read_text_file(const std::string& path, const read_rules& rules, std::string& contents,
                    std::string& reason) {
  contents.clear();
  // O_NONBLOCK keeps the open itself from waiting on a FIFO; it is cleared further down for a
  // stream that the rules let through.
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (rules.follow_links ? 0 : O_NOFOLLOW);
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    reason = errno == ELOOP && !rules.follow_links ? "it is a symbolic link" : std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    reason = std::strerror(errno);
    ::close(fd);
    return false;
  }
  // A folder can be opened read-only, so it is refused here even when regular_only is off, with
  // the system's own wording.
  if (S_ISDIR(info.st_mode)) {
    reason = std::strerror(EISDIR);
    ::close(fd);
    return false;
  }
  if (rules.regular_only && !S_ISREG(info.st_mode)) {
    reason = "it is not a regular file";
    ::close(fd);
    return false;
  }
  // A stream is read as it comes, waiting for its writer.
  if (!S_ISREG(info.st_mode)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Refuses a large file before reading any of it. The loop checks again, because a stream has no
  // useful size and a regular file may grow meanwhile.
  if (S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) > rules.most_bytes) {
    reason = "it holds more than " + std::to_string(rules.most_bytes) + " bytes";
    ::close(fd);
    return false;
  }
  constexpr std::size_t kChunk = 1 << 16;
  std::size_t size = 0;
  while (true) {
    // The limit is tested after each chunk, so the buffer never exceeds most_bytes by more than
    // one chunk. With a limit of 100, a stream of exactly 100 bytes passes and one of 101 is
    // refused.
    if (size > rules.most_bytes) {
      reason = "it holds more than " + std::to_string(rules.most_bytes) + " bytes";
      contents.clear();
      ::close(fd);
      return false;
    }
    contents.resize(size + kChunk);
    const ssize_t got = ::read(fd, contents.data() + size, kChunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      reason = std::strerror(errno);
      contents.clear();
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  // Cuts off the unused part of the last chunk.
  contents.resize(size);
  ::close(fd);
  return true;
}

std::string not_a_plain_file(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return "";
  return kind_problem(path, info.st_mode);
}

std::string not_a_plain_folder(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    return "cannot use the folder '" + path + "': " + std::strerror(errno);
  }
  if (S_ISLNK(info.st_mode)) return "'" + path + "' is a symbolic link";
  if (!S_ISDIR(info.st_mode)) return "'" + path + "' is not a folder";
  return "";
}

std::FILE* create_temporary(const std::string& path, std::string& reason) {
  const std::string temporary = path + ".part";
  int fd = -1;
  // The second attempt is for a leftover temporary: O_EXCL fails with EEXIST, the old name is
  // unlinked, and the open is tried once more. Any other error ends the loop at once.
  for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || ::unlink(temporary.c_str()) != 0)) break;
  }
  if (fd < 0) {
    reason = "cannot write " + temporary + ": " + std::strerror(errno);
    return nullptr;
  }
  std::FILE* out = ::fdopen(fd, "wb");
  if (out == nullptr) {
    reason = "cannot write " + temporary + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(temporary.c_str());
  }
  return out;
}

bool write_file(const std::string& path, const std::string& text, std::string& reason) {
  std::FILE* out = create_temporary(path, reason);
  if (out == nullptr) return false;
  const std::string temporary = path + ".part";
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // Buffered bytes may reach the disk only at the close, so its result counts as much as that of
  // fwrite. It is called even after a short write, to release the stream.
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    reason = "cannot write " + path + ": " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace sweep
