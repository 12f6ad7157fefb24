// Reading a result file: the New patterns, the segments and constituents
// of the explained ones, the learned words with their classes, and the
// files it refuses.
#include "eval/run_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eval/evaluation.h"

namespace eval {
namespace {

// A result of two New patterns, a b c d and a b, the second explained
// through an abstract pattern over two words.
std::string small_result(const std::string& segments_of_first = R"([
      {"start": 0, "end": 2, "row": 1, "pattern": 5, "symbols": ["a", "b"]},
      {"start": 2, "end": 4, "row": 2, "pattern": 6, "symbols": ["c", "d"]}])") {
  // The text is cut in two around the segments of the first alignment, so a test can replace those
  // and leave the rest valid. The third New pattern, e, has a null line and no alignment, which
  // makes it the one that is not explained.
  return R"({
  "format": "novric-result/1",
  "command": {"corpus": "small.corpus"},
  "end": {"status": "complete"},
  "corpus": {"new_patterns": [
    {"number": 1, "id": 1, "line": 4, "symbols": ["a", "b", "c", "d"]},
    {"number": 2, "id": 2, "line": 5, "symbols": ["a", "b"]},
    {"number": 3, "id": 3, "line": null, "symbols": ["e"]}]},
  "best_grammar": {
    "patterns": [
      {"id": 4, "kind": null}, {"id": 5, "kind": "basic"}, {"id": 6, "kind": "abstract"},
      {"id": 7, "kind": "abstract"}, {"id": 8, "kind": "basic"}],
    "alignments": [
      {"new_pattern": 1, "alignment": {"segments": )" +
         segments_of_first + R"(,
        "constituents": [{"row": 3, "start": 0, "end": 4, "children": [
          {"row": 1, "start": 0, "end": 2, "children": []},
          {"row": 2, "start": 2, "end": 4, "children": []},
          {"row": 4, "start": null, "end": null, "children": []}]}]}},
      {"new_pattern": 2, "alignment": {"segments": [
          {"start": 0, "end": 2, "row": 1, "pattern": 4, "symbols": ["a", "b"]}],
        "constituents": [{"row": 1, "start": 0, "end": 2, "children": []}]}}]},
  "classes": [
    {"name": "%1", "members": [
      {"pattern": 4, "contents": ["x", "y"]},
      {"pattern": 7, "contents": ["<", "%2", ">"]},
      {"pattern": 6, "contents": ["c", "d"]}]},
    {"name": "%2", "members": [
      {"pattern": 5, "contents": ["a", "b"]}, {"pattern": 6, "contents": ["c", "d"]},
      {"pattern": 8, "contents": ["c", "d"]}]}]
})";
}

TEST(RunData, ReadsWhatIsScored) {
  const run_data r = read_run_data(small_result(), "r.json");
  EXPECT_EQ(r.status, "complete");
  EXPECT_EQ(r.corpus, "small.corpus");
  ASSERT_EQ(r.new_patterns.size(), 3u);
  EXPECT_EQ(r.new_patterns[0].line, 4);
  // A null line in the result is read as 0.
  EXPECT_EQ(r.new_patterns[2].line, 0);
  EXPECT_EQ(r.new_patterns[1].symbols, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(r.explained.size(), 2u);
  EXPECT_EQ(r.explained[0].number, 1);
  // The ends are those of the segments: 0 to 2 and 2 to 4 give 2 and 4.
  EXPECT_EQ(r.explained[0].ends, (std::vector<int>{2, 4}));
  // Sorted on a copy, by start and then the longer span first, so the check does not depend on the
  // order in which the tree is read. The tree has four nodes but gives three spans: the one with
  // null for start and end is left out.
  std::vector<span> spans = r.explained[0].constituents;
  std::sort(spans.begin(), spans.end(), [](const span& a, const span& b) {
    return a.start != b.start ? a.start < b.start : a.end > b.end;
  });
  EXPECT_EQ(spans, (std::vector<span>{{0, 4}, {0, 2}, {2, 4}}));
  EXPECT_EQ(r.explained[1].ends, std::vector<int>{2});
  // Pattern 4 is of the corpus, 7 refers to a class, 8 holds a word taken
  // already: the words are c d (first in %1) and a b.
  ASSERT_EQ(r.words.size(), 2u);
  // Pattern 6 is a member of both classes. Its listing in %1 is met first and gives the class
  // name; the later one in %2 adds no second word.
  EXPECT_EQ(r.words[0].symbols, (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(r.words[0].class_name, "%1");
  EXPECT_EQ(r.words[0].pattern, 6);
  EXPECT_EQ(r.words[1].symbols, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(r.words[1].class_name, "%2");
}

// The segments put into small_result carry only start and end, which is enough to reach their
// refusals. They must follow one another from 0 to the pattern's length: 0 to 3 stops short of 4,
// and 0 to 2 with 3 to 4 leaves a gap at symbol 2. A number written as a string is not converted.
// The last case has no best_grammar at all, yet the numbering is what is reported, so the corpus
// is checked first.
TEST(RunData, Refusals) {
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"{", "r.json: not a result file of format novric-result/1: it is not JSON"},
      {R"({"format": "novric-result/2"})", "r.json: not a result file of format novric-result/1"},
      {"[1, 2]", "r.json: not a result file of format novric-result/1"},
      {R"({"format": "novric-result/1", "end": {"status": "interrupted"}, "command": {},
           "corpus": {"new_patterns": []}, "best_grammar": null})",
       "r.json: the run has no best grammar to score (it ended: interrupted)"},
      {R"({"format": "novric-result/1", "end": {"status": "fatal"}, "command": {},
           "corpus": null})",
       "r.json: the run ended before it read the corpus (fatal)"},
      {small_result(R"([{"start": 0, "end": 3}])"),
       "r.json: the alignment of New pattern 1's segments cover 3 of the New pattern's 4 symbols"},
      {small_result(R"([{"start": 0, "end": 2}, {"start": 3, "end": 4}])"),
       "r.json: the alignment of New pattern 1's segments do not cut"},
      {small_result(R"([{"start": "0", "end": 4}])"),
       "r.json: the alignment of New pattern 1's segments start is not a whole number"},
      {R"({"format": "novric-result/1", "end": {"status": "complete"}, "command": {},
           "corpus": {"new_patterns": [{"number": 2, "line": 1, "symbols": []}]}})",
       "r.json: the New patterns are not numbered 1, 2, 3 ... in order"},
  };
  for (const auto& t : cases) {
    // Declared inside the loop, so a case that throws nothing leaves it empty and fails the check
    // below.
    std::string message;
    try {
      read_run_data(t.text, "r.json");
    } catch (const eval_error& e) {
      message = e.what();
    }
    EXPECT_EQ(message.rfind(t.message, 0), 0u) << t.text << "\ngives: " << message;
  }
}

TEST(Evaluation, ScoresOnlyTheExplainedPatterns) {
  const run_data r = read_run_data(small_result(), "r.json");
  // The kinds come from the file names. The segmentation and the brackets need a line for each New
  // pattern, so e has one too although it is not scored.
  std::vector<gold_file> golds = {
      gold_of_text("segmentation.gold", "ab cd\nab\ne\n"),
      gold_of_text("classes.gold", "ab\tN\ncd\tV,N\n"),
      gold_of_text("brackets.gold", "((ab) (cd))\n(ab)\ne\n"),
  };
  const evaluation e = evaluate(r, golds);
  EXPECT_EQ(e.scored, (std::vector<int>{1, 2}));
  ASSERT_TRUE(e.segmentation.has_value());
  // The words ab and cd of the first pattern and ab of the second: tokens are counted at each
  // occurrence.
  EXPECT_EQ(e.segmentation->learned.tokens.correct, 3);
  EXPECT_EQ(e.segmentation->learned.tokens.gold, 3);
  // One word per symbol: 4 of the first pattern and 2 of the second.
  EXPECT_EQ(e.segmentation->every_symbol.tokens.predicted, 6);
  // The end of a pattern is no boundary, so patterns left as one word have none.
  EXPECT_EQ(e.segmentation->whole_pattern.boundaries.predicted, 0);
  ASSERT_TRUE(e.classes.has_value() && e.classes->learned.has_value());
  EXPECT_EQ(e.classes->learned->words, 2);
  // cd is the word with two gold classes, V and N. Each learned class holds a single word, so both
  // map to a class their word has and many_to_one is 1.
  EXPECT_EQ(e.classes->learned->several, 1);
  EXPECT_DOUBLE_EQ(e.classes->learned->many_to_one, 1);
  ASSERT_TRUE(e.brackets.has_value());
  // The second pattern adds nothing: its only constituent, 0 to 2, is the whole pattern.
  EXPECT_EQ(e.brackets->learned.predicted, 2);  // a b and c d; the whole left out
  EXPECT_EQ(e.brackets->learned.correct, 2);
  // The baseline also gives nothing for the second pattern, as two symbols leave no bracket
  // shorter than the whole.
  EXPECT_EQ(e.brackets->right_branching.predicted, 2);  // b c d and c d
  const std::string table = table_text(e);
  EXPECT_NE(table.find("the best grammar explains 2 of the 3 New patterns (1 to 2); only those "
                       "are scored"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("counts as right in any of them (1 such word)"), std::string::npos);
  // A row of cells must have as many columns as the heading for the same kinds, or the table would
  // shift.
  EXPECT_EQ(
      column_cells(e).size(),
      column_names({gold_kind::segmentation, gold_kind::classes, gold_kind::brackets}).size());
  // Two gold files of one kind are refused.
  golds.push_back(gold_of_text("other.txt", "ab cd\nab\ne\n"));
  EXPECT_THROW(evaluate(r, golds), eval_error);
}

}  // namespace
}  // namespace eval
