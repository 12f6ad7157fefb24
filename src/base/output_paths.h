// Where an output path leads before anything is opened: the existing file it
// names, or, when its last name or the symbolic links from it lead to
// nothing yet, the folder and name of the file that opening it for writing
// would create. Links are followed by hand, so that a dangling link is known
// by the file it would create.
#ifndef NOVRIC_BASE_OUTPUT_PATHS_H_
#define NOVRIC_BASE_OUTPUT_PATHS_H_

#include <sys/stat.h>

#include <string>

// The most symbolic links one path may pass through, as the system allows.
constexpr int kMaxSymbolicLinks = 40;

struct output_target {
  enum class state {
    existing,  // file is the file the path names, its links followed
    new_file,  // opening would create name in the folder folder_device/inode
    loop,      // the links form a loop or pass kMaxSymbolicLinks
    unknown,   // cannot be told (a folder missing or closed): open will say why
  };
  state where = state::unknown;
  struct stat file {};
  dev_t folder_device = 0;
  ino_t folder_inode = 0;
  std::string name;
};

// Follows path to where writing it would go, changing nothing.
output_target resolve_output_path(const std::string& path);

#endif  // NOVRIC_BASE_OUTPUT_PATHS_H_
