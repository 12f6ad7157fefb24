#include "base/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "base/fatal.h"
#include "base/output_paths.h"
#include "base/run_state.h"

namespace {

// Large enough that a report is written in few system calls.
constexpr std::size_t kOutputBufferSize = 1 << 16;

bool same_file(const struct stat& a, const file_identity& b) {
  return a.st_dev == b.device && a.st_ino == b.inode;
}

file_identity identity_of(const struct stat& st, const char* role, const char* path) {
  return {st.st_dev, st.st_ino, S_ISREG(st.st_mode), role, path};
}

std::string refusal_message(output_kind kind, const char* path, const std::string& reason) {
  return std::string("Refusing to write the ") + output_kind_name(kind) + " file " + path + ": " +
         reason + ".";
}

std::string shared_file_message(output_kind kind, const char* path, const file_identity& other) {
  return refusal_message(kind, path,
                         "it is the same file as the " + other.role + " file " + other.path);
}

// The inputs, and the outputs before this one, that path must not share.
void refuse_if_shared(output_kind kind, const char* path, const struct stat& st,
                      const std::vector<file_identity>& outputs) {
  for (const file_identity& in : g_run.input_files)
    if (same_file(st, in)) fatal_error(shared_file_message(kind, path, in));
  if (!S_ISREG(st.st_mode)) return;
  for (const file_identity& out : outputs)
    if (out.regular && same_file(st, out)) fatal_error(shared_file_message(kind, path, out));
}

output_channel* channel_of(FILE* out) {
  for (output_channel& c : g_run.outputs)
    if (c.file != nullptr && c.file == out) return &c;
  return nullptr;
}

void remember_failure(output_channel& c, int error) {
  if (c.error == 0) c.error = error;
  if (g_run.first_output_failure.empty())
    g_run.first_output_failure = std::string("Cannot write ") + output_kind_name(c.kind) +
                                 " file " + c.identity.path + ": " + std::strerror(error);
}

ssize_t write_channel(void* cookie, const char* data, size_t size) {
  auto* c = static_cast<output_channel*>(cookie);
  if (c->error != 0) return 0;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(c->fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      remember_failure(*c, n < 0 ? errno : EIO);
      return 0;  // stdio marks the stream as failed
    }
    done += static_cast<size_t>(n);
  }
  size_t ends = 0;
  while (ends < size && ends < 2 && data[size - 1 - ends] == '\n') ++ends;
  c->trailing_newlines = ends == size ? std::min(2, c->trailing_newlines + static_cast<int>(ends))
                                      : static_cast<int>(ends);
  return static_cast<ssize_t>(size);
}

int close_channel(void* cookie) {
  auto* c = static_cast<output_channel*>(cookie);
  const int result = ::close(c->fd);
  if (result != 0) remember_failure(*c, errno);
  c->fd = -1;
  return result;
}

// Ends the run on a failed write. The message of a failed LaTeX or plot
// file is the last text of the report, with a blank line, as a fatal
// error's is; standard error says it in the line of the failed write.
[[noreturn]] void fail_on_output() {
  FILE* report_file = report();
  if (report_file != nullptr && !output_failed(report_file))
    std::fprintf(report_file, "%s\n\n", g_run.first_output_failure.c_str());
  throw run_end(1, g_run.first_output_failure);
}

}  // namespace

const char* output_kind_name(output_kind kind) {
  switch (kind) {
    case output_kind::report:
      return "report";
    case output_kind::latex:
      return "LaTeX";
    case output_kind::plot:
      return "plot";
    case output_kind::result:
      return "result";
  }
  return "output";
}

void note_input_file(FILE* in, const char* role, const char* path) {
  struct stat st {};
  if (fstat(fileno(in), &st) == 0) g_run.input_files.push_back(identity_of(st, role, path));
}

void check_output_paths(const char* report, const char* latex, const char* plot,
                        const char* result) {
  std::vector<std::pair<output_kind, const char*>> outputs = {
      {output_kind::report, report}, {output_kind::latex, latex}, {output_kind::plot, plot}};
  if (result != nullptr) outputs.emplace_back(output_kind::result, result);
  std::vector<file_identity> earlier;
  // Outputs that do not exist yet, known by their folder and last name, so
  // that two spellings of one new file are caught before it is created.
  std::vector<std::tuple<dev_t, ino_t, std::string, output_kind, const char*>> new_files;
  std::vector<std::pair<output_kind, const char*>> fifos;
  for (const auto& [kind, path] : outputs) {
    const output_target t = resolve_output_path(path);
    if (t.where == output_target::state::loop)
      fatal_error(refusal_message(kind, path, "its symbolic links form a loop"));
    if (t.where == output_target::state::existing) {
      refuse_if_shared(kind, path, t.file, earlier);
      earlier.push_back(identity_of(t.file, output_kind_name(kind), path));
      if (S_ISFIFO(t.file.st_mode)) fifos.emplace_back(kind, path);
      continue;
    }
    if (t.where != output_target::state::new_file) continue;  // open will say why
    for (const auto& [device, inode, other_name, other_kind, other_path] : new_files) {
      if (device == t.folder_device && inode == t.folder_inode && other_name == t.name) {
        fatal_error(shared_file_message(kind, path,
                                        {0, 0, true, output_kind_name(other_kind), other_path}));
      }
    }
    new_files.emplace_back(t.folder_device, t.folder_inode, t.name, kind, path);
  }
  // A FIFO is opened now, without waiting: when no program reads it the
  // run is refused, and the descriptor of one that is read is kept for
  // open_output (closing it would end the reader's input).
  for (const auto& [kind, path] : fifos) {
    const int fd = ::open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO)
      fatal_error(refusal_message(kind, path, "it is a FIFO that no program reads"));
    g_run.outputs[static_cast<int>(kind)].fd = fd;  // on another failure, open says why
  }
}

FILE* open_output(output_kind kind, const char* path) {
  output_channel& c = g_run.outputs[static_cast<int>(kind)];
  // Opened without truncation, so that a file which turned out to be an
  // input after all is still whole when the run refuses it, and without
  // waiting for a reader or a device.
  const int fd = c.fd >= 0 ? c.fd : ::open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  c.fd = -1;
  if (fd < 0) return nullptr;
  struct stat st {};
  const int flags = fcntl(fd, F_GETFL);
  if (fstat(fd, &st) != 0 || flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return nullptr;
  }
  std::vector<file_identity> earlier;
  for (const output_channel& other : g_run.outputs)
    if (other.file != nullptr) earlier.push_back(other.identity);
  try {
    refuse_if_shared(kind, path, st, earlier);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (S_ISREG(st.st_mode) && ftruncate(fd, 0) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return nullptr;
  }
  c.kind = kind;
  c.fd = fd;
  c.error = 0;
  c.trailing_newlines = 0;
  c.identity = identity_of(st, output_kind_name(kind), path);
  cookie_io_functions_t io{};
  io.write = write_channel;
  io.close = close_channel;
  c.file = fopencookie(&c, "w", io);
  if (c.file == nullptr) {
    const int error = errno;
    ::close(fd);
    c.fd = -1;
    errno = error;
    return nullptr;
  }
  std::setvbuf(c.file, nullptr, _IOFBF, kOutputBufferSize);
  return c.file;
}

bool start_output_again(FILE* out) {
  std::fflush(out);
  output_channel* c = channel_of(out);
  if (c == nullptr || c->error != 0 || !c->identity.regular) return false;
  if (ftruncate(c->fd, 0) != 0 || lseek(c->fd, 0, SEEK_SET) != 0) {
    remember_failure(*c, errno);
    return false;
  }
  c->trailing_newlines = 0;
  return true;
}

bool output_failed(FILE* out) {
  const output_channel* c = channel_of(out);
  return c != nullptr && (c->error != 0 || std::ferror(out) != 0);
}

void check_outputs() {
  if (!g_run.first_output_failure.empty()) fail_on_output();
}

void flush_to_file(FILE* out) {
  if (out != nullptr) std::fflush(out);
  check_outputs();
}

void flush_output(FILE* out) {
  // The run's own outputs go to their descriptors a buffer at a time (and
  // when closed); other streams, such as a report kept in memory by a test,
  // are flushed here.
  if (channel_of(out) == nullptr) std::fflush(out);
  check_outputs();
}

void end_with_blank_line(FILE* out) {
  std::fflush(out);
  const output_channel* c = channel_of(out);
  if (c == nullptr || c->error != 0) return;
  for (int ends = c->trailing_newlines; ends < 2; ++ends) std::fputc('\n', out);
}

std::string close_outputs(bool keep_result) {
  for (output_channel& c : g_run.outputs) {
    if (keep_result && &c == &g_run.outputs[static_cast<int>(output_kind::result)]) continue;
    if (c.file == nullptr && c.fd >= 0) {  // checked, never opened
      ::close(c.fd);
      c.fd = -1;
    }
    if (c.file == nullptr) continue;
    FILE* f = c.file;
    c.file = nullptr;
    for (FILE** slot :
         {&g_run.report_file, &g_run.latex_file, &g_run.plot_file, &g_run.result_file})
      if (*slot == f) *slot = nullptr;
    if (std::fclose(f) != 0 && c.error == 0) remember_failure(c, errno != 0 ? errno : EIO);
  }
  std::string failure = std::move(g_run.first_output_failure);
  g_run.first_output_failure.clear();
  return failure;
}
