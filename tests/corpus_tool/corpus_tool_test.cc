// Unit tests of novric-corpus's pieces: how a symbol is written, the
// words of a line, the lexicon and the rules, the numbering of the codes,
// and the gold lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "corpus_tool/corpus_text.h"
#include "corpus_tool/lexicon.h"
#include "corpus_tool/sentences.h"
#include "corpus_tool/symbol_form.h"
#include "corpus_tool/text_lines.h"

namespace corpus_tool {
namespace {

// A symbol as novric's corpus reader reads it at the start of text, and
// whether a frequency follows it: the quoted or unquoted name, the '!'
// marker, then blanks and an optional *DIGITS.
struct scanned {
  // The text between the quotes, or the unquoted run up to a blank or bracket; the quotes and a
  // leading '!' are not part of it.
  std::string name;
  bool marked = false;
  bool frequency = false;
  std::size_t end = 0;  // where the next element starts
};

// A comma separates symbols just as a space does, so a name that holds one has to be quoted to
// survive.
bool is_blank(char c) { return c == ' ' || c == ','; }

// Needs at to be inside text, since the first byte is read unchecked. In "hello," world! read from
// 0, the quoted part fills bytes 0 to 7 and the blank is skipped, so end is 9, the w.
scanned scan(const std::string& text, std::size_t at) {
  scanned s;
  if (text[at] == '"') {
    // Between quotes the brackets, commas, '!' and '*' are plain characters, so marked stays false
    // whatever the name begins with.
    ++at;
    while (at < text.size() && text[at] != '"') s.name += text[at++];
    // Steps over the closing quote. Where there is none, at ends one past the size, and the bounds
    // tests below then read nothing more.
    ++at;
  } else {
    // The marker counts at the start of an unquoted symbol alone: !D is a marked D, while in a! it
    // stays part of the name.
    if (text[at] == '!') {
      s.marked = true;
      ++at;
    }
    while (at < text.size() && !is_blank(text[at]) && text[at] != '(' && text[at] != ')' &&
           text[at] != '[' && text[at] != ']')
      s.name += text[at++];
  }
  while (at < text.size() && is_blank(text[at])) ++at;
  // The star needs a digit behind it. The frequency is noticed but not consumed, so end points at
  // the star and the next scan reads it as a name of its own.
  if (at + 1 < text.size() && text[at] == '*' && text[at + 1] >= '0' && text[at + 1] <= '9')
    s.frequency = true;
  s.end = at;
  return s;
}

// The symbols of a written pattern "(...)", as the reader reads them.
std::vector<scanned> read_pattern(const std::string& text) {
  std::vector<scanned> symbols;
  std::size_t at = 1;
  while (at < text.size() && text[at] == ' ') ++at;
  // A quoted ")" is taken up by scan, so a ')' met here closes the pattern.
  while (at < text.size() && text[at] != ')') {
    symbols.push_back(scan(text, at));
    // An unquoted '(', '[' or ']' gives an empty name and no progress. Stopping avoids an endless
    // loop, and the empty entry stays in the list, so a comparison with the expected names fails.
    if (symbols.back().end == at) break;
    at = symbols.back().end;
  }
  return symbols;
}

struct form_case {
  std::string name;
  std::string written;  // empty: refused
  std::size_t at = 0;   // the byte at fault when refused
  std::string reason;   // a piece of the reason when refused
};

// The accepted names show when quotes are added: for a comma or bracket anywhere, or for '!' or
// '*' in front, while a! and a*3 stay bare. A refusal carries the byte offset of the fault, so ~
// fails at 0 and a~b at 1.
TEST(WriteSymbol, WritesOrRefusesEachName) {
  // A name of this length is still written; with one byte more the fault is at offset
  // kLongestName, the first byte too many.
  const std::string longest(kLongestName, 'x');
  // a"( is refused because its bracket calls for quotes, and quoted text cannot hold a double
  // quote. The name with a zero byte is built with an explicit length, as a plain literal would
  // end at that byte.
  const std::vector<form_case> cases = {
      {"a", "a", 0, ""},
      {"dog", "dog", 0, ""},
      {"don't", "don't", 0, ""},
      {"é", "é", 0, ""},
      {"a!", "a!", 0, ""},
      {"a*3", "a*3", 0, ""},
      {"a\"b", "a\"b", 0, ""},
      {"a%", "a%", 0, ""},
      {"a#b", "a#b", 0, ""},
      {"a<b>", "a<b>", 0, ""},
      {"x1", "x1", 0, ""},
      {longest, longest, 0, ""},
      {",", "\",\"", 0, ""},
      {"(", "\"(\"", 0, ""},
      {")", "\")\"", 0, ""},
      {"[", "\"[\"", 0, ""},
      {"]", "\"]\"", 0, ""},
      {"hello,", "\"hello,\"", 0, ""},
      {"f(x)", "\"f(x)\"", 0, ""},
      {"!", "\"!\"", 0, ""},
      {"!wow", "\"!wow\"", 0, ""},
      {"*", "\"*\"", 0, ""},
      {"*3", "\"*3\"", 0, ""},
      {"*star", "\"*star\"", 0, ""},
      {"\"", "", 0, "begins with a double quote"},
      {"\"no\"", "", 0, "begins with a double quote"},
      {"a\"(", "", 1, "cannot hold a double quote"},
      {"~", "", 0, "'~'"},
      {"a~b", "", 1, "'~'"},
      {"%", "", 0, "class name"},
      {"%D", "", 0, "class name"},
      {"#", "", 0, "discrimination symbol"},
      {"<", "", 0, "bracket"},
      {">", "", 0, "bracket"},
      {"<a", "", 0, "bracket"},
      {"0", "", 0, "digit"},
      {"7up", "", 0, "digit"},
      {std::string("a\x01", 2), "", 1, "0x01"},
      {std::string("\x7f"), "", 0, "0x7F"},
      {std::string("a\0b", 3), "", 1, "0x00"},
      {longest + "y", "", kLongestName, "99 bytes"},
  };
  for (const form_case& c : cases) {
    const symbol_form form = write_symbol(c.name);
    if (c.written.empty()) {
      EXPECT_FALSE(form.ok) << c.name;
      EXPECT_EQ(form.at, c.at) << c.name;
      EXPECT_NE(form.reason.find(c.reason), std::string::npos) << c.name << ": " << form.reason;
    } else {
      EXPECT_TRUE(form.ok) << c.name << ": " << form.reason;
      EXPECT_EQ(form.text, c.written) << c.name;
    }
  }
}

// Every printable ASCII character and a few words, as a letter or a word
// of a pattern, is read back under its own name, unmarked, with no
// frequency; or it is refused.
TEST(WriteSymbol, WrittenPatternsReadBackAsTheirNames) {
  std::vector<std::string> names;
  // The blank, 0x20, is left out because it separates symbols; the last character tried is '~',
  // 0x7E.
  for (int c = 0x20 + 1; c < 0x7F; ++c) names.emplace_back(1, static_cast<char>(c));
  for (const char* w : {"*1", "!x", "x!", "a,b", "*", "**2", "a*", "(x", "x)", "é!"})
    names.emplace_back(w);
  // What the reader should find, in order: an accepted name adds three entries, itself twice and
  // then *9.
  std::vector<std::string> kept;
  std::string pattern = "(";
  for (const std::string& name : names) {
    const symbol_form form = write_symbol(name);
    if (!form.ok) continue;
    kept.push_back(name);
    pattern += (pattern.size() > 1 ? " " : "") + form.text;
    // Each one again before a symbol that could be a frequency.
    kept.push_back(name);
    // If *9 were written without quotes, the scan of the symbol before it would report a frequency
    // and the check below would fail.
    kept.push_back("*9");
    pattern += " " + form.text + " " + write_symbol("*9").text;
  }
  pattern += ")";
  const std::vector<scanned> read = read_pattern(pattern);
  // Has to stop the test on a mismatch, as the loop below indexes read by the positions of kept.
  ASSERT_EQ(read.size(), kept.size()) << pattern;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(read[i].name, kept[i]) << pattern;
    EXPECT_FALSE(read[i].marked) << kept[i];
    EXPECT_FALSE(read[i].frequency) << kept[i];
  }
  // The refused ones are those the reader cannot hold as contents.
  std::string refused;
  for (int c = 0x21; c < 0x7F; ++c)
    if (!write_symbol(std::string(1, static_cast<char>(c))).ok) refused += static_cast<char>(c);
  // Sixteen of the 94 characters, in ASCII order as the loop meets them. Digits, '%' and '#' are
  // refused for standing first, so x1, a% and a#b are still written.
  EXPECT_EQ(refused, "\"#%0123456789<>~");
}

// An empty answer means no fault. The class 1 passes although no symbol may begin with a digit,
// since a class is written behind a '%'.
TEST(ClassName, AcceptsWhatCanBeMarked) {
  EXPECT_EQ(class_name_fault("D"), "");
  EXPECT_EQ(class_name_fault("Noun"), "");
  EXPECT_EQ(class_name_fault("1"), "");
  for (const char* bad : {"", "a b", "a,b", "(", "a\"", "x~", "a]"})
    EXPECT_NE(class_name_fault(bad), "") << bad;
  // The limit is one byte shorter than for a symbol, which leaves room for the '%' in front.
  EXPECT_EQ(class_name_fault(std::string(kLongestName - 1, 'c')), "");
  EXPECT_NE(class_name_fault(std::string(kLongestName, 'c')), "");
}

TEST(TextLines, CutsLinesAndCountsColumnsInCharacters) {
  const std::string path = ::testing::TempDir() + "corpus_tool_lines.txt";
  // Binary mode keeps the "\r\n" as it stands on any platform, so the cut of the '\r' is really
  // tested. The last line has no line end and still counts.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("a b\r\n\nlast", f);
  std::fclose(f);
  EXPECT_EQ(read_lines(path, "x"), (std::vector<std::string>{"a b", "", "last"}));
  std::remove(path.c_str());
  EXPECT_THROW(read_lines(path, "x"), input_error);

  // The é takes bytes 0 and 1 and the blank byte 2, so byte 3 is the x, the third character.
  // Offsets count from 0, columns from 1.
  EXPECT_EQ(column_of("é x", 3), 3);
  EXPECT_EQ(column_of("abc", 0), 1);
  EXPECT_EQ(first_invalid_utf8("plain é ü"), std::string::npos);
  EXPECT_EQ(first_invalid_utf8("ab\xff"), 2u);
  EXPECT_EQ(first_invalid_utf8("\xc3"), 0u);          // truncated
  EXPECT_EQ(first_invalid_utf8("a\xc0\xaf"), 1u);     // overlong
  EXPECT_EQ(first_invalid_utf8("\xed\xa0\x80"), 0u);  // surrogate
  EXPECT_EQ(utf8_characters("dé"), (std::vector<std::string>{"d", "é"}));
  EXPECT_EQ(utf8_length("dé"), 2u);
  EXPECT_EQ(line_list({3}), "3");
  EXPECT_EQ(line_list({3, 7}), "3 and 7");
  // Two neighbours stay apart, as 2 and 3 do here; three in a row, 7 to 9 below, are joined by a
  // dash.
  EXPECT_EQ(line_list({2, 3, 5}), "2, 3 and 5");
  EXPECT_EQ(line_list({3, 7, 8, 9, 12}), "3, 7-9 and 12");
}

TEST(Sentences, ReadsWordsSkipsEmptyLinesAndRefusesWithPlaces) {
  const std::vector<std::string> lines = {"the  dog\truns", "",          "  \t",   "é 3x",
                                          "a \"b",          "ok (fine)", "bad\xff"};
  const text_sentences text = read_sentences(lines, "t.txt", units::letters, false);
  ASSERT_EQ(text.sentences.size(), 4u);  // lines 1, 4, 5 and 6
  EXPECT_EQ(text.empty_lines, (std::vector<long>{2, 3}));
  const sentence& first = text.sentences[0];
  EXPECT_EQ(first.line, 1);
  ASSERT_EQ(first.words.size(), 3u);
  EXPECT_EQ(first.words[2].text, "runs");
  // Blanks and tabs count one column each: "the" fills 1 to 3, "dog" 6 to 8 and the tab 9.
  EXPECT_EQ(first.words[2].column, 10);
  EXPECT_EQ(first.words[1].symbols, (std::vector<std::string>{"d", "o", "g"}));
  EXPECT_EQ(new_pattern_text(text.sentences[3]), "(o k \"(\" f i n e \")\")");
  ASSERT_EQ(text.refusals.size(), 3u);
  EXPECT_EQ(problem_text(text.refusals[0]).substr(0, 11), "t.txt:4:3: ");
  EXPECT_NE(text.refusals[0].text.find("the letter '3' of '3x'"), std::string::npos);
  EXPECT_EQ(text.refusals[1].line, 5);
  EXPECT_EQ(text.refusals[1].column, 3);
  EXPECT_EQ(text.refusals[2].line, 7);
  EXPECT_EQ(text.refusals[2].column, 4);
  EXPECT_NE(text.refusals[2].text.find("UTF-8"), std::string::npos);

  // With the last argument true, a bar standing as a word of its own is refused in word units. The
  // two calls at the end show that false, or letter units, let it through.
  const text_sentences words = read_sentences({"Hello, world!", "a | b"}, "w", units::words, true);
  EXPECT_EQ(new_pattern_text(words.sentences[0]), "(\"Hello,\" world!)");
  ASSERT_EQ(words.refusals.size(), 1u);
  EXPECT_EQ(words.refusals[0].column, 3);
  EXPECT_TRUE(read_sentences({"a | b"}, "w", units::words, false).refusals.empty());
  EXPECT_TRUE(read_sentences({"a | b"}, "w", units::letters, true).refusals.empty());
}

// In letter units single blanks part the words, however many the line had. In word units a bar
// parts them when a word is longer than one character, as in "a | bc"; "a b" has one-character
// words alone and keeps its blank.
TEST(Gold, SegmentationLinesInBothForms) {
  struct gold_case {
    std::string line;
    units u;
    std::string gold;
  };
  const std::vector<gold_case> cases = {
      {"the dog runs", units::letters, "the dog runs"},
      {"  the   dog ", units::letters, "the dog"},
      {"née ça", units::letters, "née ça"},
      {"the dog runs", units::words, "the | dog | runs"},
      {"a b", units::words, "a b"},
      {"a bc", units::words, "a | bc"},
      {"dog", units::words, "dog"},
  };
  for (const gold_case& c : cases) {
    sentence s;
    s.words = words_of(c.line, c.u);
    EXPECT_EQ(segmentation_line(s), c.gold) << c.line;
  }
}

TEST(Lexicon, ReadsWordsAndClassesAndMergesRepeatedWords) {
  old_knowledge k;
  read_lexicon(
      {"the\tD", "", " dog \t N ", "that\tD, %P", "the\t%D", "the\tX", "runs\tV", "sleeps\tV"},
      "lex", units::letters, k);
  EXPECT_TRUE(k.errors.empty());
  ASSERT_EQ(k.words.size(), 5u);
  EXPECT_EQ(k.words[0].classes, (std::vector<std::string>{"D", "X"}));
  EXPECT_EQ(k.words[1].text, "dog");
  EXPECT_EQ(k.words[1].symbols, (std::vector<std::string>{"d", "o", "g"}));
  EXPECT_EQ(k.words[2].classes, (std::vector<std::string>{"D", "P"}));
  ASSERT_EQ(k.warnings.size(), 1u);  // the second the<TAB>D
  EXPECT_EQ(k.warnings[0].line, 5);
  // Needs the lexicon read first. Its three warnings go behind the one already in k.
  check_classes(k, "lex", "rules");
  EXPECT_TRUE(k.errors.empty());
  // N, P and X have one member each, in the order first met.
  ASSERT_EQ(k.warnings.size(), 4u);
  // X comes before N although its line is later, because the merge put it with the first word.
  EXPECT_NE(k.warnings[1].text.find("class X has one member only ('the')"), std::string::npos);
  EXPECT_NE(k.warnings[2].text.find("class N "), std::string::npos);
  EXPECT_NE(k.warnings[3].text.find("class P "), std::string::npos);
  EXPECT_EQ(classes_gold(k), "the\tD,X\ndog\tN\nthat\tD,P\nruns\tV\nsleeps\tV\n");
}

TEST(Lexicon, RefusesLinesWithTheirPlaces) {
  struct bad_case {
    std::string line;
    long column;
    std::string reason;
  };
  // Column 0 stands for a fault of the line as a whole. A missing class is placed where it would
  // begin: "the" and the tab fill columns 1 to 4, so it is at 5, and behind a lone '%' at 6.
  const std::vector<bad_case> cases = {
      {"the D", 0, "a word, a tab and its class"}, {"\tD", 0, "a word, a tab and its class"},
      {"ice cream\tN", 1, "holds a blank"},        {"3\tN", 1, "digit"},
      {"the\t", 5, "a class is missing"},          {"the\tD,", 7, "a class is missing"},
      {"the\tD N", 5, "cannot be a class"},        {"the\t%", 6, "cannot be a class"},
      {"a\"\t(D)", 2, "cannot be a symbol"},       {"ok\tD\xff", 5, "not UTF-8"},
  };
  for (const bad_case& c : cases) {
    old_knowledge k;
    read_lexicon({"fine\tD", c.line}, "lex", units::letters, k);
    ASSERT_FALSE(k.errors.empty()) << c.line;
    EXPECT_EQ(k.errors[0].line, 2) << c.line;
    EXPECT_EQ(k.errors[0].column, c.column) << c.line;
    EXPECT_NE(k.errors[0].text.find(c.reason), std::string::npos)
        << c.line << ": " << k.errors[0].text;
    EXPECT_EQ(k.words.size(), 1u) << c.line;
  }
}

TEST(Rules, ReadsRulesAndNeedsMembersForWhatTheyJoin) {
  old_knowledge k;
  read_lexicon({"the\tD", "a\tD", "dog\tN", "cat\tN"}, "lex", units::letters, k);
  read_rules({"S = D N", "", "S  =  %D  NP", "NP = D N", "S = D N", "bad", "S D N", "X = (Y)"},
             "rules", k);
  ASSERT_EQ(k.rules.size(), 3u);
  EXPECT_EQ(k.rules[1].parts, (std::vector<std::string>{"D", "NP"}));
  ASSERT_EQ(k.warnings.size(), 1u);  // the repeated S = D N
  EXPECT_EQ(k.warnings[0].line, 5);
  ASSERT_EQ(k.errors.size(), 3u);
  EXPECT_EQ(k.errors[0].line, 6);
  EXPECT_EQ(k.errors[1].line, 7);
  EXPECT_EQ(k.errors[2].line, 8);
  EXPECT_EQ(k.errors[2].column, 5);
  // Cleared so that faults found by check_classes can be told from those of reading.
  k.errors.clear();
  // NP has no word in the lexicon, but the rule NP = D N makes it, and that is enough for S = D
  // NP.
  check_classes(k, "lex", "rules");
  EXPECT_TRUE(k.errors.empty());

  // A second call adds to the rules already in k and counts its lines from 1 again. Neither a word
  // nor a rule makes V.
  read_rules({"S = D V"}, "rules", k);
  check_classes(k, "lex", "rules");
  ASSERT_EQ(k.errors.size(), 1u);
  EXPECT_EQ(problem_text(k.errors[0]).substr(0, 26), "rules:1: class V has no me");
}

TEST(OldPatterns, NumbersEachPatternWithinEveryClassItIsIn) {
  old_knowledge k;
  // A word has one number, which must be free in each of its classes. In D, 0 and 1 are taken by
  // "the" and "a", so "that" gets 2 for both D and P; "it" then takes 0, still free in P.
  read_lexicon({"the\tD", "a\tD", "that\tD,P", "it\tP", "(x)\tN", "cat\tN"}, "lex", units::letters,
               k);
  // Rules are written before the words and numbered by their left side: S takes 0 and 1, and T
  // starts at 0.
  read_rules({"S = D N", "S = P", "T = S"}, "rules", k);
  std::vector<std::string> written;
  for (const old_pattern& p : old_patterns_of(k)) written.push_back(pattern_text(p));
  EXPECT_EQ(written, (std::vector<std::string>{
                         "(< !%S !0 < %D > < %N > >)",
                         "(< !%S !1 < %P > >)",
                         "(< !%T !0 < %S > >)",
                         "(< !%D !0 t h e >)",
                         "(< !%D !1 a >)",
                         "(< !%D !%P !2 t h a t >)",
                         "(< !%P !0 i t >)",
                         "(< !%N !0 \"(\" x \")\" >)",
                         "(< !%N !1 c a t >)",
                     }));
  // Fresh knowledge, so D starts at 0 again. In word units a word is one symbol, and f(x) is
  // quoted whole instead of being split.
  old_knowledge w;
  read_lexicon({"the\tD", "f(x)\tF"}, "lex", units::words, w);
  written.clear();
  for (const old_pattern& p : old_patterns_of(w)) written.push_back(pattern_text(p));
  EXPECT_EQ(written, (std::vector<std::string>{"(< !%D !0 the >)", "(< !%F !0 \"f(x)\" >)"}));
}

TEST(CorpusFile, TitleLayoutAndTextLength) {
  EXPECT_EQ(title_line("s.txt", 14, units::letters),
            "Corpus of 's.txt': 14 sentences as letters, written by novric-corpus.");
  EXPECT_EQ(title_line("KEY", 1, units::words),
            "Corpus of 'KEY': 1 sentence as words, written by novric-corpus.");
  // The name is left out when it holds a blank, is empty or is as long as the 61 characters below.
  EXPECT_EQ(title_line("my text.txt", 2, units::words),
            "Corpus of 2 sentences as words, written by novric-corpus.");
  EXPECT_EQ(title_line(std::string(61, 'x'), 2, units::words),
            "Corpus of 2 sentences as words, written by novric-corpus.");
  EXPECT_EQ(title_line("", 2, units::words),
            "Corpus of 2 sentences as words, written by novric-corpus.");
  // The title holds END_KEY itself, to show that the length is counted from the END_KEY line below
  // it: 9 + 1 + 3 + 1 + 7 = 21 bytes are taken off the size.
  const std::string file = corpus_file("T END_KEY", {"(a b)", "(c)"}, {"(< !%D !0 a >)"});
  EXPECT_EQ(file,
            "T END_KEY\nKEY\nEND_KEY\n[\n [\n  (a b)\n  (c)\n ]\n [\n  (< !%D !0 a >)\n ]\n]\n");
  // From the line end after END_KEY to the end.
  EXPECT_EQ(corpus_text_length(file), file.size() - std::string("T END_KEY\nKEY\nEND_KEY").size());
}

}  // namespace
}  // namespace corpus_tool
