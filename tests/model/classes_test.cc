// Unit tests of classes: filing patterns and alignments by their leading
// code symbols, the listing and its byte order, and the lookups.
#include "model/classes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "model/class_object.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "run/run_objects.h"
#include "search/symbol_types.h"
#include "support/report_capture.h"
#include "support/test_corpus.h"

namespace {

class_object* class_at(int index) {
  // The index counts from 0 in the current list order, which sorting can change. It must be below
  // the number of classes, since the walk does not check for the end of the list.
  child_link* link = g_objects.classes->first_link();
  for (int i = 0; i < index; ++i) link = link->next;
  return static_cast<class_object*>(link->child);
}

TEST(Classes, FiledByTheCodeSymbolsAfterTheBracket) {
  report_capture report;
  const test_corpus loaded =
      load_test_corpus("[[(< %N %V a b >)] [(< %V c >) (%N d) (< e %N) (<)]]");
  // Types come first, because filing recognises the bracket and the code symbols by their types.
  assign_symbol_types();
  set_up_classes();
  // The first pattern has two code symbols after its bracket and is filed under both classes. (%N
  // d) lacks the bracket, (< e %N) has another symbol before its code, and (<) ends too early, so
  // none of these three is filed.
  EXPECT_EQ(report.text(),
            "CURRENT SET OF CLASSES:\n\n"
            "Class ID1:\n\n(< %N %V a b >)\n\n"
            "Class ID2:\n\n(< %N %V a b >)\n\n(< %V c >)\n\n");
  ASSERT_EQ(g_objects.classes->child_count(), 2);
  EXPECT_EQ(class_at(0)->name, "%N");
  // Filing again changes nothing.
  assign_to_classes(new_pattern(0));
  EXPECT_EQ(class_at(0)->patterns->child_count(), 1);
  EXPECT_EQ(class_at(1)->patterns->child_count(), 2);

  EXPECT_EQ(find_class("%V"), class_at(1));
  // The lookup needs the whole name in the same case; neither "%v" nor the prefix "%" matches.
  EXPECT_EQ(find_class("%v"), nullptr);
  EXPECT_EQ(find_class("%"), nullptr);
  EXPECT_EQ(class_reference_of(old_pattern(0)), class_at(1));
  for (int i : {1, 2, 3}) EXPECT_EQ(class_reference_of(old_pattern(i)), nullptr) << i;
}

TEST(Classes, AlignmentsGoToTheAlignmentsOfTheClass) {
  report_capture report;
  create_global_objects();
  sequence alignment;
  // A depth of 2 marks the sequence as an alignment, which sends it to the alignments of the class
  // and leaves its patterns empty.
  alignment.sequence_depth = 2;
  for (auto [name, type] :
       {std::pair{"<", symbol_type::LB}, {"%c", symbol_type::CCS}, {"x", symbol_type::DATA}}) {
    auto* column = new symbol(name, 2, -1);
    // The type is set by hand because assign_symbol_types is not run here, and filing depends on
    // it.
    column->type = type;
    alignment.add_child(column);
  }
  assign_to_classes(&alignment);
  ASSERT_EQ(g_objects.classes->child_count(), 1);
  EXPECT_EQ(class_at(0)->patterns->child_count(), 0);
  EXPECT_EQ(class_at(0)->alignments->first_link()->child, &alignment);
  EXPECT_EQ(class_reference_of(&alignment), class_at(0));
}

TEST(Classes, NoneInTheCorpus) {
  report_capture report;
  // Each pattern meets half of the condition: one has a bracket without a code symbol after it,
  // the other a code symbol without a bracket.
  const test_corpus loaded = load_test_corpus("[[(< a >)] [(%x b)]]");
  assign_symbol_types();
  set_up_classes();
  EXPECT_EQ(report.text(), "There are no classes in Old\n\n");
}

TEST(Classes, ListedInByteOrderShorterPrefixFirst) {
  report_capture report;
  create_global_objects();
  // Numbers follow creation, so "%9" is 1 and "%1" is 8, and sorting moves the classes without
  // renumbering them. Bytes compare as unsigned values: "%10" precedes "%9", B precedes a, and the
  // name starting with byte C3 comes last.
  for (const char* name : {"%9", "%10", "b", "\xc3\xa9", "ab", "a", "B", "%1"})
    g_objects.classes->add_child(new class_object(name));
  sort_and_list_classes();
  std::string order;
  for (child_link* link = g_objects.classes->first_link(); link != nullptr; link = link->next) {
    auto* c = static_cast<class_object*>(link->child);
    order += c->name + "=" + std::to_string(c->number) + " ";
  }
  EXPECT_EQ(order, "%1=8 %10=2 %9=1 B=7 a=6 ab=5 b=3 \xc3\xa9=4 ");
  // The 37 characters cover the title and the first class heading, enough to show that the listing
  // follows the sorted order.
  EXPECT_EQ(report.text().substr(0, 37), "CURRENT SET OF CLASSES:\n\nClass ID8:\n\n");
}

}  // namespace
