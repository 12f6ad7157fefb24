/*
 * Checks the symbol object in its two roles: a plain named symbol of depth 1, and a column of an
 * alignment with one row per sequence. Column tests fill rows with pointers to other symbols, let
 * set_symbol_matches() chain the filled rows, and read the links back through get_al_el(). The
 * copy tests contrast clone(), which keeps the rows, with flat_copy(), which reduces a column to a
 * plain symbol. The rest covers type and status checks, brackets, printing and the unsorted
 * alphabet. Fatal errors are caught as text, so one test can go on to the next case.
 */
#include "model/symbol.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/alphabet.h"
#include "model/group.h"
#include "model/printing.h"
#include "model/sequence.h"
#include "support/report_capture.h"

namespace {

// A column of the given rows holding a symbol in each row of with_symbol.
struct column_fixture {
  // The arguments of the column are its name, its depth, which is also the number of rows, and a
  // hit node ID of 7 that the copy test looks for.
  explicit column_fixture(int rows, std::initializer_list<int> with_symbol) : column("c", rows, 7) {
    for (int row : with_symbol) column.set_row_symbol(row, &row_symbol);
  }
  // One symbol fills every chosen row, and the column just points to it. A copied row can
  // therefore be recognised by this address.
  symbol row_symbol{"x", 1, -1};
  symbol column;
};

TEST(SymbolRows, MatchesChainTheRowsHoldingSymbols) {
  report_capture report;
  // Row 1 is empty, so the chain skips it: row 0 points down to 2 and row 2 back up to 0. Both
  // outer ends and the empty row keep -1, and two filled rows make the column a hit.
  column_fixture three(3, {0, 2});
  three.column.set_symbol_matches();
  EXPECT_EQ(three.column.get_al_el(0).same_column_below, 2);
  EXPECT_EQ(three.column.get_al_el(2).same_column_above, 0);
  EXPECT_EQ(three.column.get_al_el(1).same_column_above, -1);
  EXPECT_EQ(three.column.get_al_el(1).same_column_below, -1);
  EXPECT_EQ(three.column.get_al_el(0).same_column_above, -1);
  EXPECT_EQ(three.column.get_al_el(2).same_column_below, -1);
  EXPECT_TRUE(three.column.is_a_hit);

  column_fixture lone(2, {1});
  // The flag is set beforehand to show that set_symbol_matches() clears it when just one row is
  // filled, rather than leaving an old value.
  lone.column.is_a_hit = true;
  lone.column.set_symbol_matches();
  EXPECT_FALSE(lone.column.is_a_hit);
  EXPECT_EQ(lone.column.get_al_el(1).same_column_above, -1);

  // A column with no filled row at all is a fatal error, not a column without matches.
  column_fixture empty(2, {});
  EXPECT_EQ(fatal_message_of([&] { empty.column.set_symbol_matches(); }),
            "Invalid value for symbol_count \t\tin symbol::set_symbol_matches()");
}

TEST(SymbolRows, AccessorsRejectRowsOutsideAColumn) {
  report_capture report;
  symbol column("c", 2, -1);
  symbol pattern_symbol("p", 1, -1);
  symbol no_rows("n", -1, -1);
  struct bad_access {
    symbol* s;
    int row;
  };
  // The cases are the row just past the end, a negative row, and row 0 of symbols with depth 1 and
  // -1. A depth-1 symbol thus has no rows, not one row.
  for (bad_access bad : {bad_access{&column, 2}, bad_access{&column, -1},
                         bad_access{&pattern_symbol, 0}, bad_access{&no_rows, 0}}) {
    EXPECT_EQ(fatal_message_of([&] { bad.s->get_al_el(bad.row); }),
              "Invalid value for row in get_al_el");
    EXPECT_EQ(fatal_message_of([&] { bad.s->get_row_symbol(bad.row); }),
              "Invalid value for row in get_row_symbol");
    EXPECT_EQ(fatal_message_of([&] { bad.s->set_row_symbol(bad.row, nullptr); }),
              "Invalid value for row in set_row_symbol");
    EXPECT_EQ(fatal_message_of([&] { bad.s->set_row_pattern(bad.row, nullptr); }),
              "Invalid value for row in set_row_pattern");
  }
  sequence pattern;
  // The rejected calls left the column usable. The row's symbol has its own getter, while the
  // pattern and its position are read from the row's element.
  column.set_row_symbol(1, &pattern_symbol);
  column.set_row_pattern(1, &pattern);
  column.get_al_el(1).orig_patt_int_pos = 4;
  EXPECT_EQ(column.get_row_symbol(1), &pattern_symbol);
  EXPECT_EQ(column.get_al_el(1).original_pattern, &pattern);
  EXPECT_EQ(column.get_al_el(1).orig_patt_int_pos, 4);
}

TEST(SymbolCopies, CloneCopiesRowsAndFlatCopyDropsThem) {
  report_capture report;
  column_fixture col(2, {0, 1});
  col.column.frequency = 5;
  col.column.bit_cost = 2.5;
  col.column.set_type(symbol_type::DATA, symbol_status::CNT);
  // The matches are computed before cloning, so the copy can be checked for the links and the hit
  // flag without computing them again.
  col.column.set_symbol_matches();
  std::unique_ptr<symbol> copy(static_cast<symbol*>(col.column.clone()));
  EXPECT_STREQ(copy->name(), "c");
  EXPECT_EQ(copy->frequency, 5);
  EXPECT_EQ(copy->sequence_depth, 2);
  EXPECT_EQ(copy->hit_node_ID, 7);
  EXPECT_TRUE(copy->is_a_hit);
  // The clone's row points to the same symbol as the source's, so row symbols are shared and must
  // outlive both columns.
  EXPECT_EQ(copy->get_row_symbol(1), &col.row_symbol);
  EXPECT_EQ(copy->get_al_el(0).same_column_below, 1);

  // Depth and frequency go back to 1 and the rows are gone, while cost, type, status, hit node ID
  // and hit flag are carried over.
  std::unique_ptr<symbol> flat(col.column.flat_copy());
  EXPECT_EQ(flat->frequency, 1);
  EXPECT_EQ(flat->sequence_depth, 1);
  EXPECT_EQ(flat->bit_cost, 2.5);
  EXPECT_EQ(flat->type, symbol_type::DATA);
  EXPECT_EQ(flat->status, symbol_status::CNT);
  EXPECT_EQ(flat->hit_node_ID, 7);
  EXPECT_TRUE(flat->is_a_hit);
  EXPECT_EQ(fatal_message_of([&] { flat->get_al_el(0); }), "Invalid value for row in get_al_el");
}

TEST(SymbolTypes, SetTypeAndBrackets) {
  report_capture report;
  symbol s("a", 1, -1);
  // The value 0 is no valid type and differs from symbol_type::none, which set_type() accepts
  // further down.
  EXPECT_EQ(fatal_message_of([&] { s.set_type(static_cast<symbol_type>(0), symbol_status::ID); }),
            "Invalid type for symbol::set_type");
  EXPECT_EQ(fatal_message_of([&] { s.set_type(symbol_type::CCS, static_cast<symbol_status>(3)); }),
            "Invalid status for symbol::set_type");
  EXPECT_EQ(s.type, symbol_type::CCS);  // the type is stored before the status is checked
  s.set_type(symbol_type::none, symbol_status::none);
  EXPECT_EQ(s.type, symbol_type::none);

  std::unique_ptr<symbol> left(make_bracket_symbol(symbol_type::LB, symbol_status::CNT, 1));
  EXPECT_STREQ(left->name(), "<");
  EXPECT_EQ(left->bit_cost, 4.0);
  EXPECT_EQ(left->type, symbol_type::LB);
  EXPECT_EQ(left->status, symbol_status::CNT);
  EXPECT_EQ(left->sequence_depth, 1);
  std::unique_ptr<symbol> right(make_bracket_symbol(symbol_type::RB, symbol_status::ID, 3));
  EXPECT_STREQ(right->name(), ">");
  // A bracket of depth 3 is a column whose rows 0 to 2 exist but start empty.
  EXPECT_EQ(right->get_row_symbol(2), nullptr);
  EXPECT_EQ(fatal_message_of([] { make_bracket_symbol(symbol_type::DATA, symbol_status::CNT, 1); }),
            "Invalid type for make_bracket_symbol().");
  // The two failures differ in message: DATA is a valid type and is refused as no bracket, while 9
  // is already refused by set_type(), which must therefore run before the bracket check.
  EXPECT_EQ(fatal_message_of(
                [] { make_bracket_symbol(static_cast<symbol_type>(9), symbol_status::CNT, 1); }),
            "Invalid type for symbol::set_type");
}

TEST(SymbolPrinting, FrequencyShowsOnlyInModeThree) {
  report_capture report;
  symbol often("a", 1, -1);
  often.frequency = 4;
  symbol once("b", 1, -1);
  for (print_mode mode : {print_mode::no_frequencies, print_mode::sequence_frequencies,
                          print_mode::group_frequencies, print_mode::all_frequencies}) {
    often.print(mode);
    once.print(mode);
  }
  // The first three modes each give "ab" and the last gives "a*4b"; the frequency of 1 is omitted
  // there too.
  EXPECT_EQ(report.text(), "abababa*4b");
}

TEST(SymbolPrinting, ColumnStructureListing) {
  report_capture report;
  sequence pattern;  // ID 1
  symbol first("a", 1, -1);
  symbol column("a", 2, -1);
  column.set_row_symbol(0, &first);
  column.set_row_pattern(0, &pattern);
  column.get_al_el(0).orig_patt_int_pos = 3;
  // One filled row makes no match, so the listing shows is_a_hit as false and -1 for every link.
  column.set_symbol_matches();
  column.print_column_structure();
  // The listing tells two ID values apart: the -1 given at construction prints as NULL_VALUE and 0
  // prints as NIL.
  column.hit_node_ID = 0;
  column.print_column_structure();
  EXPECT_EQ(report.text(),
            "sequence_depth = 2, hit node ID = NULL_VALUE, is_a_hit = false\n"
            "Symbol a, same_column_above -1, same_column_below -1, original_pattern ID1,\n"
            "orig_patt_int_pos 3\n"
            "No symbol, same_column_above -1, same_column_below -1, original_pattern NIL,\n"
            "orig_patt_int_pos -1\n"
            "\n"
            "sequence_depth = 2, hit node ID = NIL, is_a_hit = false\n"
            "Symbol a, same_column_above -1, same_column_below -1, original_pattern ID1,\n"
            "orig_patt_int_pos 3\n"
            "No symbol, same_column_above -1, same_column_below -1, original_pattern NIL,\n"
            "orig_patt_int_pos -1\n"
            "\n");
}

TEST(SymbolAlphabet, CollectsDistinctNamesInOrderOfFirstOccurrence) {
  report_capture report;
  group corpus;
  for (auto names : {std::initializer_list<const char*>{"a", "b", "a"}, {"b", "c"}}) {
    auto* pattern = new sequence;
    for (const char* name : names) pattern->add_child(new symbol(name, 1, -1));
    corpus.add_child(pattern);
  }
  // Counts run over both patterns: a occurs twice in the first, b once in each and c once in the
  // second.
  std::unique_ptr<group> alphabet(make_alphabet(&corpus));
  std::string listing;
  for (child_link* l = alphabet->first_link(); l != nullptr; l = l->next) {
    listing += static_cast<symbol*>(l->child)->name();
    listing += std::to_string(l->child->frequency);
  }
  EXPECT_EQ(listing, "a2b2c1");
}

}  // namespace
