#include "base/output_paths.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// The folder part of path as the system reads it: "." for a bare name.
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string last_name_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

output_target with_state(output_target::state where) {
  output_target t;
  t.where = where;
  return t;
}

// The text of the link at path; false when it cannot be read whole.
bool read_link(const std::string& path, std::string* text) {
  std::vector<char> buffer(4096);
  const ssize_t n = readlink(path.c_str(), buffer.data(), buffer.size());
  if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) return false;
  text->assign(buffer.data(), static_cast<std::size_t>(n));
  return true;
}

}  // namespace

output_target resolve_output_path(const std::string& path) {
  std::string at = path;
  for (int links = 0; links <= kMaxSymbolicLinks; ++links) {
    output_target t;
    if (stat(at.c_str(), &t.file) == 0) {
      t.where = output_target::state::existing;
      return t;
    }
    if (errno == ELOOP) return with_state(output_target::state::loop);
    if (errno != ENOENT) return with_state(output_target::state::unknown);
    struct stat link {};
    if (lstat(at.c_str(), &link) != 0) {
      // Nothing there: the file open would create, if its folder exists.
      const std::string name = last_name_of(at);
      struct stat folder {};
      if (name.empty() || name == "." || name == "..")
        return with_state(output_target::state::unknown);
      if (stat(folder_of(at).c_str(), &folder) != 0)
        return with_state(errno == ELOOP ? output_target::state::loop
                                         : output_target::state::unknown);
      if (!S_ISDIR(folder.st_mode)) return with_state(output_target::state::unknown);
      t.where = output_target::state::new_file;
      t.folder_device = folder.st_dev;
      t.folder_inode = folder.st_ino;
      t.name = name;
      return t;
    }
    std::string target;
    if (!S_ISLNK(link.st_mode) || !read_link(at, &target) || target.empty())
      return with_state(output_target::state::unknown);
    // A dangling link: its text is read from the folder that holds it.
    at = target[0] == '/' ? target : folder_of(at) + "/" + target;
  }
  return with_state(output_target::state::loop);
}
