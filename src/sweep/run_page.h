// The novric-view page of one run, written as the viewer writes it, from
// the run's report and plot file. A run that left no report (or none the
// viewer takes) still gets a short page that says why, so that every link
// of the sweep's index leads somewhere.
#ifndef NOVRIC_SWEEP_RUN_PAGE_H_
#define NOVRIC_SWEEP_RUN_PAGE_H_

#include <string>

namespace sweep {

// Writes the page of report (and of plot, when a file of that name
// exists) to page_path, through a temporary file renamed into place. The
// files are read only when they are regular files, through a symbolic
// link only when follow_links; a file refused is a page that says why.
// False, with the reason, when the page cannot be written.
bool write_run_page(const std::string& report, const std::string& plot,
                    const std::string& page_path, bool follow_links, std::string& reason);

}  // namespace sweep

#endif  // NOVRIC_SWEEP_RUN_PAGE_H_
