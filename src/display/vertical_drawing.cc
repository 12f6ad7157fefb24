#include "display/vertical_drawing.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "base/table_limits.h"
#include "display/drawing_grids.h"
#include "display/row_walk.h"
#include "model/sequence.h"
#include "model/symbol.h"

namespace {

// Blanks between the longest name of a row and the next row's field.
constexpr int kFieldGap = 3;

// The layout of one row of the alignment, and how far the drawing has got
// in the row's pattern.
struct layout_record : row_walk {
  int width = 0;  // longest name of the row's pattern plus kFieldGap
  int start = 0;  // first character of the row's field
  // The column after which the row's next matched column is sought; null:
  // from the first column.
  child_link* search_point = nullptr;
  int pending = 0;      // own symbols still to be written on their own lines
  bool refresh = true;  // pending is recomputed at the next column
};

// One line of the drawing, with the cells covered by names marked.
class drawing_line {
 public:
  explicit drawing_line(int length)
      : length_(length),
        text_(static_cast<std::size_t>(length), ' '),
        in_name_(static_cast<std::size_t>(length), false) {}

  // Copies name in from cell at; the row fields keep it inside the line.
  void place(int at, const char* name) {
    const int size = text_length(name);
    text_.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(size), name,
                  static_cast<std::size_t>(size));
    std::fill_n(in_name_.begin() + at, size, true);
  }

  // Joins the names by dashes: every run of blanks between two names keeps
  // its first and last blank and gets "-" in between, except in the cells of
  // a name (a quoted name may hold blanks of its own). Fatal when the line is
  // blank.
  void join_names() {
    int cell = 0;
    while (cell < length_ && text_[cell] == ' ') ++cell;
    if (cell == length_) fatal_error("Blank line in write_alignment_vertical()");
    while (cell < length_) {
      if (text_[cell] != ' ') {
        ++cell;
        continue;
      }
      int run_end = cell;
      while (run_end < length_ && text_[run_end] == ' ') ++run_end;
      if (run_end == length_) break;  // blanks after the last name stay
      for (int dash = cell + 1; dash < run_end - 1; ++dash) {
        if (!in_name_[dash]) text_[dash] = '-';
      }
      cell = run_end;
    }
  }

  // Writes all the line's characters, trailing blanks included, and a line
  // feed.
  void write(FILE* out) { std::fprintf(out, "%s%c", text_.c_str(), 10); }

 private:
  int length_;
  std::string text_;           // length_ characters
  std::vector<bool> in_name_;  // one per character
};

int longest_name(sequence* pattern) {
  int longest = 0;
  if (pattern == nullptr) return longest;
  for (symbol* s : pattern->children<symbol>()) {
    longest = std::max(longest, text_length(s->name()));
  }
  return longest;
}

// The link of pattern that holds s, or null when s is not one of its
// symbols.
child_link* link_of(sequence* pattern, symbol* s) {
  if (pattern == nullptr) return nullptr;
  for (child_link* link : pattern->links()) {
    if (link->child == s) return link;
  }
  return nullptr;
}

// Row r's symbol in the first matched column after search_point, or null.
symbol* next_matched_symbol(sequence* alignment, child_link* search_point, int r) {
  child_link* link = search_point;
  while (alignment->next_child_from(link) != nullptr) {
    auto* column = static_cast<symbol*>(link->child);
    if (!column->is_a_hit) continue;
    if (symbol* s = column->get_row_symbol(r)) return s;
  }
  return nullptr;
}

// The number of the row's symbols after its position and before s (all that
// remain when s is null or not among them).
int count_before(const layout_record& row, symbol* s) {
  int count = 0;
  for (tree_element* child : child_range<>(row.next_link())) {
    if (child == s) break;
    ++count;
  }
  return count;
}

// Writes count lines of own symbols: on each, every row with symbols
// pending writes its next one. Pending never counts past a pattern's end.
void write_own_symbol_lines(std::vector<layout_record>& rows, int count, int length, FILE* out) {
  for (int i = 0; i < count; ++i) {
    drawing_line line(length);
    for (layout_record& row : rows) {
      if (row.pending <= 0) continue;
      child_link* next = row.next_link();
      line.place(row.start, static_cast<symbol*>(next->child)->name());
      row.position = next;
      --row.pending;
    }
    line.write(out);
  }
}

// Sets up the rows' layout records; returns the length of a drawing line.
int lay_out(sequence* alignment, std::vector<layout_record>& rows) {
  long long total = 0;
  for (int r = 0; r < alignment->sequence_depth; ++r) {
    layout_record row;
    row.pattern = alignment->row_pattern(r);
    row.width = longest_name(row.pattern) + kFieldGap;
    total += row.width;
    rows.push_back(row);
  }
  const long long length = std::max(0LL, total - kFieldGap);
  // At most 98 characters; under lifted limits a line is as long as its
  // fields make it (one longer than an int counts could not be held anyway).
  g_display.limits.check(fixed_table::vertical_line, length);
  if (length > std::numeric_limits<int>::max()) throw std::bad_alloc();
  int start = 0;
  for (layout_record& row : rows) {
    row.start = start;
    start += row.width;
  }
  return static_cast<int>(length);
}

}  // namespace

void write_alignment_vertical(sequence* alignment, FILE* out) {
  // Guards the read of the rows' patterns, which the first column names.
  if (alignment->first_link() == nullptr) {
    fatal_error("Alignment has no columns in write_alignment_vertical()");
  }
  std::vector<layout_record> rows;
  const int length = lay_out(alignment, rows);
  const int depth = static_cast<int>(rows.size());

  child_link* link = nullptr;
  while (alignment->next_child_from(link) != nullptr) {
    auto* column = static_cast<symbol*>(link->child);
    for (int r = 0; r < depth; ++r) {
      layout_record& row = rows[r];
      if (!row.refresh) continue;
      row.pending = count_before(row, next_matched_symbol(alignment, row.search_point, r));
      row.refresh = false;
    }
    if (!column->is_a_hit) continue;

    int most = 0;
    for (int r = 0; r < depth; ++r) {
      symbol* s = column->get_row_symbol(r);
      if (s == nullptr) continue;
      rows[r].pending = count_before(rows[r], s);
      most = std::max(most, rows[r].pending);
    }
    write_own_symbol_lines(rows, most, length, out);

    drawing_line matched(length);
    for (int r = 0; r < depth; ++r) {
      symbol* s = column->get_row_symbol(r);
      if (s == nullptr) continue;
      layout_record& row = rows[r];
      matched.place(row.start, s->name());
      // The position moves to s wherever it stands in the row's pattern,
      // also behind the position reached. A symbol that is not among the
      // pattern's own leaves the position as it is: there is no link of the
      // pattern to move to.
      if (child_link* found = link_of(row.pattern, s)) row.position = found;
      row.search_point = link;
      row.refresh = true;
    }
    matched.join_names();
    matched.write(out);
  }

  int most = 0;
  for (layout_record& row : rows) {
    row.pending = count_before(row, nullptr);
    most = std::max(most, row.pending);
  }
  write_own_symbol_lines(rows, most, length, out);
  std::fprintf(out, "\n");
}
