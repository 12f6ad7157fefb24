/*
 * Builds a small alignment for the tests out of text. A row's words become the symbols of a
 * pattern; a column's words say, row by row, which symbol the column matches there, with "." for
 * none. The columns refer to symbols of the patterns, so the object keeps the patterns beside the
 * alignment.
 */
#include "display/test_alignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "model/symbol.h"

namespace {

std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    // Done after the split, so that a~b stays one word and becomes a name with a blank in it.
    std::replace(word.begin(), word.end(), '~', ' ');
    words.push_back(word);
  }
  return words;
}

}  // namespace

test_alignment::test_alignment(const std::vector<std::string>& rows,
                               const std::vector<std::string>& columns)
    : alignment_(std::make_unique<sequence>()) {
  const int depth = static_cast<int>(rows.size());
  for (const std::string& row : rows) {
    auto pattern = std::make_unique<sequence>();
    for (const std::string& name : words_of(row)) {
      auto* s = new symbol(name.c_str(), 1, -1);
      s->set_type(symbol_type::DATA, symbol_status::CNT);
      s->bit_cost = 2.5;
      pattern->add_child(s);
    }
    patterns_.push_back(std::move(pattern));
  }
  // The last symbol taken in each row. The search goes on behind it, so a name that occurs twice
  // in a row is matched from left to right.
  std::vector<child_link*> used(depth, nullptr);
  for (const std::string& description : columns) {
    const std::vector<std::string> cells = words_of(description);
    EXPECT_EQ(static_cast<int>(cells.size()), depth) << description;
    auto* column = new symbol(nullptr, depth, -1);
    alignment_->add_child(column);
    for (int r = 0; r < depth; ++r) {
      sequence* pattern = patterns_[r].get();
      column->set_row_pattern(r, pattern);
      if (cells[r] == ".") continue;
      child_link* link = used[r] == nullptr ? pattern->first_link() : used[r]->next;
      while (link != nullptr && static_cast<symbol*>(link->child)->name() != cells[r]) {
        link = link->next;
      }
      if (link == nullptr) {
        ADD_FAILURE() << "no symbol " << cells[r] << " left in row " << r;
        continue;
      }
      used[r] = link;
      auto* s = static_cast<symbol*>(link->child);
      column->set_row_symbol(r, s);
      column->get_al_el(r).orig_patt_int_pos = pattern->get_int_pos_by_child(s);
      // The first row with a symbol gives the column its name, cost and type; a column of dots
      // alone stays nameless.
      if (!column->has_name()) {
        column->set_name(s->name());
        column->bit_cost = s->bit_cost;
        column->set_type(s->type, symbol_status::CNT);
      }
    }
    if (column->has_name()) column->set_symbol_matches();
  }
  alignment_->sequence_depth = depth;
}

// Counts from 0; position must be below the number of columns.
symbol* test_alignment::column(int position) {
  child_link* link = alignment_->first_link();
  for (int i = 0; i < position; ++i) link = link->next;
  return static_cast<symbol*>(link->child);
}

std::string names(const std::string& prefix, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i > 0 ? " " : "") + prefix + std::to_string(i);
  return text;
}

// An empty string at the end of an expected drawing becomes its closing blank line.
std::string lines(const std::vector<std::string>& text) {
  std::string joined;
  for (const std::string& line : text) joined += line + "\n";
  return joined;
}
