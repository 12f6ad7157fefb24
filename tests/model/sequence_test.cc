/*
 * Checks how patterns, groups and hit nodes are numbered, copied, printed and costed, and how an
 * alphabet is gathered from a corpus. Patterns come from one helper, are hung in groups where a
 * test needs a tree, and the printing tests compare what the report captured with exact text,
 * blanks and line ends included. The capture is made before the model objects whose output it is
 * to hold. Expected IDs are absolute numbers, so the count and order of constructions in a test
 * are part of what it asserts: one more object made earlier shifts the numbers after it.
 */
#include "model/sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/run_state.h"
#include "model/alphabet.h"
#include "model/group.h"
#include "model/hit_node.h"
#include "model/printing.h"
#include "model/symbol.h"
#include "support/report_capture.h"

namespace {

// The caller receives a raw pointer and must own it: the tests either wrap it in a unique_ptr or
// hand it to a group's add_child. A repeated name gives a separate symbol each time, in the order
// given.
sequence* make_pattern(std::initializer_list<const char*> names, int frequency = 1) {
  auto* pattern = new sequence;
  for (const char* name : names) pattern->add_child(new symbol(name, 1, -1));
  pattern->frequency = frequency;
  return pattern;
}

TEST(SequenceIds, CountersNumberEveryConstructorAndCopy) {
  report_capture report;
  group first;
  group second;
  EXPECT_EQ(first.ID, 1);
  EXPECT_EQ(second.ID, 2);
  std::unique_ptr<sequence> pattern(make_pattern({"a"}));
  // Two groups already exist, yet the pattern gets 1, because sequences and groups count
  // separately.
  EXPECT_EQ(pattern->ID, 1);
  pattern->NSC = 3.0;
  pattern->EC = 1.0;
  pattern->CR = 0.5;
  pattern->CD = 2.0;
  pattern->sequence_depth = 4;
  pattern->hit_node_ID = 9;
  pattern->absolute_P = 0.25;
  pattern->TC = 6.0;
  pattern->kind = pattern_kind::sub_alignment;
  pattern->frequency = 3;
  std::unique_ptr<sequence> copy(static_cast<sequence*>(pattern->clone()));
  // The copy draws the next sequence ID instead of repeating 1, while the fields set above must
  // arrive unchanged.
  EXPECT_EQ(copy->ID, 2);
  EXPECT_EQ(copy->NSC, 3.0);
  EXPECT_EQ(copy->EC, 1.0);
  EXPECT_EQ(copy->CR, 0.5);
  EXPECT_EQ(copy->CD, 2.0);
  EXPECT_EQ(copy->sequence_depth, 4);
  EXPECT_EQ(copy->hit_node_ID, 9);
  EXPECT_EQ(copy->absolute_P, 0.25);
  EXPECT_EQ(copy->TC, 6.0);
  EXPECT_EQ(copy->kind, pattern_kind::sub_alignment);
  EXPECT_EQ(copy->frequency, 3);
  ASSERT_EQ(copy->child_count(), 1);
  // The copy holds its own symbol object, so changing a symbol of one pattern does not touch the
  // other.
  EXPECT_NE(copy->first_link()->child, pattern->first_link()->child);

  // A group copy clones its patterns before it takes its own ID.
  group holder;  // ID 3
  holder.add_child(make_pattern({"b"}));
  // Both IDs come out as 4, from different counters: the groups so far took 1 to 3, and the
  // sequences took 1 and 2 for the first pattern and its copy and 3 for the pattern in the holder.
  std::unique_ptr<group> holder_copy(static_cast<group*>(holder.clone()));
  EXPECT_EQ(holder_copy->ID, 4);
  EXPECT_EQ(static_cast<sequence*>(holder_copy->first_link()->child)->ID, 4);

  sequence_with_class with_class(pattern_kind::code);
  EXPECT_EQ(with_class.kind, pattern_kind::code);
  EXPECT_EQ(with_class.class_ref, nullptr);
  std::unique_ptr<tree_element> plain(with_class.clone());
  // The clone is held through the base type, and the null cast shows that it is not a
  // sequence_with_class, so it has no class_ref to carry over.
  EXPECT_EQ(dynamic_cast<sequence_with_class*>(plain.get()), nullptr);

  hit_node node;
  EXPECT_EQ(node.ID, 1);
  node.d_pos = 2;
  std::unique_ptr<hit_node> node_copy(static_cast<hit_node*>(node.clone()));
  EXPECT_EQ(node_copy->ID, 2);
  EXPECT_EQ(node_copy->d_pos, 2);
}

TEST(SequencePrinting, IdForms) {
  report_capture report;
  // Deleting an object does not give its number back, so the next sequence is 12 although none of
  // the eleven is left.
  for (int i = 0; i < 11; ++i) delete new sequence;
  sequence twelfth;
  group a, b, c;
  for (int i = 0; i < 4; ++i) delete new hit_node;
  hit_node fifth;
  twelfth.print_ID();
  c.print_ID();
  fifth.print_ID();
  fifth.print(print_mode::group_frequencies);
  EXPECT_EQ(report.text(), "ID12ID3#5hit_node #5\n\n");
}

TEST(SequencePrinting, ModesShowFrequencies) {
  report_capture report;
  group old;
  old.add_child(make_pattern({"a", "b"}, 3));
  old.add_child(make_pattern({"c"}));
  // Marks only the first symbol of the first pattern, so the *2 tells the last mode, which shows
  // symbol frequencies, from the others. The second pattern keeps frequency 1, which is printed in
  // no mode.
  static_cast<symbol*>(static_cast<sequence*>(old.first_link()->child)->first_link()->child)
      ->frequency = 2;
  old.frequency = 5;
  for (print_mode mode : {print_mode::no_frequencies, print_mode::sequence_frequencies,
                          print_mode::group_frequencies, print_mode::all_frequencies})
    print_pattern_line(&old, mode);
  sequence empty;
  group none;
  print_pattern_line(&empty, print_mode::no_frequencies);
  print_pattern_line(&none, print_mode::no_frequencies);
  EXPECT_EQ(report.text(),
            "[(a b) (c) ]\n\n"
            "[(a b)*3 (c) ]\n\n"
            "[(a b) (c) ]*5\n\n"
            "[(a*2 b)*3 (c) ]*5\n\n"
            "()\n\n"
            "[]\n\n");
}

TEST(SequencePrinting, LinesBreakBeforeThePieceThatPassesColumn75) {
  report_capture report;
  group old;
  // Each pattern prints as 11 characters plus the blank after it.
  for (int i = 0; i < 8; ++i) old.add_child(make_pattern({"abcd", "efgh"}));
  print_pattern_line(&old, print_mode::no_frequencies);
  // "[" and six patterns take 73 columns and the seventh's "(" 74; its
  // "abcd" would reach 78, so the line breaks before it, and the new line's
  // count starts after that piece.
  std::string line = "[";
  for (int i = 0; i < 6; ++i) line += "(abcd efgh) ";
  EXPECT_EQ(report.text(), line + "(\nabcd efgh) (abcd efgh) ]\n\n");
}

TEST(SequencePrinting, LineTextIsWhatThePrintWrites) {
  // Names that put the wrapping point before, on and after column 75, empty
  // names, and frequencies of the pattern and of its symbols.
  const struct {
    std::vector<std::string> names;
    int frequency;
    int symbol_frequency;
  } cases[] = {
      {{}, 1, 1},
      {{"a"}, 7, 1},
      {{"", "b", ""}, 1, 3},
      {{"abcdefghij", "abcdefghij", "abcdefghij", "abcdefghij", "abcdefghij", "abcdefghij",
        "abcdefghi"},
       1,
       1},
      {{"abcdefghij", "abcdefghij", "abcdefghij", "abcdefghij", "abcdefghij", "abcdefghij",
        "abcdefghij"},
       12,
       1},
      {{"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", "x",
        "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxy"},
       -4,
       25},
  };
  for (const auto& c : cases) {
    for (print_mode mode : {print_mode::no_frequencies, print_mode::sequence_frequencies,
                            print_mode::group_frequencies, print_mode::all_frequencies}) {
      // A fresh capture for each mode keeps the text to one printed line, so it can be compared
      // whole.
      report_capture report;
      auto pattern = std::make_unique<sequence>();
      for (const std::string& name : c.names) {
        auto* column = new symbol(name.c_str(), 3, -1);
        column->frequency = c.symbol_frequency;
        pattern->add_child(column);
      }
      pattern->sequence_depth = 3;
      pattern->frequency = c.frequency;
      const std::string text = pattern_line_text(pattern.get(), mode);
      // Checked before the print below, since building the text must itself write nothing to the
      // report.
      EXPECT_EQ(report.text(), "");
      print_pattern_line(pattern.get(), mode);
      EXPECT_EQ(text, report.text()) << static_cast<int>(mode) << " " << c.names.size();
    }
  }
}

TEST(SequencePrinting, SymbolListTwoToALine) {
  report_capture report;
  std::unique_ptr<sequence> pattern(make_pattern({"a", "b", "c"}));
  // The listing numbers the symbols from 0 in list order, ends a line after every second one and
  // closes the last with a full stop. The empty pattern listed afterwards adds nothing to the
  // text.
  for (child_link* l = pattern->first_link(); l != nullptr; l = l->next) {
    tree_element* s = l->child;
    static_cast<symbol*>(s)->bit_cost = 2.5;
    static_cast<symbol*>(s)->set_type(symbol_type::DATA, symbol_status::CNT);
  }
  print_symbol_list(pattern.get());
  sequence empty;
  print_symbol_list(&empty);
  EXPECT_EQ(report.text(),
            "a (0, 2.50, DATA, CNT), b (1, 2.50, DATA, CNT), \n"
            "c (2, 2.50, DATA, CNT).\n\n");
}

TEST(SequenceCosts, PatternCostsSumIdAndAllSymbols) {
  report_capture report;
  std::unique_ptr<sequence> pattern(make_pattern({"x", "y", "z"}));
  const double costs[] = {1.0, 2.0, 3.0};
  const symbol_status statuses[] = {symbol_status::ID, symbol_status::CNT, symbol_status::ID};
  int i = 0;
  for (child_link* l = pattern->first_link(); l != nullptr; l = l->next, ++i) {
    tree_element* s = l->child;
    static_cast<symbol*>(s)->bit_cost = costs[i];
    static_cast<symbol*>(s)->status = statuses[i];
  }
  compute_pattern_costs(pattern.get());
  // EC adds only the symbols with status ID, 1.0 + 3.0, while TC adds all three, 1.0 + 2.0 + 3.0.
  EXPECT_EQ(pattern->EC, 4.0);
  EXPECT_EQ(pattern->TC, 6.0);
  sequence empty;
  compute_pattern_costs(&empty);
  EXPECT_EQ(empty.EC, 0.0);
  EXPECT_EQ(empty.TC, 0.0);
}

TEST(SequenceCosts, SortedAlphabetOfACorpus) {
  report_capture report;
  group corpus;
  auto* new_group = new group;
  new_group->add_child(make_pattern({"b", "a", "b"}));
  auto* old_group = new group;
  old_group->add_child(make_pattern({"a", "c"}));
  corpus.add_child(new_group);
  corpus.add_child(old_group);
  std::unique_ptr<group> alphabet(make_sorted_alphabet(&corpus));
  EXPECT_EQ(alphabet->child_count(), 3);
  // The corpus and its two groups took IDs 1 to 3, so gathering the alphabet may construct only
  // one group.
  EXPECT_EQ(alphabet->ID, 4);
  std::string listing;
  for (child_link* l = alphabet->first_link(); l != nullptr; l = l->next) {
    listing += static_cast<symbol*>(l->child)->name();
    listing += std::to_string(l->child->frequency);
  }
  // Frequencies count occurrences over the whole corpus: a is found once in each group, b twice in
  // a single pattern, c once. The order is by name, as b is met before a.
  EXPECT_EQ(listing, "a2b2c1");
}

}  // namespace
