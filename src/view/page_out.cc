/*
 * Passes page text to a stdio stream, turning failures into output_error.
 */
#include "view/page_out.h"

#include <cerrno>
#include <cstring>

namespace view {
namespace {

[[noreturn]] void fail() {
  throw output_error(std::string("cannot write the page to standard output: ") +
                     std::strerror(errno == 0 ? EIO : errno));
}

}  // namespace

// Clearing errno first keeps fail() from reporting an older error; if it stays zero, EIO is
// reported.
void file_sink::write(std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::ferror(file_)) {
    fail();
  }
}

void file_sink::finish() {
  errno = 0;
  if (std::fflush(file_) != 0 || std::ferror(file_)) fail();
}

}  // namespace view
