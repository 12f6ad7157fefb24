/*
 * Writes the page's section on the learned classes as HTML appended to a string.
 * append_classes_section() first decides whether the result file belongs to the report's run, by
 * the ID of the cleaned grammar and then by the classes themselves. If it does, the result's
 * classes are shown and occurrences() supplies the New patterns for the last column of
 * append_table(); if not, the report's classes are shown without that column, and a result file
 * that does not fit gets a note that says why.
 */
#include "view/classes_section.h"

#include <algorithm>
#include <map>
#include <set>

#include "view/html.h"

namespace view {
namespace {

// The contents of a member as one text.
std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) {
    if (!out.empty()) out += ' ';
    out += n;
  }
  return out;
}

// For each pattern that is a member of a class, the New patterns whose
// alignment in the best grammar has it in a row.
std::map<long long, std::vector<long long>> occurrences(const result_facts& result,
                                                        const std::vector<learned_class>& classes) {
  std::map<long long, std::vector<long long>> out;
  for (const learned_class& c : classes) {
    // Gives every member an entry, though an empty one, before the encodings are read, so the
    // lookup below tells members from other row patterns.
    for (const class_member& m : c.members) out.emplace(m.pattern, std::vector<long long>());
  }
  for (const encoding& e : result.encodings) {
    for (long long id : e.row_patterns) {
      const auto found = out.find(id);
      // A pattern can fill several rows of one alignment; comparing with the last number stored
      // keeps that New pattern from being added again for each row.
      if (found != out.end() && (found->second.empty() || found->second.back() != e.new_pattern)) {
        found->second.push_back(e.new_pattern);
      }
    }
  }
  return out;
}

void append_table(std::string& out, const std::vector<learned_class>& classes,
                  const std::map<long long, std::vector<long long>>* where) {
  out +=
      "<div class=\"scroll\"><table class=\"classes\">\n<thead><tr><th>Class</th>"
      "<th>Given as</th><th>Formed as</th><th>Members</th>";
  if (where != nullptr) out += "<th>New patterns</th>";
  out += "</tr></thead>\n<tbody>\n";
  for (const learned_class& c : classes) {
    out += "<tr>";
    append_element(out, "td", "mono", c.name);
    append_element(out, "td", "mono", c.given_name);
    append_element(out, "td", "mono", c.formed_name);
    out += "<td class=\"patterns\">";
    for (const class_member& m : c.members) append_element(out, "div", "", joined(m.contents));
    out += "</td>";
    if (where != nullptr) {
      out += "<td class=\"patterns\">";
      // One div per member, in the same order as in the contents cell, so that each line of
      // numbers stands beside its member.
      for (const class_member& m : c.members) {
        const auto found = where->find(m.pattern);
        const std::string text = found == where->end() || found->second.empty()
                                     ? "none"
                                     : number_ranges(found->second, kMostListedNewPatterns);
        append_element(out, "div", "", text);
      }
      out += "</td>";
    }
    out += "</tr>\n";
  }
  out += "</tbody>\n</table></div>\n";
}

// The same classes by their new names, with the same members' contents.
bool same_classes(const std::vector<learned_class>& a, const std::vector<learned_class>& b) {
  // Only new names and contents are compared, place by place; given names, formed names and
  // pattern IDs may differ.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].members.size() != b[i].members.size()) return false;
    for (std::size_t m = 0; m < a[i].members.size(); ++m) {
      if (a[i].members[m].contents != b[i].members[m].contents) return false;
    }
  }
  return true;
}

}  // namespace

std::string number_ranges(const std::vector<long long>& numbers, std::size_t most) {
  std::vector<long long> sorted = numbers;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  std::string out;
  // The cut comes before the ranges are formed: 1, 2, 3 with most 2 gives "1-2, ... (3 in all)".
  const std::size_t shown = std::min(most, sorted.size());
  for (std::size_t i = 0; i < shown;) {
    // j moves to the end of a run of consecutive numbers. For 1, 2, 3, 5 the first round goes from
    // i 0 to j 2 and writes "1-3"; in the next j stays equal to i, which writes "5".
    std::size_t j = i;
    while (j + 1 < shown && sorted[j + 1] == sorted[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    append_number(out, sorted[i]);
    if (j > i) {
      out += '-';
      append_number(out, sorted[j]);
    }
    i = j + 1;
  }
  if (shown < sorted.size()) {
    out += ", ... (";
    append_number(out, static_cast<long long>(sorted.size()));
    out += " in all)";
  }
  return out;
}

void append_classes_section(std::string& out, const class_listing& from_report,
                            const result_facts* result, std::string_view result_name) {
  out += "<section id=\"classes-learned\">\n<h2>Classes learned</h2>\n<p class=\"source\">";
  // The result's classes stand for the report's when they are of the same
  // run: the same grammar, as the report numbers its cleaned copy.
  const class_listing from_result =
      result != nullptr ? classes_of_result(*result) : class_listing();
  const bool same_grammar = result != nullptr && from_result.has_grammar &&
                            from_report.has_grammar &&
                            from_result.grammar_id == from_report.grammar_id;
  // IDs alone do not prove the same run, since another run may number its cleaned grammar alike;
  // the classes must agree too.
  const bool same_run = same_grammar && same_classes(from_result.classes, from_report.classes);
  const class_listing& shown = same_run ? from_result : from_report;
  out += "The classes of the best grammar as cleaned (Grammar ID";
  append_number(out, shown.grammar_id);
  out +=
      " of &ldquo;GRAMMARS WITH NEW NAMES FOR CONTEXT CODE SYMBOLS&rdquo;), by their new "
      "names, each with the name the user gave it in Old where it came from there, its name "
      "as the grammar was formed, and the contents symbols of its members";
  if (same_run) {
    out += "; read from the result file ";
    append_escaped(out, result_name);
  }
  out += ".</p>\n";
  if (result != nullptr && !same_run) {
    out += "<p class=\"note\">The result file ";
    append_escaped(out, result_name);
    // The reasons are tried in the order of the tests above: no renamed grammar, another ID, and
    // last the same ID with other classes.
    if (!from_result.has_grammar) {
      out += " ";
      append_escaped(out, from_result.why_none);
    } else if (!same_grammar) {
      out += " is not of this report's run: its best grammar's cleaned copy is ID";
      append_number(out, from_result.grammar_id);
      out += ", the report's is ID";
      append_number(out, from_report.grammar_id);
    } else {
      out += " is not of this report's run: its classes are not the report's";
    }
    out += "; the New patterns of the classes are not shown.</p>\n";
  }
  if (shown.classes.empty()) {
    // The section must be closed here as well, since this return skips the closing tag at the end.
    out += "<p>The best grammar has no classes.</p>\n</section>\n";
    return;
  }
  if (same_run) {
    const std::map<long long, std::vector<long long>> where = occurrences(*result, shown.classes);
    out +=
        "<p class=\"note\">New patterns: those whose alignment in the best grammar has the "
        "member in a row (the New patterns it explains are ";
    // Anything below 1 as the first number is shown as no New pattern explained.
    if (result->first_explained > 0) {
      append_number(out, result->first_explained);
      out += "-";
      append_number(out, result->last_explained);
    } else {
      out += "none";
    }
    out += ").</p>\n";
    append_table(out, shown.classes, &where);
  } else {
    // Advice on --result is given only when no result file came; one that did not fit has had its
    // note above.
    if (result == nullptr) {
      out +=
          "<p class=\"note\">Which New patterns each member occurs in is not in the report: "
          "run novric with --result RESULT and give the file to the viewer (novric-view "
          "REPORT [PLOT] --result RESULT).</p>\n";
    }
    append_table(out, shown.classes, nullptr);
  }
  out += "</section>\n";
}

}  // namespace view
