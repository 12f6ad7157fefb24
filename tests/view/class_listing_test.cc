// The classes learned: pattern lines, class names and contents read from
// a report's listings, the lines of --classes and --grammar, a result
// file read by events, and the two agreeing on one run.
#include "view/class_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/classes_section.h"
#include "view/result_file.h"

namespace view {
namespace {

using names = std::vector<std::string>;

// A pattern line is "ID", digits, a colon, then symbols in closed parentheses. Each refused case
// breaks one part of that form, and the grammar heading shows that an "ID7" later in a line is not
// enough. An empty pair of parentheses is still a pattern, with no symbols.
TEST(ClassListing, PatternLines) {
  const struct {
    const char* text;
    bool ok;
    // The digits after "ID" are kept as text, so "ID607:" gives "607".
    const char* id;
    names symbols;
  } cases[] = {
      {"ID607: (< %3 2 j o h n >)", true, "607", {"<", "%3", "2", "j", "o", "h", "n", ">"}},
      {"ID1: (a)", true, "1", {"a"}},
      {"ID1: ()", true, "1", {}},
      {"ID: (a)", false, "", {}},
      {"IDx1: (a)", false, "", {}},
      {"ID1 (a)", false, "", {}},
      {"ID1: (a", false, "", {}},
      {"Grammar ID7, G = 1, E = 2, score = 3:", false, "", {}},
  };
  for (const auto& c : cases) {
    // A fresh pattern for each case keeps symbols of an earlier line from passing for those of
    // this one.
    listed_pattern p;
    EXPECT_EQ(read_listed_pattern(c.text, p), c.ok) << c.text;
    // After a refusal the contents of p are left unchecked, so callers should go by the return
    // value alone.
    if (!c.ok) continue;
    EXPECT_EQ(p.id, c.id) << c.text;
    EXPECT_EQ(p.symbols, c.symbols) << c.text;
  }
}

// The classes are the run of "%" symbols straight after the opening "<". In "< %3 2 j o h n >"
// that run is %3 alone, the 2 is skipped as a discrimination symbol, and j o h n remain once the
// outer brackets go. In "< 1 < %3 > < %2 > >" the 1 ends the run before it starts, so there is no
// class and the inner bracketed references stay whole as contents. Symbols without an outer "<"
// are all contents, and an unclosed "< %1" still yields its class.
TEST(ClassListing, ClassesAndContentsOfLearnedPatterns) {
  const struct {
    names symbols;
    names classes;
    names contents;
  } cases[] = {
      {{"<", "%3", "2", "j", "o", "h", "n", ">"}, {"%3"}, {"j", "o", "h", "n"}},
      {{"<", "%3", "%6", "17", "j", ">"}, {"%3", "%6"}, {"j"}},
      {{"<", "1", "<", "%3", ">", "<", "%2", ">", ">"}, {}, {"<", "%3", ">", "<", "%2", ">"}},
      {{"<", "%1", "7", ">"}, {"%1"}, {}},
      {{"a", "%1", "b"}, {}, {"a", "%1", "b"}},
      {{"<", "%1"}, {"%1"}, {}},
      {{}, {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(leading_classes(c.symbols), c.classes);
    EXPECT_EQ(learned_contents(c.symbols), c.contents);
  }
}

// Each symbol gets true for ID and false for CNT, in pattern order. The second case changes only
// the entry for t, and the third flag turns from false to true. That is how a letter can count as
// an identification symbol although it looks like contents.
TEST(ClassListing, StatusesOfASymbolList) {
  const names pattern = {"<", "%D", "t", "h", ">"};
  const struct {
    const char* list;
    std::vector<bool> statuses;
  } cases[] = {
      {"< (0, 4.86, LB, ID), %D (1, 4.86, CCS, ID), t (2, 1.00, DATA, CNT), "
       "h (3, 1.00, DATA, CNT), > (4, 4.86, RB, ID).",
       {true, true, false, false, true}},
      {"< (0, 4.86, LB, ID), %D (1, 4.86, CCS, ID), t (2, 1.00, DS, ID), "
       "h (3, 1.00, DATA, CNT), > (4, 4.86, RB, ID).",
       {true, true, true, false, true}},
      // Names that do not fit, a status that is neither, a list cut short.
      {"< (0, 4.86, LB, ID), %E (1, 4.86, CCS, ID), t (2, 1.00, DATA, CNT), "
       "h (3, 1.00, DATA, CNT), > (4, 4.86, RB, ID).",
       {}},
      {"< (0, 4.86, LB, XX), %D (1, 4.86, CCS, ID), t (2, 1.00, DATA, CNT), "
       "h (3, 1.00, DATA, CNT), > (4, 4.86, RB, ID).",
       {}},
      {"< (0, 4.86, LB, ID), %D (1, 4.86, CCS, ID), t (2, 1.00, DATA, CNT)", {}},
  };
  // An empty vector stands for a refused list. One bad name or status, or a missing tail, discards
  // the whole list, so a caller never gets flags for only part of a pattern.
  for (const auto& c : cases) EXPECT_EQ(listed_statuses(c.list, pattern), c.statuses) << c.list;
}

TEST(ClassListing, LinesOfClassesAndOfTheGrammar) {
  const learned_class article{
      "%3", "%D", "%D", {{2, 8, {"t", "h", "e"}}, {3, 9, {"a"}}, {4, 10, {"m", "y"}}}};
  // The formed name %16 differs from the name %2, but the given name is empty, so the line shows
  // no "given as" part: only a given name is announced.
  const learned_class verb{"%2", "%16", "", {{5, 11, {"r", "u", "n"}}}};
  // A member without contents keeps its place before the separator, which is why the expected line
  // has two spaces after the colon.
  const learned_class empty_member{"%1", "%1", "", {{6, 12, {}}, {7, 13, {"a"}}}};
  EXPECT_EQ(class_line(article), "%3 (given as %D): t h e | a | m y\n");
  EXPECT_EQ(class_line(verb), "%2: r u n\n");
  EXPECT_EQ(class_line(empty_member), "%1:  | a\n");

  // The note looks up the classes a pattern mentions and reports those with a given name. %2 has
  // none and adds nothing. The ID14 line mentions %3 twice, inside inner brackets, yet the note
  // names it once.
  const std::vector<learned_class> classes = {article, verb};
  const struct {
    const char* line;
    const char* note;
  } cases[] = {
      {"ID8: (< %3 2 t h e >)", "  [%3 given as %D]"},
      {"ID11: (< %2 5 r u n >)", ""},
      {"ID14: (< 1 < %3 > < %2 > < %3 > >)", "  [%3 given as %D]"},
  };
  for (const auto& c : cases) {
    listed_pattern p;
    // The note is built from p, so a line that cannot be read ends the test here.
    ASSERT_TRUE(read_listed_pattern(c.line, p)) << c.line;
    EXPECT_EQ(given_names_note(p, classes), c.note) << c.line;
  }
}

// Numbers may come unsorted and repeated: 9, 1, 2, 2, 8 becomes "1-2, 8-9". A run of two is
// already written as a range.
TEST(ClassListing, NumberRanges) {
  const struct {
    std::vector<long long> numbers;
    // The limit counts numbers, not ranges. With a limit of 3, the six numbers 1 to 5 and 7 stop
    // after "1-3", and the tail gives the full count of 6.
    std::size_t most;
    const char* text;
  } cases[] = {
      {{}, 10, ""},
      {{4}, 10, "4"},
      {{1, 2, 3, 5, 8, 9}, 10, "1-3, 5, 8-9"},
      {{9, 1, 2, 2, 8}, 10, "1-2, 8-9"},
      {{1, 2, 3, 4, 5, 7}, 3, "1-3, ... (6 in all)"},
  };
  for (const auto& c : cases) EXPECT_EQ(number_ranges(c.numbers, c.most), c.text);
}

// A report of one run, cut down to the sections the classes come from:
// an Old sentence pattern over the user's classes %D and %N, where %D's
// member marks "t" as a contents symbol (as '!' marks allow), a learned
// member of %N, and the clean-up that drops the unused %5 and %7.
constexpr std::string_view kReport =
    R"(NOVRIC version 9.2: grammar learning by information compression.

THE WHOLE CORPUS (INCL. FREQUENCIES GREATER THAN ONE)

NEW PATTERNS:

ID1 (t h e d o g)

OLD PATTERNS:

ID2 (< %D t h e >)

ID3 (< %N 0 d o g >)

Original alphabet size = 9

PATTERNS IN NEW:

ID1 No coding cost (t h e d o g)

ORIGINAL PATTERNS IN OLD:

ID2 Coding cost: 3.00, (< %D t h e >)

(< %D t h e >)

< (0, 1.00, LB, ID), %D (1, 1.00, CCS, ID), 
t (2, 1.00, DATA, CNT), h (3, 1.00, DATA, CNT), 
e (4, 1.00, DATA, CNT), > (5, 1.00, RB, ID).

ID3 Coding cost: 4.00, (< %N 0 d o g >)

(< %N 0 d o g >)

< (0, 1.00, LB, ID), %N (1, 1.00, CCS, ID), 
0 (2, 1.00, DS, ID), d (3, 1.00, DATA, CNT), 
o (4, 1.00, DATA, CNT), g (5, 1.00, DATA, CNT), 
> (6, 1.00, RB, ID).

NEXT PATTERN FROM NEW:

ID1 (t h e d o g)

FINAL SET OF GRAMMARS:

Grammar ID20, G = 50.00, E = 5.00, score = 55.00:

ID2: (< %D t h e >)

ID3: (< %N 0 d o g >)

ID9: (< %5 %N 9 c a t >)

ID12: (< %7 12 < %D > < %N > >)

Size of best grammar found: 50

NAIVE GRAMMAR:

Grammar ID1, G = 60.00, E = 2.00, score = 62.00:

ID4: (< %1 4 t h e d o g >)

CLEANING UP OF GRAMMARS:

GRAMMARS AFTER REMOVAL OF UNUSED CONTEXT CODE SYMBOLS:

Grammar ID30, G = 45.00, E = 5.00, score = 50.00:

ID40: (< %D t h e >)

ID41: (< %N 0 d o g >)

ID42: (< %N 9 c a t >)

ID43: (< 12 < %D > < %N > >)

GRAMMARS WITH NEW NAMES FOR CONTEXT CODE SYMBOLS:

Grammar ID30, G = 45.00, E = 5.00, score = 50.00:

ID40: (< %1 t h e >)

ID41: (< %2 1 d o g >)

ID42: (< %2 3 c a t >)

ID43: (< 2 < %1 > < %2 > >)

STATISTICS

Original size of alphabet = 9

)";

// The same run's result file, with the members in other rows than the
// page shows for none.
constexpr std::string_view kResult = R"({"format": "novric-result/1",
 "program": {"name": "novric", "version": "1.0.0"},
 "end": {"status": "complete", "exit_status": 0, "message": null},
 "corpus": {"new_patterns": [{"number": 1, "symbols": ["t", "h", "e"]}]},
 "beam": {"new_patterns": 2, "restarts": []},
 "best_grammar": {"id": 20, "G": 50.0, "E": 5.0, "G_plus_E": 55.0,
  "patterns": [{"id": 2, "symbols": ["<"]}, {"id": 3}, {"id": 9}, {"id": 12}],
  "new_patterns_explained": [1, 2], "naive_G_plus_E": 62.5,
  "cleaned": {"id": 30, "G": 45.0, "patterns": [{"id": 40}]}, "cleaned_renamed": true,
  "alignments": [
   {"new_pattern": 1, "alignment": {"id": 70, "rows": [{"row": 0, "pattern": 1},
     {"row": 1, "pattern": 2, "new_positions": [0, 1, 2]}, {"row": 2, "pattern": 3}],
     "columns": [["t", null]], "segments": [], "constituents": []}},
   {"new_pattern": 2, "alignment": {"id": 71, "rows": [{"row": 0, "pattern": 5},
     {"row": 1, "pattern": 2}, {"row": 2, "pattern": 12}]}}]},
 "classes": [
  {"name": "%1", "formed_name": "%D", "given_name": "%D",
   "members": [{"pattern": 2, "cleaned_pattern": 40, "contents": ["t", "h", "e"]}]},
  {"name": "%2", "formed_name": "%N", "given_name": "%N",
   "members": [{"pattern": 3, "cleaned_pattern": 41, "contents": ["d", "o", "g"]},
               {"pattern": 9, "cleaned_pattern": 42, "contents": ["c", "a", "t"]}]}]}
)";

// Joins the printed lines of a listing so that two listings can be compared as one string. Pattern
// numbers and formed names do not appear in these lines, so a difference in them has to be checked
// separately.
std::string lines_of(const class_listing& listing) {
  std::string out;
  for (const learned_class& c : listing.classes) out += class_line(c);
  return out;
}

// Both routes must end at the renamed grammar 30, not the best grammar 20 it was cleaned from.
// ID42 shows the link: it is "< %2 3 c a t >" after renaming, "< %N 9 c a t >" before it, and ID9
// with the extra %5 before the clean-up. ID43 has no class after its "<", so it is a member of
// none.
TEST(ClassListing, FromAReportAndFromItsResultAlike) {
  const memory_source report(kReport);
  const class_listing from_report = classes_of_report(report, "run.report");
  ASSERT_TRUE(from_report.has_grammar) << from_report.why_none;
  EXPECT_EQ(from_report.grammar_id, 30);
  EXPECT_EQ(lines_of(from_report), "%1 (given as %D): t h e\n%2 (given as %N): d o g | c a t\n");
  // The size is asserted first because the next lines index into the classes.
  ASSERT_EQ(from_report.classes.size(), 2u);
  EXPECT_EQ(from_report.classes[1].formed_name, "%N");
  EXPECT_EQ(from_report.classes[1].members[1].pattern, 9);
  EXPECT_EQ(from_report.classes[1].members[1].cleaned_pattern, 42);

  const result_facts facts = read_result_file(memory_source(kResult), "run.json");
  EXPECT_EQ(facts.status, "complete");
  EXPECT_TRUE(facts.has_best);
  EXPECT_EQ(facts.best_id, 20);
  EXPECT_DOUBLE_EQ(facts.best_total, 55.0);
  EXPECT_DOUBLE_EQ(facts.naive_total, 62.5);
  // The two numbers of "new_patterns_explained" are read as the first and the last New pattern
  // explained.
  EXPECT_EQ(facts.first_explained, 1);
  EXPECT_EQ(facts.last_explained, 2);
  // Only the first pattern entry in the JSON has symbols; the numbers are taken from "id" alone
  // and keep the file's order.
  EXPECT_EQ(facts.best_patterns, (std::vector<long long>{2, 3, 9, 12}));
  EXPECT_EQ(facts.cleaned_id, 30);
  ASSERT_EQ(facts.encodings.size(), 2u);
  // The row patterns include row 0, so this list starts with 5 from that row before the patterns 2
  // and 12.
  EXPECT_EQ(facts.encodings[1].row_patterns, (std::vector<long long>{5, 2, 12}));
  const class_listing from_result = classes_of_result(facts);
  ASSERT_TRUE(from_result.has_grammar);
  EXPECT_EQ(lines_of(from_result), lines_of(from_report));
}

TEST(ClassListing, WhatTheReportCannotTell) {
  // Without the original patterns' listing, the Old member's contents
  // follow the rule of learned patterns (its "t" taken for a
  // discrimination symbol) and no class is known as the user's.
  std::string report(kReport);
  // The cut runs from this heading up to, but not including, the next one, which the report keeps.
  // If the first heading were missing from the report text, erase would throw std::out_of_range.
  const std::size_t begin = report.find("ORIGINAL PATTERNS IN OLD:");
  report.erase(begin, report.find("NEXT PATTERN FROM NEW:") - begin);
  const class_listing listing = classes_of_report(memory_source(report), "cut.report");
  ASSERT_TRUE(listing.has_grammar);
  EXPECT_EQ(lines_of(listing), "%1: h e\n%2: d o g | c a t\n");

  // No renamed grammar: nothing to list, and why.
  const std::string plain = "NOVRIC version 9.2\n\nSTATISTICS\n\n";
  // A report without the renamed grammar is not an error: the call returns a listing with
  // has_grammar false and the reason in why_none.
  const class_listing none = classes_of_report(memory_source(plain), "plain.report");
  EXPECT_FALSE(none.has_grammar);
  EXPECT_EQ(none.why_none, "lists no grammar with new names for its classes");
}

// A refused file raises input_error, and the message tells the cases apart: another format is
// quoted by name, valid JSON lacking the format is told from invalid JSON, and text after a
// complete object makes the file invalid.
TEST(ResultFile, RefusedFiles) {
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"{\"format\": \"novric-result/2\"}", "is a result file of format \"novric-result/2\""},
      {"{\"program\": {}}", "is JSON without \"format\": \"novric-result/1\""},
      {"[1, 2]", "is JSON without \"format\""},
      {"{\"format\": \"novric-result/1\", \"end\": {", "is not valid JSON"},
      {"{\"format\": \"novric-result/1\"} x", "is not valid JSON"},
      {"", "is not valid JSON"},
      {"NOVRIC version 9.2", "is not valid JSON"},
  };
  for (const auto& c : cases) {
    try {
      read_result_file(memory_source(c.text), "x.json");
      // Reached only when the file was accepted, which is itself the failure. An exception of
      // another type is not caught below and fails the test as well.
      ADD_FAILURE() << c.text;
    } catch (const input_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // Searching backwards from position 0 can match only at the very start, so this requires the
      // message to open with the quoted file name.
      EXPECT_EQ(std::string(e.what()).rfind("'x.json' ", 0), 0u) << e.what();
    }
  }
  // Without a best grammar, or before the renaming: no classes, and why.
  const result_facts none = read_result_file(
      memory_source("{\"format\": \"novric-result/1\", \"best_grammar\": null, \"classes\": []}"),
      "x.json");
  EXPECT_FALSE(none.has_best);
  EXPECT_EQ(classes_of_result(none).why_none, "holds no best grammar");
  // The file has a best grammar with a cleaned form, but "cleaned_renamed" is false, so the reason
  // differs from the one for a missing best grammar. The other sections are left out, and the file
  // is still read.
  const result_facts unrenamed = read_result_file(
      memory_source("{\"format\": \"novric-result/1\", \"best_grammar\": {\"cleaned\": {\"id\": 3},"
                    " \"cleaned_renamed\": false}}"),
      "x.json");
  EXPECT_EQ(classes_of_result(unrenamed).why_none,
            "holds no grammar with new names for its classes");
  // Leading spaces, newlines and tabs are skipped before the first character is judged; text of
  // blanks alone does not count as JSON.
  EXPECT_TRUE(begins_as_json(" \n\t{"));
  EXPECT_FALSE(begins_as_json("NOVRIC version"));
  EXPECT_FALSE(begins_as_json("  "));
}

TEST(ClassesSection, NewPatternsFromTheResultOfTheSameRun) {
  const memory_source report(kReport);
  const class_listing listing = classes_of_report(report, "run.report");
  const result_facts facts = read_result_file(memory_source(kResult), "run.json");

  std::string with;
  // The New patterns of a member are found by looking for its pattern number in the rows of each
  // encoding. The rows are 1, 2, 3 for New pattern 1 and 5, 2, 12 for New pattern 2, so pattern 2
  // occurs in both, 3 in the first and 9 in neither. The rows hold numbers from before the
  // clean-up, so the cleaned numbers 40 to 42 would not match.
  append_classes_section(with, listing, &facts, "run.json");
  EXPECT_NE(with.find("<th>New patterns</th>"), std::string::npos);
  // "t h e" (ID2) in both New patterns, "d o g" (ID3) in the first, "c a t"
  // (ID9) in none.
  EXPECT_NE(with.find("<td class=\"patterns\"><div>1-2</div></td>"), std::string::npos) << with;
  // The members of one class share a cell, one div each in listing order, so a member without New
  // patterns needs its "none" to keep the others in line.
  EXPECT_NE(with.find("<td class=\"patterns\"><div>1</div><div>none</div></td>"), std::string::npos)
      << with;
  EXPECT_NE(with.find("<td class=\"mono\">%D</td>"), std::string::npos);

  std::string without;
  // The facts are optional: with a null pointer the classes are still listed, the column is
  // dropped, and the text points to the --result option.
  append_classes_section(without, listing, nullptr, "");
  EXPECT_EQ(without.find("<th>New patterns</th>"), std::string::npos);
  EXPECT_NE(without.find("--result RESULT"), std::string::npos);
  EXPECT_NE(without.find("<div>c a t</div>"), std::string::npos);

  // A result of another run is not used.
  result_facts other = facts;
  // Only the cleaned grammar's number changes, to 31 against the listing's 30, so this difference
  // alone must be enough to reject the result.
  other.cleaned_id = 31;
  std::string mismatch;
  append_classes_section(mismatch, listing, &other, "other.json");
  EXPECT_NE(mismatch.find("is not of this report's run"), std::string::npos);
  EXPECT_EQ(mismatch.find("<th>New patterns</th>"), std::string::npos);
}

}  // namespace
}  // namespace view
