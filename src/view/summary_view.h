// The summary at the top of the page: how the run ended, the sizes of the
// best, cleaned and naive grammars, each New pattern's best alignment and
// the parameters.
#ifndef NOVRIC_VIEW_SUMMARY_VIEW_H_
#define NOVRIC_VIEW_SUMMARY_VIEW_H_

#include <string>

#include "view/summary.h"

namespace view {

// Appends the summary as a <section id="summary">. end_id is the anchor of
// the report's last section (its fatal message), empty when there is none.
void append_summary(std::string& out, const summary& facts, std::string_view end_id);

}  // namespace view

#endif  // NOVRIC_VIEW_SUMMARY_VIEW_H_
