/*
 * Checks how a pattern is turned into a coded one: brackets are put round it, a class code and a
 * discrimination symbol go in near the front, and the pattern is filed under the class. The
 * fixture creates the global objects before each test, since the class list lives there, and
 * builds patterns whose symbols are all marked as contents. Tests then call add_ID_symbols() and
 * compare the names in chain order, or call the two symbol makers directly and own what those
 * return.
 */
#include "model/code_symbols.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "learning/sub_alignment_record.h"
#include "model/class_object.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "run/run_objects.h"
#include "support/report_capture.h"

namespace {

class CodeSymbolsTest : public ::testing::Test {
 protected:
  void SetUp() override { create_global_objects(); }

  // A pattern of contents symbols, owned by the fixture.
  sequence* pattern(std::initializer_list<const char*> names) {
    auto* p = new sequence;
    for (const char* name : names) {
      auto* s = new symbol(name, 1, -1);
      // The contents status matters: add_ID_symbols() looks for the end of the leading ID symbols
      // and fails when no symbol ends them.
      s->set_type(symbol_type::DATA, symbol_status::CNT);
      p->add_child(s);
    }
    patterns_.add_child(p);
    return p;
  }

  class_object* add_class(const char* name) {
    auto* c = new class_object(name);
    g_objects.classes->add_child(c);
    return c;
  }

  static std::string text_of(sequence* p) {
    std::string text;
    for (child_link* l = p->first_link(); l != nullptr; l = l->next) {
      if (!text.empty()) text += ' ';
      text += static_cast<symbol*>(l->child)->name();
    }
    return text;
  }

  // Members are destroyed in reverse order, so the patterns go while the report capture still
  // stands.
  report_capture report_;
  group patterns_;
};

TEST_F(CodeSymbolsTest, PlainPatternGetsBracketsCodeAndDiscriminationSymbol) {
  sequence* p = pattern({"a", "b", "c"});
  // With no class given, the call makes a new code, creates the class of that name and returns it
  // with the pattern already filed there.
  class_object* k = p->add_ID_symbols(nullptr);
  const std::string id = std::to_string(p->ID);
  EXPECT_EQ(text_of(p), "< %1 " + id + " a b c >");
  EXPECT_EQ(k->name, "%1");
  ASSERT_EQ(g_objects.classes->child_count(), 1);
  EXPECT_EQ(k->patterns->first_link()->child, p);
  // Brackets cost 4, the new CCS and the DS 8 each: all ID symbols.
  EXPECT_EQ(p->EC, 24.0);
  auto* code = static_cast<symbol*>(p->first_link()->next->child);
  EXPECT_EQ(code->type, symbol_type::CCS);
  EXPECT_EQ(code->status, symbol_status::ID);
}

TEST_F(CodeSymbolsTest, GivenClassesAddTheirCodesOnceBeforeTheDiscriminationSymbol) {
  class_object* k3 = add_class("%3");
  class_object* k5 = add_class("%5");
  sequence* p = pattern({"a", "b", "c"});
  const std::string id = std::to_string(p->ID);
  EXPECT_EQ(p->add_ID_symbols(k3), k3);
  EXPECT_EQ(text_of(p), "< %3 " + id + " a b c >");
  // A second class puts its code after %3 and before the existing number. The call with k3 that
  // follows finds its code present and adds neither a symbol nor a second filing.
  p->add_ID_symbols(k5);
  EXPECT_EQ(text_of(p), "< %3 %5 " + id + " a b c >");
  EXPECT_EQ(p->add_ID_symbols(k3), k3);
  EXPECT_EQ(text_of(p), "< %3 %5 " + id + " a b c >");
  EXPECT_EQ(k3->patterns->child_count(), 1);
  // A CCS for a given class has not been costed yet.
  auto* code = static_cast<symbol*>(p->first_link()->next->child);
  EXPECT_EQ(code->bit_cost, -1.0);
}

TEST_F(CodeSymbolsTest, AnExistingDiscriminationSymbolStays) {
  sequence* p = pattern({"a", "x", "b"});
  auto* ds = static_cast<symbol*>(p->first_link()->next->child);
  // Marking x as the discrimination symbol fixes the place for the code: %1 goes directly before
  // x, although a stands ahead of it, and no symbol named by the pattern's ID is added.
  ds->set_type(symbol_type::DS, symbol_status::ID);
  p->add_ID_symbols(nullptr);
  EXPECT_EQ(text_of(p), "< a %1 x b >");
}

TEST_F(CodeSymbolsTest, NewCodeNumbersSkipTheNumbersOfClassNames) {
  // The number in a class name counts whatever precedes it, so X6 blocks 6 just as %4 blocks 4,
  // while N blocks nothing. Free numbers are then 3, 5 and 7.
  for (const char* name : {"%1", "%2", "%4", "N", "X6"}) add_class(name);
  std::string names;
  for (int i = 0; i < 3; ++i) {
    // Each symbol is deleted before the next is made and gets no class here, so the numbering has
    // to advance independently of the symbols still alive.
    std::unique_ptr<symbol> code(make_code_symbol());
    names += code->name();
    names += ' ';
    EXPECT_EQ(code->bit_cost, 8.0);
  }
  EXPECT_EQ(names, "%3 %5 %7 ");
}

TEST_F(CodeSymbolsTest, AllIdSymbolsHaveNoPlaceForTheDiscriminationSymbol) {
  sequence* p = pattern({"a"});
  static_cast<symbol*>(p->first_link()->child)->status = symbol_status::ID;
  EXPECT_EQ(fatal_message_of([&] { p->add_ID_symbols(nullptr); }),
            "End of ID symbols not found in \t\t\t\tsequence::add_ID_symbols().");
}

TEST_F(CodeSymbolsTest, DiscriminationSymbolIsNamedByThePatternId) {
  sequence* p = pattern({"a"});
  // The maker does not insert the symbol into the pattern, so the caller has to own it.
  std::unique_ptr<symbol> ds(p->make_discrimination_symbol());
  EXPECT_EQ(ds->name(), std::to_string(p->ID));
  EXPECT_EQ(ds->type, symbol_type::DS);
  EXPECT_EQ(ds->status, symbol_status::ID);
  EXPECT_EQ(ds->bit_cost, 8.0);
}

}  // namespace
