#include "model/printing.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/output_files.h"
#include "base/run_state.h"
#include "base/text_buffer.h"
#include "model/model_state.h"
#include "model/sequence.h"
#include "model/symbol.h"

namespace {

// The wrapping rule of every pattern line: the count grows by the text's
// length; when that passes 75 a line break goes before the text and the
// count starts again from 0. True when the break is due.
bool breaks_before(int& column_count, const char* text) {
  column_count += static_cast<int>(std::strlen(text));
  if (column_count <= 75) return false;
  column_count = 0;
  return true;
}

// write_wrapped() into a string, with a count of its own.
void add_wrapped(std::string& out, int& column_count, const char* text) {
  if (breaks_before(column_count, text)) out += '\n';
  out += text;
}

void add_frequency(std::string& out, int& column_count, int frequency) {
  char text[24];
  std::snprintf(text, sizeof text, "*%d", frequency);
  add_wrapped(out, column_count, text);
}

}  // namespace

void write_wrapped(FILE* out, const char* text) {
  if (breaks_before(g_model.column_count, text)) std::fputc('\n', out);
  std::fputs(text, out);
}

void start_wrapped_line() { g_model.column_count = 0; }

void write_frequency(FILE* out, int frequency) {
  char text[24];
  std::snprintf(text, sizeof text, "*%d", frequency);
  write_wrapped(out, text);
}

void print_pattern_line(tree_element* object, print_mode mode) {
  FILE* out = report();
  start_wrapped_line();
  object->print(mode);
  std::fprintf(out, "\n\n");
  flush_output(out);
}

std::string pattern_line_text(sequence* pattern, print_mode mode) {
  std::string out;
  add_pattern_line_text(out, pattern, mode);
  return out;
}

void add_pattern_line_text(std::string& out, sequence* pattern, print_mode mode) {
  int column_count = 0;
  add_wrapped(out, column_count, "(");
  for (const child_link* link = pattern->first_link(); link != nullptr; link = link->next) {
    const symbol* s = child_as<symbol>(link);
    add_wrapped(out, column_count, s->name());
    if (mode == print_mode::all_frequencies && s->frequency != 1)
      add_frequency(out, column_count, s->frequency);
    if (link->next != nullptr) add_wrapped(out, column_count, " ");
  }
  add_wrapped(out, column_count, ")");
  if ((mode == print_mode::sequence_frequencies || mode == print_mode::all_frequencies) &&
      pattern->frequency != 1)
    add_frequency(out, column_count, pattern->frequency);
  out += "\n\n";
}

void add_line_text_of_names(std::string& out, const std::vector<const char*>& names,
                            int frequency) {
  int column_count = 0;
  add_wrapped(out, column_count, "(");
  for (std::size_t i = 0; i < names.size(); ++i) {
    add_wrapped(out, column_count, names[i]);
    if (i + 1 < names.size()) add_wrapped(out, column_count, " ");
  }
  add_wrapped(out, column_count, ")");
  if (frequency != 1) add_frequency(out, column_count, frequency);
  out += "\n\n";
}

void print_symbol_list(sequence* pattern) {
  text_buffer out(report());
  int on_line = 0;
  // A pattern owns its symbols, so each stands once in it: its position is
  // the count of the symbols before it.
  int position = 0;
  pattern->set_cursor(nullptr);
  while (tree_element* child = pattern->next_child()) {
    auto* s = static_cast<symbol*>(child);
    if (++on_line > 2) {
      out.add("\n");
      on_line = 1;
    }
    // The cost is rounded by printf; the largest double takes 313
    // characters in this form.
    char cost[512];
    std::snprintf(cost, sizeof cost, "%1.2f", s->bit_cost);
    out.add(s->name()).add(" (").add(position++).add(", ").add(cost).add(", ");
    out.add(type_name(s->type)).add(", ").add(status_name(s->status));
    out.add(pattern->cursor()->next == nullptr ? ").\n\n" : "), ");
  }
}

std::string pattern_start(sequence* pattern) {
  // Symbols shown before "...".
  constexpr int kSymbolsShown = 8;
  std::string text = "(";
  int shown = 0;
  for (symbol* s : pattern->children<symbol>()) {
    if (shown == kSymbolsShown) {
      text += " ...";
      break;
    }
    if (shown++ > 0) text += ' ';
    text += s->name();
  }
  return text + ")";
}
