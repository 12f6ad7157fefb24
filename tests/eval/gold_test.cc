// Reading the gold files: their kinds, the segmentation and the brackets
// of each New pattern in both writings, the classes, and the errors that
// name the file and the line.
#include "eval/gold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eval {
namespace {

// Makes one symbol of each byte, so it suits ASCII texts only; the case with an accented letter
// lists its symbols by hand.
std::vector<std::string> letters(const std::string& text) {
  std::vector<std::string> out;
  for (char c : text) out.push_back(std::string(1, c));
  return out;
}

// Numbers the patterns from 1, taking the size before each push. The 0 is the line in the corpus,
// meaning not known, so messages then name the corpus without a line.
std::vector<new_pattern> patterns(const std::vector<std::vector<std::string>>& symbols) {
  std::vector<new_pattern> out;
  for (const auto& s : symbols) out.push_back({static_cast<int>(out.size()) + 1, 0, s});
  return out;
}

// The message of the eval_error body throws; empty when it throws none.
template <typename F>
std::string error_of(F body) {
  // Only eval_error is caught; another exception goes on to the test framework and fails the test.
  // The empty result also fails the callers' checks, as each expects a message with text.
  try {
    body();
  } catch (const eval_error& e) {
    return e.what();
  }
  return "";
}

TEST(GoldKind, ByNameThenByFirstLine) {
  const struct {
    const char* path;
    const char* text;
    gold_kind kind;
  } cases[] = {
      {"dir/segmentation.gold", "the\tD\n", gold_kind::segmentation},
      {"classes.gold", "the dog\n", gold_kind::classes},
      {"brackets-mine.txt", "the dog\n", gold_kind::brackets},
      {"words.txt", "\n  \nthe\tD\n", gold_kind::classes},
      {"trees.txt", "  ((the dog) runs)\n", gold_kind::brackets},
      {"cuts.txt", "the dog runs\n", gold_kind::segmentation},
      {"empty.txt", "", gold_kind::segmentation},
  };
  // The name decides first: brackets-mine.txt is brackets although its text has none. Otherwise
  // the first line that is not blank decides: a tab means classes, an opening bracket means
  // brackets, and the rest, an empty file included, is segmentation.
  for (const auto& t : cases) {
    EXPECT_EQ(gold_of_text(t.path, t.text).kind, t.kind) << t.path;
  }
}

TEST(GoldText, LinesWithoutCarriageReturns) {
  // The blank line keeps its place in the list, so an index plus 1 is the line number in the file.
  // The last line counts without a line end.
  const gold_file g = gold_of_text("g", "a b\r\nc\n\nd");
  EXPECT_EQ(g.lines, (std::vector<std::string>{"a b", "c", "", "d"}));
}

TEST(Characters, Utf8) {
  EXPECT_EQ(characters_of("caf\xc3\xa9"), (std::vector<std::string>{"c", "a", "f", "\xc3\xa9"}));
  // A byte that is no UTF-8 is a character of its own.
  EXPECT_EQ(characters_of("a\xc3"), (std::vector<std::string>{"a", "\xc3"}));
  // The first two bytes of a three-byte character: with the third missing, they are not joined,
  // and each stands alone.
  EXPECT_EQ(characters_of("\xe2\x82"), (std::vector<std::string>{"\xe2", "\x82"}));
}

// Without a bar, blanks separate the words; with one, blanks only separate symbols and the bar
// ends a word. The ends count symbols, not bytes, and the last one is the pattern's length: "the
// dog" over six letters gives 3 and 6, and "dh ax | d ao g" over five symbols gives 2 and 5.
TEST(Segmentation, BothWritings) {
  const struct {
    std::vector<std::string> symbols;
    const char* line;
    std::vector<int> ends;
  } cases[] = {
      {letters("thedog"), "the dog", {3, 6}},
      {letters("thedog"), "  the\tdog  ", {3, 6}},
      {{"dh", "ax", "d", "ao", "g"}, "dh ax | d ao g", {2, 5}},
      {{"the", "dog"}, "the | dog", {1, 2}},
      {letters("thedog"), "t h e | d o g", {3, 6}},
      {{"hello"}, "hello", {1}},
      {{"c", "a", "f", "\xc3\xa9"}, "caf\xc3\xa9", {4}},
      {{}, "", {}},
  };
  for (const auto& t : cases) {
    // The line end makes the empty case a file of one blank line, which is the line of a pattern
    // without symbols.
    const gold_file g = gold_of_text("seg", std::string(t.line) + "\n");
    EXPECT_EQ(segmentation_of(g, patterns({t.symbols}), "c.corpus"),
              std::vector<std::vector<int>>{t.ends})
        << t.line;
  }
}

TEST(Segmentation, ErrorsNameFileAndLine) {
  const std::vector<new_pattern> two = patterns({letters("adog"), letters("thecat")});
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"a dog\n", "seg:2: the file ends after 1 line, but the corpus c.corpus has 2 New patterns"},
      {"a dog\nthe cat\nthe cat\n",
       "seg:3: one line more than the 2 New patterns of the corpus c.corpus"},
      {"a dog\nthe cats\n",
       "seg:2: its symbols (t h e c a t s) are not those of New pattern 2 (c.corpus) (t h e c a "
       "t)"},
      {"a dog\n| the cat\n", "seg:2: an empty word"},
      {"a dog\nthe cat |\n", "seg:2: an empty word"},
  };
  for (const auto& t : cases) {
    const std::string message =
        error_of([&] { segmentation_of(gold_of_text("seg", t.text), two, "c.corpus"); });
    // Searching backwards from position 0 can match only at the start, so this compares a prefix
    // and the message may go on after it.
    EXPECT_EQ(message.rfind(t.message, 0), 0u) << t.text << " gives: " << message;
  }
  // Blank lines after the last pattern's are no lines of the file.
  EXPECT_EQ(segmentation_of(gold_of_text("seg", "a dog\nthe cat\n\n \n"), two, "c.corpus").size(),
            2u);
  // The New pattern's line in the corpus is named when known.
  std::vector<new_pattern> placed = patterns({letters("ab")});
  placed[0].line = 7;
  EXPECT_NE(error_of([&] {
              segmentation_of(gold_of_text("seg", "a c\n"), placed, "c.corpus");
            }).find("New pattern 1 (line 7 of c.corpus)"),
            std::string::npos);
}

// A span runs from its first symbol up to, not including, its end. The spans come in the order in
// which the brackets close, inner before outer: "((the dog) runs)" gives 0 to 6, then 0 to 10. The
// bracket around the whole pattern is kept here.
TEST(Brackets, SpansInBothWritings) {
  const struct {
    std::vector<std::string> symbols;
    const char* line;
    std::vector<span> spans;
  } cases[] = {
      {letters("thedogruns"), "((the dog) runs)", {{0, 6}, {0, 10}}},
      {letters("thedogruns"), "(((the) (dog)) (runs))", {{0, 3}, {3, 6}, {0, 6}, {6, 10}, {0, 10}}},
      {letters("thedogruns"), "(the dog) runs", {{0, 6}}},
      {{"dh", "ax", "d", "ao", "g"}, "((dh ax) | (d ao g))", {{0, 2}, {2, 5}, {0, 5}}},
      {letters("ab"), "ab", {}},
  };
  for (const auto& t : cases) {
    const gold_file g = gold_of_text("br", std::string(t.line) + "\n");
    EXPECT_EQ(brackets_of(g, patterns({t.symbols}), "c"), std::vector<std::vector<span>>{t.spans})
        << t.line;
  }
}

// A closing bracket too many is placed by column, counted from 1: in "(the) dog)" it is the tenth
// character. In the last case the blank first line is taken as the only pattern's line, and the
// surplus is reported before that line's symbols are compared.
TEST(Brackets, Errors) {
  const std::vector<new_pattern> one = patterns({letters("thedog")});
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"((the dog)\n", "br:1: 1 \"(\" left open"},
      {"(the) dog)\n", "br:1:10: a \")\" that closes no \"(\""},
      {"((the cat))\n", "br:1: its symbols (t h e c a t) are not those of New pattern 1"},
      {"\n(the dog)\n", "br:2: one line more than the 1 New patterns"},
  };
  for (const auto& t : cases) {
    const std::string message =
        error_of([&] { brackets_of(gold_of_text("br", t.text), one, "c"); });
    EXPECT_EQ(message.rfind(t.message, 0), 0u) << t.text << " gives: " << message;
  }
}

TEST(Classes, LinesMergedAndKeyed) {
  // Classes are numbered from 0 in the order they first appear: D, P, C, X. The two lines of
  // "that" are merged into 0, 1 and 2, the percent sign is dropped from P, and the blanks around
  // "that" and C are trimmed.
  const class_gold g =
      classes_of(gold_of_text("cl", "the\tD\n\nthat\tD, %P\n that \tC\ndh ax\tX\n"));
  EXPECT_EQ(g.names, (std::vector<std::string>{"D", "P", "C", "X"}));
  EXPECT_EQ(g.words.at("the"), std::vector<long>{0});
  EXPECT_EQ(g.words.at("that"), (std::vector<long>{0, 1, 2}));
  EXPECT_EQ(g.words.at("dhax"), std::vector<long>{3});
  // A word of the gold file and the symbols of a learned word meet under this key, so both are
  // joined without blanks.
  EXPECT_EQ(word_key({"dh", "ax"}), "dhax");
}

TEST(Classes, Errors) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"the\tD\nthe D\n", "cl:2: no tab"},
      {"\tD\n", "cl:1: no word before the tab"},
      {"the\tD,\n", "cl:1: an empty class name"},
      {"the\t%\n", "cl:1: an empty class name"},
  };
  // A comma with nothing after it and a percent sign alone both leave an empty name, and both are
  // refused rather than skipped.
  for (const auto& t : cases) {
    const std::string message = error_of([&] { classes_of(gold_of_text("cl", t.text)); });
    EXPECT_EQ(message.rfind(t.message, 0), 0u) << t.text << " gives: " << message;
  }
}

}  // namespace
}  // namespace eval
