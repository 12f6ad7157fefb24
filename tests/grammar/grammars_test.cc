// Tests of counting, forming and cleaning up grammars: the largest use of a
// pattern in one alignment, the beam with its limits and ties, the plot
// lines and the skipped New pattern, the removal of unused context code
// symbols and the new names of code symbols.
#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "base/run_state.h"
#include "grammar/form_grammars.h"
#include "grammar/grammar.h"
#include "grammar/grammar_cleanup.h"
#include "grammar/grammar_state.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "pass/re_parse.h"
#include "search/search_state.h"
#include "support/report_capture.h"
#include "support/test_corpus.h"

namespace {

// A full alignment of New pattern n over the given Old rows: one matched
// column per symbol of n, each Old row holding its pattern's symbol at the
// same position. Appended to list; owned by current_alignments_from_parsing
// (so that lists of references such as full_alignments_from_parsing can
// hold it too).
sequence* full_alignment(group* list, sequence* n, const std::vector<sequence*>& rows, double ec) {
  auto* a = new sequence;
  a->sequence_depth = static_cast<int>(rows.size()) + 1;
  for (int i = 0; i < n->child_count(); ++i) {
    auto* column = new symbol(symbol_at(n, i)->name(), a->sequence_depth, -1);
    column->get_al_el(0) = {symbol_at(n, i), -1, -1, n, i};
    for (std::size_t r = 0; r < rows.size(); ++r)
      column->get_al_el(static_cast<int>(r) + 1) = {symbol_at(rows[r], i), -1, -1, rows[r], i};
    column->set_symbol_matches();
    column->set_type(symbol_type::DATA, symbol_status::CNT);
    a->add_child(column);
  }
  a->EC = ec;
  if (list != g_objects.current_alignments_from_parsing)
    g_objects.current_alignments_from_parsing->add_child(a);
  list->add_child(a);
  return a;
}

std::string names_in(grammar* g) {
  std::string text;
  for (child_link* p = g->patterns->first_link(); p != nullptr; p = p->next) {
    if (!text.empty()) text += " | ";
    for (child_link* s = static_cast<sequence*>(p->child)->first_link(); s != nullptr;
         s = s->next) {
      if (s != static_cast<sequence*>(p->child)->first_link()) text += ' ';
      text += static_cast<symbol*>(s->child)->name();
    }
  }
  return text;
}

grammar* final_grammar(int index) {
  child_link* link = g_objects.final_grammars->first_link();
  for (int i = 0; i < index && link != nullptr; ++i) link = link->next;
  return link != nullptr ? static_cast<grammar*>(link->child) : nullptr;
}

class GrammarsTest : public ::testing::Test {
 protected:
  // New patterns (a b) (c d) (e f); Old: their stored copies, then (a b),
  // (c d) and (e f) again as further patterns. Every pattern's TC is set
  // by hand.
  void SetUp() override {
    corpus_ = load_test_corpus("[[(a b) (c d) (e f)] [(a b) (c d) (e f) (a b) (c d) (e f)]]");
    for (int i = 0; i < 3; ++i) {
      g_objects.naive_grammar->patterns->add_child(old_pattern(i));
      new_pattern(i)->TC = 10.0 * (i + 1);
      old_pattern(i)->TC = 100.0 + i;
      old_pattern(i)->EC = 1.0;
      old_pattern(i + 3)->TC = 20.0 + i;
    }
    g_grammar.options.FULL_ALIGNMENT_LIMIT = 10;
    g_grammar.options.GRAMMAR_LIMIT = 10;
  }

  report_capture report_;
  test_corpus corpus_;
};

TEST_F(GrammarsTest, BeamKeepsTheCheapestAndSkipsAPatternWithoutFullAlignment) {
  group* full = g_objects.full_alignments_from_parsing;
  // Pattern 1: its stored copy (G 100, E 5) or Old 3 (G 20, E 30).
  full_alignment(full, new_pattern(0), {old_pattern(0)}, 5.0);
  full_alignment(full, new_pattern(0), {old_pattern(3)}, 30.0);
  // Pattern 3 only; pattern 2 has no full alignment.
  full_alignment(full, new_pattern(2), {old_pattern(5)}, 2.0);
  g_grammar.options.GRAMMAR_LIMIT = 1;
  form_grammars();

  const std::string text = report_.text();
  EXPECT_NE(text.find("Number of grammars formed for New pattern ID1 = 2\n\n"
                      "Grammar limit reached for New pattern, ID1\n\n"),
            std::string::npos);
  EXPECT_NE(
      text.find("Number of grammars formed for New pattern ID2 = 0\n\nGrammar counter == 0.\n\n"),
      std::string::npos);
  // The beam restarts after pattern 2: pattern 3 gets a grammar of its own.
  ASSERT_EQ(g_objects.final_grammars->child_count(), 1);
  EXPECT_DOUBLE_EQ(final_grammar(0)->G, 22.0);
  EXPECT_DOUBLE_EQ(final_grammar(0)->E, 2.0);
  // The plot skips number 2; the naive sums take patterns 1 and 3 only.
  EXPECT_EQ(report_.plot(),
            "new pattern, G, E, G + E, G (naive), E (naive), G + E (naive), G (raw)\n"
            "1, 20.00, 30.00, 50.00, 100.00, 1.00, 101.00, 10.00\n"
            "3, 22.00, 2.00, 24.00, 202.00, 2.00, 204.00, 40.00\n");
  EXPECT_DOUBLE_EQ(g_objects.naive_grammar->score, 204.0);
}

TEST_F(GrammarsTest, EveryGrammarIsExtendedByEachAlignmentUpToTheLimit) {
  group* full = g_objects.full_alignments_from_parsing;
  full_alignment(full, new_pattern(0), {old_pattern(0)}, 5.0);
  full_alignment(full, new_pattern(0), {old_pattern(3)}, 5.0);
  full_alignment(full, new_pattern(1), {old_pattern(1)}, 5.0);
  full_alignment(full, new_pattern(1), {old_pattern(4), old_pattern(4)}, 5.0);
  full_alignment(full, new_pattern(1), {old_pattern(3)}, 5.0);
  full_alignment(full, new_pattern(2), {old_pattern(5)}, 5.0);
  g_grammar.options.FULL_ALIGNMENT_LIMIT = 2;
  form_grammars();
  EXPECT_NE(report_.text().find("Number of grammars formed for New pattern ID2 = 4\n\n"),
            std::string::npos);
  ASSERT_EQ(g_objects.final_grammars->child_count(), 4);
  // Old 4 fills two rows but enters the grammar once.
  EXPECT_EQ(final_grammar(0)->patterns->child_count(), 3);
  EXPECT_DOUBLE_EQ(final_grammar(0)->G, 20.0 + 21.0 + 22.0);
  EXPECT_DOUBLE_EQ(final_grammar(0)->E, 15.0);
  // Ascending scores; of equal scores the one formed first comes first.
  for (int i = 1; i < 4; ++i) EXPECT_LE(final_grammar(i - 1)->score, final_grammar(i)->score);
  EXPECT_LT(final_grammar(1)->ID, final_grammar(2)->ID);
  EXPECT_DOUBLE_EQ(final_grammar(1)->score, final_grammar(2)->score);
}

TEST_F(GrammarsTest, GrammarLimitBelowOneKeepsNoGrammarAndWritesNoPlotLine) {
  full_alignment(g_objects.full_alignments_from_parsing, new_pattern(0), {old_pattern(0)}, 5.0);
  g_grammar.options.GRAMMAR_LIMIT = 0;
  form_grammars();
  EXPECT_NE(report_.text().find("Grammar limit reached for New pattern, ID1"), std::string::npos);
  EXPECT_EQ(g_objects.final_grammars->child_count(), 0);
  EXPECT_EQ(report_.plot(),
            "new pattern, G, E, G + E, G (naive), E (naive), G + E (naive), G (raw)\n");
  EXPECT_DOUBLE_EQ(g_objects.naive_grammar->G, 100.0);
}

TEST_F(GrammarsTest, AnInterruptedFormingKeepsThePlotLinesWrittenSoFar) {
  group* full = g_objects.full_alignments_from_parsing;
  for (int i = 0; i < 3; ++i) full_alignment(full, new_pattern(i), {old_pattern(i)}, 5.0);
  // The signal comes while New pattern 2 is extended: the clock's second
  // reading is where New pattern 1 was finished.
  int readings = 0;
  g_run.clock = [&readings] {
    if (++readings == 2) g_run.interrupt_signal = SIGTERM;
    return 0.0;
  };
  try {
    form_grammars();
    FAIL() << "the forming went on";
  } catch (const run_end& end) {
    EXPECT_EQ(end.code(), 143);
    EXPECT_EQ(end.message(), "by SIGTERM in the forming of grammars after 1 of 3 New patterns");
  }
  EXPECT_EQ(report_.plot(),
            "new pattern, G, E, G + E, G (naive), E (naive), G + E (naive), G (raw)\n"
            "1, 100.00, 5.00, 105.00, 100.00, 1.00, 101.00, 10.00\n");
  const std::string text = report_.text();
  const std::string closing =
      "Number of grammars formed for New pattern ID1 = 1\n\n"
      "Run interrupted by SIGTERM in the forming of grammars after 1 of 3 New patterns.\n";
  ASSERT_GE(text.size(), closing.size());
  EXPECT_EQ(text.substr(text.size() - closing.size()), closing);
}

TEST(Counting, LargestUseInOneAlignmentIsSummedOverNewPatterns) {
  report_capture report;
  const test_corpus loaded = load_test_corpus("[[(a b)] [(a b) (x y)]]");
  group* alphabet = new group;
  for (const char* name : {"a", "b", "x", "y"}) alphabet->add_child(new symbol(name, 1, -1));
  g_search.current_alphabet.reset(alphabet);
  usage_tables& t = g_grammar.counts;
  for (int i = 0; i < 2; ++i) {
    t.pattern_index[old_pattern(i)] = i;
    t.patterns.push_back({old_pattern(i)});
  }
  int index = 0;
  for (child_link* s = alphabet->first_link(); s != nullptr; s = s->next, ++index) {
    t.symbol_type_index[static_cast<symbol*>(s->child)->name()] = index;
    t.symbol_types.push_back({static_cast<symbol*>(s->child)});
  }
  g_search.current_new_pattern = new_pattern(0);
  group* parsed = g_objects.current_alignments_from_parsing;
  // Old 0 fills two rows of one alignment; Old 1 one row in each of two.
  full_alignment(parsed, new_pattern(0), {old_pattern(0), old_pattern(0)}, 0.0);
  full_alignment(parsed, new_pattern(0), {old_pattern(1)}, 0.0);
  full_alignment(parsed, new_pattern(0), {old_pattern(1)}, 0.0);
  for (child_link* a = parsed->first_link(); a != nullptr; a = a->next)
    for (child_link* c = static_cast<sequence*>(a->child)->first_link(); c != nullptr; c = c->next)
      static_cast<symbol*>(c->child)->get_row_symbol(0)->set_type(symbol_type::DATA,
                                                                  symbol_status::CNT);
  count_patterns_and_symbol_types();
  EXPECT_EQ(t.patterns[0].total, 2);
  EXPECT_EQ(t.patterns[1].total, 1);
  EXPECT_EQ(t.symbol_types[0].total, 2);
  EXPECT_EQ(g_objects.full_alignments_from_parsing->child_count(), 3);
  EXPECT_NE(report.text().find("Patterns:\n\nID" + std::to_string(old_pattern(0)->ID) +
                               " = 2 (2), ID" + std::to_string(old_pattern(1)->ID) +
                               " = 1 (1).\n\n"
                               "Symbol types:\n\na = 2 (2), b = 2 (2), x = 1 (1), y = 1 (1).\n\n"),
            std::string::npos);
  g_objects.full_alignments_from_parsing->unlink_all_children();
}

// A grammar over patterns given as corpus text, with types and statuses as
// the learning run gives them.
class CleanupTest : public ::testing::Test {
 protected:
  grammar* grammar_of(const std::string& old_patterns) {
    corpus_ = load_test_corpus("[[] [" + old_patterns + "]]");
    auto* g = new grammar;
    g_objects.final_grammars->add_child(g);
    for (child_link* p = g_objects.Old->first_link(); p != nullptr; p = p->next) {
      auto* pattern = static_cast<sequence*>(p->child);
      for (child_link* s = pattern->first_link(); s != nullptr; s = s->next) {
        auto* x = static_cast<symbol*>(s->child);
        const std::string name = x->name();
        const bool first = s == pattern->first_link();
        const symbol_type type =
            name == "<"      ? symbol_type::LB
            : name == ">"    ? symbol_type::RB
            : name[0] == '%' ? symbol_type::CCS
            : name[0] == '#' || std::isdigit(static_cast<unsigned char>(name[0]))
                ? symbol_type::DS
                : symbol_type::DATA;
        const bool id = (first && type == symbol_type::LB) ||
                        (type == symbol_type::CCS && !inside_) || type == symbol_type::DS ||
                        (type == symbol_type::RB && s->next == nullptr);
        x->set_type(type, id ? symbol_status::ID : symbol_status::CNT);
        x->bit_cost = 1.0;
        if (type == symbol_type::LB && !first) inside_ = true;
        if (type == symbol_type::RB) inside_ = false;
      }
      g->patterns->add_child(pattern);
    }
    return g;
  }

  bool inside_ = false;
  report_capture report_;
  test_corpus corpus_;
};

TEST_F(CleanupTest, UnusedContextCodeSymbolsGoUsedOnesStay) {
  // %A is used as contents in the third pattern, %B nowhere; the second
  // pattern declares %B twice and loses only the first.
  grammar* g = grammar_of("(< %A %B 1 a >) (< %B %B 2 b >) (< %C 3 < %A > >)");
  remove_unused_context_code_symbols(g);
  EXPECT_EQ(names_in(g), "< %A 1 a > | < %B 2 b > | < 3 < %A > >");
  // Each pattern's TC counts what is left; G is their sum.
  EXPECT_DOUBLE_EQ(g->G, 5.0 + 5.0 + 6.0);
  EXPECT_NE(report_.text().find("Grammar ID" + std::to_string(g->ID) + ", G = 16.00"),
            std::string::npos);
}

TEST_F(CleanupTest, CodeSymbolsAreNumberedInTheByteOrderOfTheirNames) {
  grammar* g = grammar_of("(< %abd 7 a >) (< %abc #x b >) (< %Z 10 < %abd > >)");
  rename_code_symbols(g);
  EXPECT_EQ(names_in(g), "< %3 3 a > | < %2 1 b > | < %1 2 < %3 > >");
}

}  // namespace
