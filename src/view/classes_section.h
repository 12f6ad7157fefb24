// The page's "Classes learned" section: the classes of the best grammar's
// cleaned copy, each with the name the user gave it where there is one,
// its name as formed and its members' contents symbols; with a result file
// of the same run, the New patterns each member occurs in (those whose
// alignment in the best grammar has the member in a row).
#ifndef NOVRIC_VIEW_CLASSES_SECTION_H_
#define NOVRIC_VIEW_CLASSES_SECTION_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "view/class_listing.h"
#include "view/result_file.h"

namespace view {

// New pattern numbers listed for one member; more are counted.
inline constexpr std::size_t kMostListedNewPatterns = 200;

// The numbers as ranges, "1-3, 5, 8-9", of the first `most` numbers of
// the sorted list without repeats, then "... (N in all)" when it has more.
std::string number_ranges(const std::vector<long long>& numbers, std::size_t most);

// Appends <section id="classes-learned">. from_report: the classes as the
// report lists them. result: the result file given with the page, or null;
// result_name names it. When the result's best grammar is the report's
// (the same ID of its cleaned copy), its classes are shown, with the New
// patterns; else the page says why they are not.
void append_classes_section(std::string& out, const class_listing& from_report,
                            const result_facts* result, std::string_view result_name);

}  // namespace view

#endif  // NOVRIC_VIEW_CLASSES_SECTION_H_
