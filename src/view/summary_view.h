// The summary at the top of the page: how the run ended and its verdict,
// the best grammar against the naive grammar of the same New patterns, the
// best grammar's patterns, each New pattern's best alignment and the
// parameters.
#ifndef NOVRIC_VIEW_SUMMARY_VIEW_H_
#define NOVRIC_VIEW_SUMMARY_VIEW_H_

#include <string>

#include "view/summary.h"
#include "view/verdict.h"

namespace view {

// Appends the summary of facts, judged as outcome, as a <section
// id="summary">. end_id is the anchor of the report's last section (its
// fatal message), empty when there is none.
void append_summary(std::string& out, const summary& facts, const verdict& outcome,
                    std::string_view end_id);

// The value of a parameter as the page shows it: ON or OFF for a switch,
// the word of a coded choice with its code, else the value as given.
std::string shown_value(const parameter& p);

}  // namespace view

#endif  // NOVRIC_VIEW_SUMMARY_VIEW_H_
