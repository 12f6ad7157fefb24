#include "model/printing.h"

#include <cstdio>
#include <cstring>

#include "base/output_files.h"
#include "base/run_state.h"
#include "base/text_buffer.h"
#include "model/model_state.h"
#include "model/sequence.h"
#include "model/symbol.h"

void write_wrapped(FILE* out, const char* text) {
  g_model.column_count += static_cast<int>(std::strlen(text));
  if (g_model.column_count > 75) {
    std::fputc('\n', out);
    g_model.column_count = 0;
  }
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
