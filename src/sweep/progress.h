// The progress line of a sweep on a terminal: runs done of the total,
// failures, time elapsed and an estimate of the time left.
#ifndef NOVRIC_SWEEP_PROGRESS_H_
#define NOVRIC_SWEEP_PROGRESS_H_

#include <string>

namespace sweep {

// The line for done of total runs, failed of them failed, after elapsed
// seconds: a bar of width characters, the counts and the times. The time
// left is estimated from the runs done so far ("?" before the first).
std::string progress_line(int done, int total, int failed, double elapsed, int width);

// A time as m:ss, or h:mm:ss from an hour on.
std::string clock_time(double seconds);

}  // namespace sweep

#endif  // NOVRIC_SWEEP_PROGRESS_H_
