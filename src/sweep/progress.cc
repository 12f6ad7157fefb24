/*
 * Formats a sweep's counts and elapsed seconds as one line of text, without a line end.
 */
#include "sweep/progress.h"

#include <cstdio>

namespace sweep {

std::string clock_time(double seconds) {
  // Rounds to the nearest second before splitting, so 59.6 gives "1:00" and not "0:60".
  const long s = seconds < 0 ? 0 : static_cast<long>(seconds + 0.5);
  char buffer[48];
  if (s >= 3600) {
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  } else {
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld", s / 60, s % 60);
  }
  return buffer;
}

std::string progress_line(int done, int total, int failed, double elapsed, int width) {
  // done must lie in 0..total, or a bar part gets a negative length. 3 of 8 at width 20 fills 60 /
  // 8 = 7.
  const int filled = total > 0 ? done * width / total : width;
  std::string line = "[";
  line.append(static_cast<std::size_t>(filled), '#');
  line.append(static_cast<std::size_t>(width - filled), '.');
  line += "] " + std::to_string(done) + "/" + std::to_string(total) + " runs";
  line += ", " + std::to_string(failed) + (failed == 1 ? " failure" : " failures");
  line += ", " + clock_time(elapsed) + " elapsed, ";
  if (done == 0) {
    line += "? left";
  } else {
    // 2 of 5 runs in 30 seconds leave 15 * 3, "0:45".
    line += clock_time(elapsed / done * (total - done)) + " left";
  }
  return line;
}

}  // namespace sweep
