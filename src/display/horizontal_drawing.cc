#include "display/horizontal_drawing.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "base/output_files.h"
#include "display/drawing_grids.h"
#include "model/sequence.h"
#include "model/symbol.h"

namespace {

constexpr int kMinSectionCells = 10;

// The result of placing a row's own symbols.
struct placement {
  bool cut;    // the next symbol would reach the end of the line
  int column;  // the row's next free column, or where the cut symbol would go
};

// The text a symbol shows: its name, or its abbreviation when
// USE_ABBREVIATIONS is LETTERS or DIGITS.
const char* text_of(symbol* s) {
  const drawing_options& o = g_display.options;
  if (o.key != nullptr && (o.USE_ABBREVIATIONS == abbreviation_mode::letters ||
                           o.USE_ABBREVIATIONS == abbreviation_mode::digits)) {
    return abbreviation_in(*o.key, s->name());
  }
  return s->name();
}

void copy_text(std::vector<char>& line, int from, const char* text) {
  std::memcpy(line.data() + from, text, std::strlen(text));
}

// Places row r's own symbols that come before x (before the end of its
// pattern when x is null), each as far left as its row's text and the
// reserved cells allow. Stops at x, leaving the position on it, or at the
// first symbol that does not fit, which stays unplaced. When the pattern
// ends before x is met (x stands earlier in it, as the columns of a pattern
// left unclosed may take its symbols), the row is finished like any row
// that has placed its last symbol, and the caller still writes x.
placement write_row_symbols_before(int r, symbol* x) {
  drawing_row& row = g_display.write_al_rows[r];
  std::vector<char>& text_line = g_display.write_al_chars[2 * r];
  const std::vector<char>& mask = g_display.write_al_mask[r];
  const int length = g_display.line_length;
  for (;;) {
    child_link* next = row.next_link();
    if (next == nullptr) {
      row.finished = true;
      return {false, row.next_free_column};
    }
    auto* s = static_cast<symbol*>(next->child);
    if (s == x) {
      row.position = next;
      return {false, row.next_free_column};
    }
    const char* text = text_of(s);
    const int size = text_length(text);
    // The text and the blank after it must avoid reserved cells; cells past
    // the end of the line count as free.
    int at = row.next_free_column;
    for (int cell = at; cell <= at + size; ++cell) {
      if (cell < length && mask[cell] == 'x') at = cell + 1;
    }
    if (at + size + 1 >= length) return {true, at};
    copy_text(text_line, at, text);
    row.next_free_column = at + size + 1;
    row.position = next;
  }
}

// Starts every row at the beginning of its pattern, with blank lines and a
// blank mask.
void clear_rows(sequence* alignment, int rows) {
  for (int r = 0; r < rows; ++r) {
    g_display.write_al_rows[r] = drawing_row{{alignment->row_pattern(r)}};
    for (std::vector<char>* line :
         {&g_display.write_al_chars[2 * r], &g_display.write_al_chars[2 * r + 1],
          &g_display.write_al_mask[r]})
      std::fill(line->begin(), line->end(), ' ');
  }
}

// Places row r's own symbols before s (all that are left when s is null),
// moving next_free past the furthest; true when the row is cut.
bool place_own_symbols(int r, symbol* s, int& next_free) {
  const placement placed = write_row_symbols_before(r, s);
  next_free = std::max(next_free, placed.column);
  return placed.cut;
}

// The lowest row of column that holds a symbol; fatal when none does.
int lowest_row(symbol* column, int rows) {
  int lowest = -1;
  for (int r = 0; r < rows; ++r) {
    if (column->get_row_symbol(r) != nullptr) lowest = r;
  }
  if (lowest < 0) fatal_error("Anomaly in value of s_row_lowest_symbol");
  return lowest;
}

// Places a matched column: first the own symbols its rows have before it,
// then its text in every row that holds a symbol, at the first cell free in
// all of them, joined by bars, with the cells reserved in the other rows.
// Moves next_free past the column; false when a row is cut.
bool place_matched_column(symbol* column, int rows, int& next_free) {
  const int lowest = lowest_row(column, rows);
  const char* text = text_of(column);
  const int size = text_length(text);
  bool cut = false;
  for (int r = 0; r < rows; ++r) {
    if (symbol* s = column->get_row_symbol(r)) cut = place_own_symbols(r, s, next_free) || cut;
  }
  if (cut) return false;
  const int end = next_free + size + 1;
  if (end >= g_display.line_length) return false;
  for (int r = 0; r < rows; ++r) {
    if (column->get_row_symbol(r) != nullptr) continue;
    std::fill(g_display.write_al_mask[r].begin() + next_free,
              g_display.write_al_mask[r].begin() + end, 'x');
  }
  // The middle character of the text, the left one of two; the first cell
  // for an empty text.
  const int bar = next_free + (size - 1) / 2;
  bool symbol_above = false;
  for (int r = 0; r <= lowest; ++r) {
    drawing_row& row = g_display.write_al_rows[r];
    if (column->get_row_symbol(r) != nullptr) {
      // A row whose walk ran past its pattern's end is finished already
      // (and then has a position, since x is one of its symbols).
      if (row.position != nullptr && row.position->next == nullptr) row.finished = true;
      copy_text(g_display.write_al_chars[2 * r], next_free, text);
      if (r < lowest) g_display.write_al_chars[2 * r + 1][bar] = '|';
      row.next_free_column = end;
      symbol_above = true;
    } else if (symbol_above) {
      g_display.write_al_chars[2 * r][bar] = '|';
      g_display.write_al_chars[2 * r + 1][bar] = '|';
    }
  }
  next_free = end;
  return true;
}

// Lays out the alignment in the grids; returns the next free column of the
// drawing (one past the blank after its furthest text).
int lay_out(sequence* alignment, int rows) {
  clear_rows(alignment, rows);
  int next_free = 0;
  bool cut = false;
  child_link* link = nullptr;
  while (!cut && alignment->next_child_from(link) != nullptr) {
    auto* column = static_cast<symbol*>(link->child);
    if (column->is_a_hit) cut = !place_matched_column(column, rows, next_free);
  }
  if (!cut) {
    for (int r = 0; r < rows; ++r) cut = place_own_symbols(r, nullptr, next_free) || cut;
  }
  if (cut) {
    // next_free is at most the line's last cell here, so the dots stay
    // inside the grid's slack.
    for (int r = 0; r < rows; ++r) {
      if (g_display.write_al_rows[r].finished) continue;
      std::fill_n(g_display.write_al_chars[2 * r].begin() + next_free, 3, '.');
    }
    next_free += 4;
  }
  return next_free;
}

bool blank_in_every_line(long long cell, int lines) {
  for (int line = 0; line < lines; ++line) {
    if (g_display.write_al_chars[line][cell] != ' ') return false;
  }
  return true;
}

// The places a row number takes: those of the drawing's highest row number,
// rows - 1. Up to 10 rows that is one place, from 11 to 100 rows two (more
// than 20 rows are drawn only under lifted limits), from 101 rows three, and
// so on. A text line begins with the number right-aligned in these places
// and a blank and ends with a blank and the number in the same places; a
// connector line begins with as many blanks as the number and its blank
// take. The number width of a section, its prefix, is one more than the
// places: 2 up to 10 rows, 3 up to 100, 4 up to 1000.
int number_places(int rows) {
  int places = 1;
  for (int highest = rows - 1; highest >= 10; highest /= 10) ++places;
  return places;
}

// Writes cells from to to (inclusive) of every printed line, text lines
// between their row numbers.
void print_section(FILE* out, int rows, long long from, long long to) {
  const int places = number_places(rows);
  // Each line is made whole and written at once. A row number is written as
  // "%*d" writes it: its digits (std::to_chars) after blanks up to the
  // places, which is at least 1.
  std::string text;
  const auto add_number = [&text, places](int r) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, r).ptr;
    const int length = static_cast<int>(end - digits);
    if (length < places) text.append(static_cast<std::size_t>(places - length), ' ');
    text.append(digits, end);
  };
  for (int line = 0; line < 2 * rows - 1; ++line) {
    const int r = line / 2;
    const bool text_line = line % 2 == 0;
    text.clear();
    if (text_line) {
      add_number(r);
      text += ' ';
    } else {
      text.append(static_cast<std::size_t>(places) + 1, ' ');
    }
    // The cells as they stand, NUL bytes included.
    if (to >= from)
      text.append(&g_display.write_al_chars[line][from], static_cast<std::size_t>(to - from + 1));
    if (text_line) {
      text += ' ';
      add_number(r);
    }
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), out);
  }
}

void print_drawing(FILE* out, int rows, int next_free, int section_width, int sections_per_page) {
  g_display.limits.check(fixed_table::drawing_rows, rows);
  const int number_width = number_places(rows) + 1;
  const long long cells = static_cast<long long>(section_width) - 2 * number_width;
  if (cells < kMinSectionCells) fatal_error("write_section_chars_length is too short");

  const long long last = next_free - 1;  // the blank after the last text
  const int lines = 2 * rows - 1;
  long long start = 0;
  int separators = 0;
  for (;;) {
    long long end;
    if (start + cells - 1 > last) {
      end = last - 1;
    } else {
      long long cut = start + cells - 1;
      while (cut > start && !blank_in_every_line(cut, lines)) --cut;
      if (cut == start) fatal_error("Anomaly in last_section_column");
      end = cut - 1;
    }
    print_section(out, rows, start, end);
    start = end + 2;  // the cut column is not printed
    if (start >= last) break;
    if (sections_per_page > 0 && ++separators == sections_per_page) {
      separators = 0;
      std::fprintf(out, "%s", "\\newpage\n");
    } else {
      std::fprintf(out, "%s", "\n\n");
    }
  }
  std::fprintf(out, "\n");
  flush_output(out);
}

}  // namespace

void write_alignment(sequence* alignment, FILE* out, int section_width, int sections_per_page) {
  const int rows = alignment->sequence_depth;
  // 2 * rows - 1 lines must fit in the grids: at most 25 rows in 50 lines.
  g_display.limits.check(fixed_table::drawing_lines, rows);
  // At most MAX_ALIGNMENT_LENGTH - 1 columns.
  g_display.limits.check(fixed_table::drawing_columns, alignment->child_count());
  if (alignment->first_link() == nullptr) fatal_error("Anomaly in write_alignment");
  // Guards the grids: a drawing of no rows would size them below zero.
  if (rows < 1) fatal_error("Alignment without rows in write_alignment");
  // Guards the reads of the grids, which have at least DRAWING_GRID_ROWS
  // lines once allocated and none once released.
  if (g_display.write_al_chars.size() < static_cast<std::size_t>(DRAWING_GRID_ROWS)) {
    fatal_error("Drawing grids are not allocated in write_alignment");
  }
  // Under the limits the grids already hold every drawing that passed the
  // checks above; lifted, they grow to what this one needs.
  fit_drawing_grids(rows);
  const int next_free = lay_out(alignment, rows);
  print_drawing(out, rows, next_free, section_width, sections_per_page);
}
