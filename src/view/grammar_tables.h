// The grammars of a report as HTML tables: the final set and the cleaned
// set (with the new names of its code symbols), each made from the first
// kMostTableBytes of its section.
#ifndef NOVRIC_VIEW_GRAMMAR_TABLES_H_
#define NOVRIC_VIEW_GRAMMAR_TABLES_H_

#include <cstddef>
#include <vector>

#include "view/input_file.h"
#include "view/page_out.h"
#include "view/report_sections.h"

namespace view {

inline constexpr std::size_t kMostTableBytes = std::size_t{8} << 20;

class grammar_tables {
 public:
  // The next section of the report; the listings of grammars are kept.
  void take(const section& s);
  // True when the report lists final or cleaned grammars.
  bool any() const { return !sources_.empty(); }
  // Appends a <section id="grammars"> with one table per listing: grammar
  // ID, G, E, score and its patterns, one per line, as the report prints
  // them. The best grammar of the final set is shown open, the others of
  // the set folded behind it, and the cleaned set folded.
  void append(page_out& out, const byte_source& report) const;

 private:
  std::vector<section> sources_;
};

}  // namespace view

#endif  // NOVRIC_VIEW_GRAMMAR_TABLES_H_
