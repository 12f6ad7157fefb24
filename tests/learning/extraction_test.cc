// Tests of learning from one alignment: the sub-alignments found and the
// verdicts of the walk, the test for unmatched stretches, basic patterns and
// the class-reference stretch, contents matches, the order of a
// combination, and whole extractions of alignments formed by the engine.
#include "learning/extraction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/drawing_grids.h"
#include "learning/basic_patterns.h"
#include "learning/combination.h"
#include "learning/contents_match.h"
#include "learning/sub_alignment_record.h"
#include "model/class_object.h"
#include "model/classes.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/engine_fixture.h"
#include "search/search_state.h"
#include "support/report_capture.h"
#include "support/test_corpus.h"

namespace {

// The symbols of a pattern as they print, separated by blanks.
std::string text_of(sequence* p) { return names_of(p); }

// An alignment built by hand over the given row patterns. Each column lists,
// per row, the position of the row's symbol in its pattern or -1. Rows are
// chained as the search chains them; a column's status is CNT when it holds
// a contents symbol or is a hit.
sequence* build_alignment(const std::vector<sequence*>& rows,
                          const std::vector<std::vector<int>>& columns) {
  const int depth = static_cast<int>(rows.size());
  auto* a = new sequence;
  a->sequence_depth = depth;
  for (const std::vector<int>& positions : columns) {
    symbol* named = nullptr;
    auto* column = new symbol(nullptr, depth, -1);
    bool contents = false;
    for (int r = 0; r < depth; ++r) {
      al_el& entry = column->get_al_el(r);
      entry.original_pattern = rows[r];
      if (positions[r] < 0) continue;
      entry.row_symbol = symbol_at(rows[r], positions[r]);
      entry.orig_patt_int_pos = positions[r];
      if (named == nullptr) named = entry.row_symbol;
      contents = contents || entry.row_symbol->status == symbol_status::CNT;
    }
    column->set_name(named->name());
    column->set_symbol_matches();
    column->set_type(named->type,
                     contents || column->is_a_hit ? symbol_status::CNT : symbol_status::ID);
    column->bit_cost = named->bit_cost;
    a->add_child(column);
  }
  g_objects.current_alignments_from_parsing->add_child(a);
  return a;
}

class LearningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_engine_defaults();
    g_display.options.ALIGNMENT_FORMAT = 'H';
    g_display.options.WRITE_AL_CHARS_LENGTH = 400;
    g_display.options.WRITE_SECTION_CHARS_LENGTH = 75;
    allocate_drawing_grids(g_display.options);
  }

  // The first alignment of New's first pattern against the first Old
  // pattern, formed by a first cycle.
  sequence* first_alignment() {
    std::vector<sequence*> formed = run_cycle(1, {{new_pattern(0), old_pattern(0)}});
    EXPECT_FALSE(formed.empty());
    return formed.empty() ? nullptr : formed[0];
  }

  report_capture report_;
};

TEST_F(LearningTest, WorkedExampleFindsOneSubAlignmentAndLearnsBothTails) {
  const test_corpus loaded = prepare_engine("[[(t h e c a t)] [(< !%1 !0 t h e d o g >)]]");
  sequence* a = first_alignment();
  ASSERT_NE(a, nullptr);
  std::vector<sub_alignment_record> found;
  ASSERT_EQ(find_sub_alignment(a, nullptr, 1, found), sub_alignment_search::found);
  ASSERT_EQ(found.size(), 1u);
  const sub_alignment_record entry = found[0];
  sequence* p_new = new_pattern(0);
  sequence* p_old = old_pattern(0);
  EXPECT_EQ(entry.new_first, symbol_at(p_new, 0));
  EXPECT_EQ(entry.new_last, symbol_at(p_new, 2));
  EXPECT_EQ(entry.old_first, symbol_at(p_old, 3));
  EXPECT_EQ(entry.old_last, symbol_at(p_old, 5));
  EXPECT_EQ(find_sub_alignment(a, entry.last_column, 1, found), sub_alignment_search::none_left);
  EXPECT_EQ(found.size(), 1u);
  EXPECT_TRUE(
      unmatched_symbols_remain(p_new, p_old, symbol_at(p_new, 0), symbol_at(p_old, 3), found));

  const int classes_before = g_objects.classes->child_count();
  extract_patterns_and_classes(a, table_limits());
  // The stretch pattern, the Old tail, the New tail and the abstract pattern.
  ASSERT_EQ(g_objects.Old->child_count(), 5);
  sequence* stretch = old_pattern(1);
  sequence* dog = old_pattern(2);
  sequence* cat = old_pattern(3);
  sequence* abstract = old_pattern(4);
  EXPECT_EQ(stretch->kind, pattern_kind::abstract);
  EXPECT_EQ(dog->kind, pattern_kind::basic);
  EXPECT_EQ(cat->kind, pattern_kind::basic);
  const std::string k1 = symbol_at(stretch, 1)->name();
  const std::string k2 = symbol_at(dog, 1)->name();
  const std::string k3 = symbol_at(abstract, 1)->name();
  EXPECT_EQ(text_of(stretch), "< " + k1 + " " + std::to_string(stretch->ID) + " t h e >");
  EXPECT_EQ(text_of(dog), "< " + k2 + " " + std::to_string(dog->ID) + " d o g >");
  EXPECT_EQ(text_of(cat), "< " + k2 + " " + std::to_string(cat->ID) + " c a t >");
  EXPECT_EQ(text_of(abstract),
            "< " + k3 + " " + std::to_string(abstract->ID) + " < " + k1 + " > < " + k2 + " > >");
  EXPECT_EQ(g_objects.classes->child_count(), classes_before + 3);
  EXPECT_EQ(find_class(k2.c_str())->patterns->child_count(), 2);

  // The basic alignment and the composite alignment; the codes of the
  // sub-alignment, the basic alignment and the composite alignment.
  ASSERT_EQ(g_objects.created_alignments->child_count(), 2);
  auto* composite =
      static_cast<sequence*>(g_objects.created_alignments->find_previous_link(nullptr)->child);
  EXPECT_EQ(composite->kind, pattern_kind::composite_alignment);
  EXPECT_EQ(composite->sequence_depth, 4);
  EXPECT_EQ(row_text(composite, 0), "- - - - - t h e - - - - c a t - -");
  EXPECT_EQ(row_text(composite, 3), "< " + k3 + " " + std::to_string(abstract->ID) + " < " + k1 +
                                        " - - - > < " + k2 + " - - - - > >");
  EXPECT_EQ(column_statuses(composite), "IIICCCCCCCCCCCCCI");
  ASSERT_EQ(g_objects.created_codes->child_count(), 3);
  auto* code = static_cast<sequence*>(g_objects.created_codes->find_previous_link(nullptr)->child);
  EXPECT_EQ(text_of(code), "< " + k3 + " " + std::to_string(abstract->ID) + " >");
  EXPECT_DOUBLE_EQ(composite->EC, 4.0 + 8.0 + 8.0 + 4.0);
}

TEST_F(LearningTest, AlignmentWithEverythingMatchedIsAbandoned) {
  const test_corpus loaded = prepare_engine("[[(t h e)] [(< !%1 !0 t h e >)]]");
  sequence* a = first_alignment();
  ASSERT_NE(a, nullptr);
  const int old_before = g_objects.Old->child_count();
  extract_patterns_and_classes(a, table_limits());
  EXPECT_NE(report_.text().find("No new patterns to be formed from alignment ID" +
                                std::to_string(a->ID) + ". This alignment is abandoned.\n\n"),
            std::string::npos);
  EXPECT_EQ(g_objects.Old->child_count(), old_before);
  EXPECT_EQ(g_objects.created_alignments->child_count(), 0);
}

TEST_F(LearningTest, SubAlignmentVerdicts) {
  // New a b c d; Old < %K 0 a b x c > and y a z.
  const test_corpus loaded = prepare_engine("[[(a b c d)] [(< !%K !0 a b x c >) (y a z)]]");
  sequence* n = new_pattern(0);
  sequence* o = old_pattern(0);
  sequence* q = old_pattern(1);

  struct verdict_case {
    const char* what;
    std::vector<sequence*> rows;
    std::vector<std::vector<int>> columns;
    bool found;
    bool verdict;
  };
  const std::vector<verdict_case> cases = {
      {"a gap in New after a matched Old symbol ends the stretch",
       {n, o},
       {{0, 3}, {2, 6}},
       true,
       true},
      {"a gap in New with no matched Old symbol just before is unusable",
       {n, o, q},
       {{0, 3, -1}, {1, -1, 1}, {3, -1, 2}},
       false,
       false},
      {"an unmatched Old contents symbol before any New symbol is unusable",
       {n, o, q},
       {{-1, 3, 1}, {-1, 4, -1}, {0, 5, -1}},
       false,
       false},
      {"a walk that ends without meeting a New symbol finds nothing",
       {n, o, q},
       {{-1, 3, 1}},
       false,
       false},
      {"an unmatched contents symbol of a further row is unusable",
       {n, o, q},
       {{0, 3, -1}, {-1, -1, 0}, {1, 4, -1}},
       false,
       false},
      {"no matched Old contents column at all: nothing, and usable",
       {n, o},
       {{-1, 0}, {-1, 1}, {-1, 3}},
       false,
       true},
  };
  for (const verdict_case& c : cases) {
    sequence* a = build_alignment(c.rows, c.columns);
    std::vector<sub_alignment_record> found;
    // found, or else none left (a usable verdict) or unusable.
    const sub_alignment_search expected = c.found     ? sub_alignment_search::found
                                          : c.verdict ? sub_alignment_search::none_left
                                                      : sub_alignment_search::unusable;
    EXPECT_EQ(find_sub_alignment(a, nullptr, 1, found), expected) << c.what;
    EXPECT_EQ(found.size(), c.found ? 1u : 0u) << c.what;
  }
}

TEST_F(LearningTest, UnmatchedStretchesAreSeenBetweenAndAfterSubAlignments) {
  const test_corpus loaded = prepare_engine("[[(a b c)] [(x a b c)]]");
  sequence* n = new_pattern(0);
  sequence* o = old_pattern(0);
  ASSERT_EQ(statuses_of(o), "x:ID a:CNT b:CNT c:CNT");
  std::vector<sub_alignment_record> stretches;
  auto record = [&](int i, int new_first, int new_last, int old_first, int old_last) {
    stretches[i].new_first = symbol_at(n, new_first);
    stretches[i].new_last = symbol_at(n, new_last);
    stretches[i].old_first = symbol_at(o, old_first + 1);
    stretches[i].old_last = symbol_at(o, old_last + 1);
  };
  stretches.resize(1);
  record(0, 0, 2, 0, 2);
  EXPECT_FALSE(unmatched_symbols_remain(n, o, symbol_at(n, 0), symbol_at(o, 1), stretches));
  record(0, 0, 1, 0, 2);  // New's c is left over
  EXPECT_TRUE(unmatched_symbols_remain(n, o, symbol_at(n, 0), symbol_at(o, 1), stretches));
  record(0, 1, 2, 1, 2);  // a lies before the stretch on both sides
  EXPECT_TRUE(unmatched_symbols_remain(n, o, symbol_at(n, 0), symbol_at(o, 1), stretches));
  stretches.resize(2);
  record(0, 0, 0, 0, 0);
  record(1, 2, 2, 1, 2);  // b lies between the stretches in New only
  EXPECT_TRUE(unmatched_symbols_remain(n, o, symbol_at(n, 0), symbol_at(o, 1), stretches));
}

TEST_F(LearningTest, BasicPatternOfAStretch) {
  // Old 1 is < %S 1 x < %N > > and Old 2 < %T 2 < %N %S > >.
  const test_corpus loaded = prepare_engine(
      "[[(c a t)] [(< !%N !0 d o g >) (< !%S !1 x < %N > >) (< !%T !2 < %N %S > >)]]");
  set_up_classes();
  sequence* old_s = old_pattern(1);
  sequence* old_t = old_pattern(2);
  class_object* current = nullptr;

  // A backwards stretch gives nothing.
  EXPECT_EQ(make_basic_pattern(old_s, symbol_at(old_s, 5), symbol_at(old_s, 4), current), nullptr);

  // A bracketed reference names its class and makes nothing; the outer
  // closing bracket (an ID symbol) never enters the stretch.
  const int old_count = g_objects.Old->child_count();
  current = nullptr;
  EXPECT_EQ(make_basic_pattern(old_s, symbol_at(old_s, 4), symbol_at(old_s, 7), current), nullptr);
  EXPECT_EQ(current, find_class("%N"));
  EXPECT_NE(report_.text().find("No basic pattern needed for the unmatched sequence (< %N >)\n\n"),
            std::string::npos);
  EXPECT_EQ(g_objects.Old->child_count(), old_count);

  // The New stretch at that place joins the class.
  g_search.current_new_pattern = new_pattern(0);
  sequence* cat = make_basic_pattern(new_pattern(0), symbol_at(new_pattern(0), 0),
                                     symbol_at(new_pattern(0), 2), current);
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(text_of(cat), "< %N " + std::to_string(cat->ID) + " c a t >");
  EXPECT_EQ(find_class("%N")->patterns->child_count(), 2);

  // The same contents again: the pattern found is filed in the class given.
  current = find_class("%S");
  EXPECT_EQ(make_basic_pattern(new_pattern(0), symbol_at(new_pattern(0), 0),
                               symbol_at(new_pattern(0), 2), current),
            cat);
  EXPECT_EQ(text_of(cat), "< %N %S " + std::to_string(cat->ID) + " c a t >");
  EXPECT_NE(report_.text().find("PRE-EXISTING BASIC PATTERN: ID" + std::to_string(cat->ID)),
            std::string::npos);

  // A reference with two code symbols is fatal.
  EXPECT_EQ(fatal_message_of([&] {
              make_basic_pattern(old_t, symbol_at(old_t, 3), symbol_at(old_t, 7), current);
            }),
            "Too many code symbols between brackets.");
}

TEST_F(LearningTest, ReferencesThatNameNoClassAreFatal) {
  struct fatal_case {
    const char* corpus;
    const char* message;
  };
  const std::vector<fatal_case> cases = {
      {"[[(a)] [(< !%S !1 x < > >)]]", "Anomalous ccs in make_basic_pattern()"},
      {"[[(a)] [(< !%S !1 x < %Q > >)]]", "Class not found in make_basic_pattern()."},
  };
  for (const fatal_case& c : cases) {
    report_capture report;
    const test_corpus loaded = prepare_engine(c.corpus);
    sequence* p = old_pattern(0);
    const int last = p->child_count() - 2;
    EXPECT_EQ(fatal_message_of([&] {
                class_object* none = nullptr;
                make_basic_pattern(p, symbol_at(p, 4), symbol_at(p, last), none);
              }),
              c.message)
        << c.corpus;
  }
}

TEST_F(LearningTest, ContentsIgnoreIdentificationSymbols) {
  const test_corpus loaded = prepare_engine("[[(q)] [(< !%1 !2 a b >) (a b) (a b c) (b a)]]");
  sequence* coded = old_pattern(0);
  EXPECT_TRUE(same_contents(coded, old_pattern(1)));
  EXPECT_FALSE(same_contents(coded, old_pattern(2)));
  EXPECT_FALSE(same_contents(old_pattern(2), coded));
  EXPECT_FALSE(same_contents(coded, old_pattern(3)));
  sequence empty;
  EXPECT_TRUE(same_contents(&empty, &empty));
  EXPECT_FALSE(same_contents(&empty, coded));

  // The first match in Old is reported with both patterns.
  EXPECT_EQ(find_contents_match(old_pattern(1)), coded);
  EXPECT_NE(report_.text().find("Contents-symbol match found between (a b) and ID" +
                                std::to_string(coded->ID) + ": (< %1 2 a b >)\n\n"),
            std::string::npos);
  auto lone = std::make_unique<sequence>();
  auto* z = new symbol("z", 1, -1);
  z->set_type(symbol_type::DATA, symbol_status::CNT);
  lone->add_child(z);
  EXPECT_EQ(find_contents_match(lone.get()), nullptr);
}

TEST_F(LearningTest, CombinationKeepsNewOrderAndOwnsOnlyWhatItAdopts) {
  const test_corpus loaded = load_test_corpus("[[(a b c)] [(a b c)]]");
  sequence* n = new_pattern(0);
  sequence* o = old_pattern(0);
  auto sub = [&](int position) {
    auto x = std::make_unique<sequence_with_class>(pattern_kind::sub_alignment);
    x->sequence_depth = 2;
    auto* column = new symbol("s", 2, -1);
    column->get_al_el(0).row_symbol = symbol_at(n, position);
    column->get_al_el(0).orig_patt_int_pos = position;
    column->get_al_el(1).row_symbol = symbol_at(o, position);
    column->set_symbol_matches();
    x->add_child(column);
    return x;
  };
  auto first = sub(2);
  auto second = sub(0);
  auto third = sub(0);
  {
    combination comb;
    sequence_with_class* at2 = first.get();
    comb.add_sub_alignment(at2, 2);
    comb.add_sub_alignment(second.get(), 0);
    comb.add_sub_alignment(third.get(), 0);
    auto adopted = sub(1);
    sequence_with_class* at1 = adopted.get();
    comb.add_sub_alignment(at1, 1);
    comb.adopt(std::move(adopted));
    std::vector<tree_element*> order;
    for (child_link* l = comb.sub_alignments->first_link(); l != nullptr; l = l->next)
      order.push_back(l->child);
    EXPECT_EQ(order, (std::vector<tree_element*>{second.get(), third.get(), at1, at2}));

    auto empty = std::make_unique<sequence_with_class>(pattern_kind::sub_alignment);
    empty->sequence_depth = 2;
    combination other;
    other.add_sub_alignment(empty.get(), 0);
    EXPECT_EQ(fatal_message_of([&] { other.add_sub_alignment(first.get(), 1); }),
              "Error in add_sub_alignment()");
  }
  // The combination let go of the others without destroying them.
  EXPECT_EQ(first->child_count(), 1);
  EXPECT_EQ(second->child_count(), 1);
}

}  // namespace
