#include "display/drawing_grids.h"

#include <cstddef>

display_state g_display;

namespace {

// Adds lines to both grids, each chars line before its mask line, until
// each grid has the given number of lines.
void add_lines(std::size_t lines) {
  const auto size = static_cast<std::size_t>(g_display.line_length + DRAWING_GRID_SLACK);
  while (g_display.write_al_chars.size() < lines) {
    g_display.write_al_chars.emplace_back(size, ' ');
    g_display.write_al_mask.emplace_back(size, ' ');
  }
}

}  // namespace

void allocate_drawing_grids(const drawing_options& options, const table_limits& limits) {
  g_display.options = options;
  g_display.limits = limits;
  const int length = options.WRITE_AL_CHARS_LENGTH;
  g_display.line_length = length > 0 ? length : 0;
  g_display.write_al_chars.clear();
  g_display.write_al_mask.clear();
  add_lines(DRAWING_GRID_ROWS);
  g_display.write_al_rows.assign(DRAWING_GRID_ROWS, drawing_row());
}

void fit_drawing_grids(int rows) {
  const std::size_t lines = 2 * static_cast<std::size_t>(rows > 0 ? rows : 0);
  add_lines(lines);
  if (g_display.write_al_rows.size() < lines) g_display.write_al_rows.resize(lines);
}

void release_drawing_grids() { g_display = display_state(); }
