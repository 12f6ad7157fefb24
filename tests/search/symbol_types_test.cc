// Unit tests of ID marking and symbol types: the clash rule of
// prefix_is_unique and its order of search, the statuses mark_id_symbols
// gives, its failures, the marking by the corpus's own "!" marks, and the
// type of every kind of name.
#include "search/symbol_types.h"

#include <gtest/gtest.h>

#include <string>

#include "model/global_objects.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "support/report_capture.h"
#include "support/test_corpus.h"

namespace {

struct prefix_case {
  const char* corpus;
  int pattern;  // position in Old
  int symbol;   // position in the pattern
  bool unique;
  int clash_id;  // 0 for none
};

TEST(PrefixIsUnique, ClashRule) {
  const prefix_case cases[] = {
      // Differing names end the comparison.
      {"[[] [(a b c) (a x)]]", 0, 0, false, 2},
      {"[[] [(a b c) (a x)]]", 0, 1, true, 0},
      // A shorter pattern equal as far as it goes shares the prefix.
      {"[[] [(a b c) (a b)]]", 0, 1, false, 2},
      {"[[] [(a b c) (a b)]]", 0, 2, false, 2},
      // A longer pattern that begins with the prefix shares it.
      {"[[] [(a b) (a b c)]]", 0, 1, false, 2},
      // New is searched before Old, and the first clash is the answer.
      {"[[(a y) (a w)] [(a b) (a z)]]", 0, 0, false, 1},
      {"[[(q y)] [(a b) (a z)]]", 0, 0, false, 3},
      // The pattern itself is skipped, an identical one is not.
      {"[[] [(a b)]]", 0, 1, true, 0},
      {"[[] [(a b) (a b)]]", 1, 1, false, 1},
      // An empty pattern shares every prefix.
      {"[[()] [(a b)]]", 0, 1, false, 1},
  };
  for (const prefix_case& c : cases) {
    report_capture report;
    const test_corpus loaded = load_test_corpus(c.corpus);
    sequence* p = old_pattern(c.pattern);
    sequence* clash = p;
    EXPECT_EQ(prefix_is_unique(p, symbol_at(p, c.symbol), clash), c.unique)
        << c.corpus << " symbol " << c.symbol;
    EXPECT_EQ(clash != nullptr ? clash->ID : 0, c.clash_id) << c.corpus << " symbol " << c.symbol;
  }
}

TEST(PrefixIsUnique, LeavesCursorsAlone) {
  report_capture report;
  const test_corpus loaded = load_test_corpus("[[(a y)] [(a b) (a z)]]");
  sequence* p = old_pattern(0);
  g_objects.Old->set_cursor(g_objects.Old->first_link());
  child_link* old_cursor = g_objects.Old->cursor();
  p->set_cursor(p->first_link());
  child_link* pattern_cursor = p->cursor();
  sequence* clash = nullptr;
  prefix_is_unique(p, symbol_at(p, 1), clash);
  EXPECT_EQ(g_objects.Old->cursor(), old_cursor);
  EXPECT_EQ(p->cursor(), pattern_cursor);
  EXPECT_EQ(g_objects.New->cursor(), nullptr);
}

struct marking_case {
  const char* corpus;
  const char* expected;  // statuses of the Old patterns, separated by " | "
};

TEST(MarkIdSymbols, ShortestUniquePrefixAndClosingSymbol) {
  const marking_case cases[] = {
      {"[[] [(a b c) (a x)]]", "a:ID b:ID c:CNT | a:ID x:ID"},
      {"[[] [(a b c) (d e)]]", "a:ID b:CNT c:CNT | d:ID e:CNT"},
      // New patterns lengthen the prefix but are not marked themselves.
      {"[[(a b a)] [(a b c)]]", "a:ID b:ID c:ID"},
      // A closing '#' or '>' symbol is ID; one that is not last is not.
      {"[[] [(a b #z) (a c >)]]", "a:ID b:ID #z:ID | a:ID c:ID >:ID"},
      {"[[] [(a #m d) (e >x f)]]", "a:ID #m:CNT d:CNT | e:ID >x:CNT f:CNT"},
      // The prefix may take the whole pattern; nothing follows it then.
      {"[[] [(a b) (a c)]]", "a:ID b:ID | a:ID c:ID"},
  };
  for (const marking_case& c : cases) {
    report_capture report;
    const test_corpus loaded = load_test_corpus(c.corpus);
    mark_id_symbols();
    std::string statuses;
    for (child_link* p = g_objects.Old->first_link(); p != nullptr; p = p->next) {
      if (!statuses.empty()) statuses += " | ";
      statuses += statuses_of(static_cast<sequence*>(p->child));
    }
    EXPECT_EQ(statuses, c.expected) << c.corpus;
  }
}

TEST(MarkIdSymbols, NonUniquePatternReportsBothPatterns) {
  const struct {
    const char* corpus;
    const char* report;
  } cases[] = {
      {"[[] [(a b c) (a b)]]", "FIRST PATTERN: ID1\nSECOND PATTERN: ID2\n\n"},
      // Two identical patterns end the run at the first of them.
      {"[[] [(x) (a b) (a b)]]", "FIRST PATTERN: ID2\nSECOND PATTERN: ID3\n\n"},
      // An empty New pattern clashes with every Old pattern.
      {"[[()] [(a b)]]", "FIRST PATTERN: ID2\nSECOND PATTERN: ID1\n\n"},
  };
  for (const auto& c : cases) {
    report_capture report;
    const test_corpus loaded = load_test_corpus(c.corpus);
    EXPECT_EQ(fatal_message_of([] { mark_id_symbols(); }),
              "Non-unique pattern found in old_patterns");
    EXPECT_EQ(report.text(),
              std::string(c.report) + "Non-unique pattern found in old_patterns\n\n");
  }
}

TEST(MarkIdSymbols, EmptyOldPatternIsFatal) {
  report_capture report;
  const test_corpus loaded = load_test_corpus("[[(a)] [()]]");
  EXPECT_EQ(fatal_message_of([] { mark_id_symbols(); }), "Empty pattern found in old_patterns");
}

TEST(MarkBracketIdSymbols, OnlyOpeningAndClosingBrackets) {
  report_capture report;
  const test_corpus loaded = load_test_corpus("[[(< a <b >) (>c d <e)] [(!k < m >z) ()]]");
  mark_bracket_id_symbols();
  EXPECT_EQ(statuses_of(new_pattern(0)), "<:ID a:CNT <b:CNT >:ID");
  EXPECT_EQ(statuses_of(new_pattern(1)), ">c:CNT d:CNT <e:CNT");
  EXPECT_EQ(statuses_of(old_pattern(0)), "k:ID <:CNT m:CNT >z:ID");
}

TEST(AssignSymbolTypes, TypeFollowsTheName) {
  report_capture report;
  // k is an ID symbol in Old only; %i is an ID symbol named with '%'; the
  // brackets are ID symbols but stay brackets.
  const test_corpus loaded =
      load_test_corpus("[[(< %n x k #d >) (%i)] [(!k y) (!< !%i !<q z !>)]]");
  assign_symbol_types();
  const struct {
    sequence* pattern;
    const char* types;
  } cases[] = {
      {new_pattern(0), "LB CCS DATA DS DS RB"},
      {new_pattern(1), "CCS"},
      {old_pattern(0), "DS DATA"},
      {old_pattern(1), "LB CCS LB DATA RB"},
  };
  for (const auto& c : cases) {
    std::string types;
    for (child_link* link = c.pattern->first_link(); link != nullptr; link = link->next) {
      if (!types.empty()) types += ' ';
      types += type_name(static_cast<symbol*>(link->child)->type);
    }
    EXPECT_EQ(types, c.types) << c.pattern->ID;
  }
}

}  // namespace
