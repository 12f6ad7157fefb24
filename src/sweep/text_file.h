// The sweep's own files: reading a small file whole (a parameters file, a
// plan, a status file), and writing a file through a temporary renamed into
// place. The reports are never read this way: collect streams them.
//
// Files inside a sweep's folder are read and written through no symbolic
// link, and only when they are regular files, so that a link or a FIFO put
// there leads no write elsewhere and hangs no read.
#ifndef NOVRIC_SWEEP_TEXT_FILE_H_
#define NOVRIC_SWEEP_TEXT_FILE_H_

#include <cstddef>
#include <cstdio>
#include <string>

namespace sweep {

// How a file is read.
struct read_rules {
  std::size_t most_bytes = 0;  // a longer file is refused
  bool regular_only = true;    // refuse a FIFO, a device or a folder
  bool follow_links = false;   // a symbolic link as the last name is followed
};

// Reads the file at path into contents, whole. False, with the reason (the
// system's, or why the file is refused), when it cannot be opened or read,
// breaks the rules, or holds more than rules.most_bytes bytes. A FIFO is
// opened without waiting for a writer.
bool read_text_file(const std::string& path, const read_rules& rules, std::string& contents,
                    std::string& reason);

// Empty when path names no file, or a regular file that is no symbolic
// link; else the message: "'path' is a symbolic link" or "'path' is not a
// regular file".
std::string not_a_plain_file(const std::string& path);

// Empty when path is a folder that is no symbolic link; else the message.
std::string not_a_plain_folder(const std::string& path);

// Creates path + ".part" for writing, new, through no link (a stale one of
// that name, left by a run that was killed, is removed first). Returns the
// stream, or null with reason set.
std::FILE* create_temporary(const std::string& path, std::string& reason);

// Writes text to path through path + ".part" renamed into place: a link or
// a hard link at path is replaced, never written through.
bool write_file(const std::string& path, const std::string& text, std::string& reason);

}  // namespace sweep

#endif  // NOVRIC_SWEEP_TEXT_FILE_H_
