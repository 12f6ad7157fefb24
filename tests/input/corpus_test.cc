// Unit tests of the corpus reader: the text buffer, the parser with its
// recovery from malformed nested structures, symbols, ID marks,
// frequencies, IDs, the syntax-error listing and every fatal message.
#include "input/corpus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/run_state.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "support/report_capture.h"

using namespace std::string_literals;

namespace {

// The header that comes before every corpus text below. The line end after
// END_KEY is the text's first character, a blank.
const std::string kHeader = "KEY\nEND_KEY\n";

// A readable form of a loaded tree: a structure shows its ID after its
// bracket, a symbol its name ("!" first when it has status ID, quoted when
// the name holds a blank), a frequency other than 1 follows in braces.
std::string describe(tree_element* element) {
  std::string out;
  if (auto* s = dynamic_cast<symbol*>(element)) {
    std::string name = s->name();
    bool quoted = name.find(' ') != std::string::npos;
    if (s->status == symbol_status::ID) out += '!';
    if (s->status != symbol_status::ID && s->status != symbol_status::CNT) out += '?';
    if (quoted) out += '"';
    out += name;
    if (quoted) out += '"';
  } else if (auto* list = dynamic_cast<tree_object*>(element)) {
    bool is_sequence = dynamic_cast<sequence*>(element) != nullptr;
    out += is_sequence ? '(' : '[';
    out += std::to_string(list->ID);
    for (child_link* link = list->first_link(); link != nullptr; link = link->next) {
      out += ' ';
      out += describe(link->child);
    }
    out += is_sequence ? ')' : ']';
  }
  if (element->frequency != 1) {
    out += '{';
    out += std::to_string(element->frequency);
    out += '}';
  }
  return out;
}

// One load of a corpus file with fresh run and model state; keeps what the
// load gave.
class corpus_run {
 public:
  // Makes content the corpus file.
  void feed(const std::string& content) {
    FILE* file = std::tmpfile();
    std::fwrite(content.data(), 1, content.size(), file);
    std::rewind(file);
    g_run.corpus_file = file;
  }

  // Loads kHeader + text under limits and describes the root.
  std::string load_text(const std::string& text, const table_limits& limits = table_limits()) {
    feed(kHeader + text);
    loaded_ = load(limits);
    return describe(loaded_.root.get());
  }

  // The fatal message that loading kHeader + text under limits ends with.
  std::string load_failure(const std::string& text, const table_limits& limits = table_limits()) {
    feed(kHeader + text);
    return fatal_message_of([&] { load(limits); });
  }

  std::string report() { return capture_.text(); }

  // What the last load gave.
  const loaded_corpus& loaded() const { return loaded_; }

 private:
  report_capture capture_;
  loaded_corpus loaded_;
};

TEST(CorpusLoad, BuildsTreesWithIDsMarksAndFrequencies) {
  struct accepted {
    std::string text;
    std::string tree;
  };
  const accepted cases[] = {
      {"[[(a b c)*2 (a d)] [(a b) (d)]]", "[1 [2 (1 a b c){2} (2 a d)] [3 (3 a b) (4 d)]]"},
      {"[[(!a b)] [(x)]]", "[1 [2 (1 !a b)] [3 (2 x)]]"},
      {"[[(a)] [(b)]] ", "[1 [2 (1 a)] [3 (2 b)]]"},
      {"[(a)*2 [b]*4]*3 (z)", "[1 (1 a){2} [2 b]{4}]{3}"},
      {"(a) *7", "(1 a){7}"},
      {"a b", "a"},
      {"(a)~ [ notes ( \" anything", "(1 a)"},
      {"(a)\0(b"s, "(1 a)"},
  };
  for (const accepted& c : cases) {
    SCOPED_TRACE(c.text);
    corpus_run run;
    EXPECT_EQ(run.load_text(c.text), c.tree);
    EXPECT_EQ(run.report(), "Corpus loaded successfully.\n\n");
  }
}

TEST(CorpusLoad, IDMarkFlag) {
  const std::pair<std::string, bool> cases[] = {
      {"[[(!a b)] [(x)]]", true},
      {"[[(a b!)] [(x \"!y\")]]", false},
      {"[(a) !]", true},  // a lone "!" gives no symbol but sets the flag
  };
  for (const auto& [text, marked] : cases) {
    SCOPED_TRACE(text);
    corpus_run run;
    run.load_text(text);
    EXPECT_EQ(run.loaded().id_marks_in_corpus, marked);
  }
}

TEST(CorpusLoad, SymbolsBlanksAndFrequencies) {
  const std::pair<std::string, std::string> cases[] = {
      {"(a,b)", "(1 a b)"},
      {"( a  b ) ", "(1 a b)"},
      {",,(,a,\t,b\n)\r\n", "(1 a b)"},
      {"(a\r\nb\rc)", "(1 a b\rc)"},
      {"(a *3 b)", "(1 a{3} b)"},
      {"(a*3 b)", "(1 a*3 b)"},
      {"(a *b *)", "(1 a *b *)"},
      {"(a!b c\"d \"e\")", "(1 a!b c\"d e)"},
      {"(\"a b\" \"x,(y]\" c)", "(1 \"a b\" x,(y] c)"},
      {"(\"a\"b)", "(1 a b)"},
      {"(a \"\")", "(1 a)"},
      {"\"ab c", "\"ab c\""},
      {"(a *2147483647)", "(1 a{2147483647})"},
      {"(a *0000000000000000003)", "(1 a{3})"},
      {"(a *0)", "(1 a{0})"},
  };
  for (const auto& [text, tree] : cases) {
    SCOPED_TRACE(text);
    corpus_run run;
    EXPECT_EQ(run.load_text(text), tree);
  }
}

TEST(CorpusLoad, MalformedNestedStructuresAreDropped) {
  const std::pair<std::string, std::string> cases[] = {
      // The sequence is dropped at "]", which closes the group; the rest is
      // not read. Every opening bracket read takes an ID.
      {"[(a b] (c)]", "[1]"},
      {"[[(a b] [(c)]]", "[1 [2] [3 (2 c)]]"},
      {"[(a) (b]", "[1 (1 a)]"},
      {"[(a (b] c)]", "[1]"},
  };
  for (const auto& [text, tree] : cases) {
    SCOPED_TRACE(text);
    corpus_run run;
    EXPECT_EQ(run.load_text(text), tree);
  }
}

TEST(CorpusLoad, NameLengthLimit) {
  const std::string name98(98, 'n');
  corpus_run run;
  run.load_text("(" + name98 + " \"" + name98 + "\")");
  auto* pattern = static_cast<sequence*>(run.loaded().root.get());
  ASSERT_EQ(pattern->child_count(), 2);
  for (child_link* link = pattern->first_link(); link != nullptr; link = link->next) {
    EXPECT_EQ(static_cast<symbol*>(link->child)->name(), name98);
  }
}

TEST(CorpusLoad, TextOfExactly5000Characters) {
  // The blank from the header's last line end is the first character.
  const std::string body = "(a)" + std::string(IN_SYNTAX_SIZE - 4, ' ');
  for (const std::string& tail : {""s, "~more text"s, "\0more"s}) {
    corpus_run run;
    EXPECT_EQ(run.load_text(body + tail), "(1 a)");
  }
}

TEST(CorpusLoad, DeepNesting) {
  const int depth = (IN_SYNTAX_SIZE - 2) / 2;
  corpus_run run;
  run.load_text(std::string(depth, '(') + "a" + std::string(depth, ')'));
  int levels = 0;
  tree_element* element = run.loaded().root.get();
  while (auto* pattern = dynamic_cast<sequence*>(element)) {
    ++levels;
    element = pattern->first_link()->child;
  }
  EXPECT_EQ(levels, depth);
  EXPECT_EQ(describe(element), "a");
}

TEST(CorpusLoad, LiftedLimitsReadATextOfAnyLength) {
  const table_limits lifted(true);
  // 20000 patterns: far beyond the 5000 characters of the fixed text.
  std::string text = "[[";
  for (int i = 0; i < 20000; ++i) text += "(a b) ";
  text += "] [(c)]]";
  corpus_run run;
  run.load_text(text, lifted);
  auto* root = static_cast<group*>(run.loaded().root.get());
  EXPECT_EQ(static_cast<group*>(root->first_link()->child)->child_count(), 20000);
  EXPECT_EQ(run.report(), "Corpus loaded successfully.\n\n");
}

TEST(CorpusLoad, LiftedLimitsBoundTheNesting) {
  const table_limits lifted(true);
  {
    corpus_run run;
    const std::string text =
        std::string(MAX_NESTING_DEPTH, '(') + "a" + std::string(MAX_NESTING_DEPTH, ')');
    EXPECT_EQ(run.load_text(text, lifted).substr(0, 4), "(1 (");
  }
  {
    // One bracket deeper, in a text too long for the fixed table, ends the
    // run before the stack of the descent could run out.
    corpus_run run;
    EXPECT_EQ(run.load_failure(std::string(1000000, '('), lifted),
              "Corpus text nested more than 5000 brackets deep");
  }
}

TEST(CorpusLoad, FatalErrors) {
  const std::string name99(99, 'n');
  const std::string full = "(a)" + std::string(IN_SYNTAX_SIZE - 4, ' ');
  const std::pair<std::string, std::string> cases[] = {
      {full + "x", "Array overflow in 'in_syntax'"},
      {full + "\n", "Array overflow in 'in_syntax'"},
      {"[[(a " + name99 + ")]]", "Symbol too long in 'symbol'"},
      {"[[(a \"" + name99 + "\")]]", "Symbol too long in 'symbol'"},
      {"[[(a *12345678901234567890)]]", "Frequency digits in input too long"},
      {"[[(a)*2147483648]]", "Frequency too large in input"},
      {"[[(a *9999999999999999999)]]", "Frequency too large in input"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text.substr(0, 40));
    corpus_run run;
    EXPECT_EQ(run.load_failure(text), message);
    EXPECT_EQ(run.report(), message + "\n\n");
    EXPECT_EQ(run.loaded().root, nullptr);
  }
}

TEST(CorpusSyntaxError, ListsTheTextBeforeTheScanPosition) {
  const std::string kEnd = "\n\n\nError in syntax in 'load'\n\n";
  const std::pair<std::string, std::string> cases[] = {
      // The file ends right after END_KEY: the text is empty.
      {"", "Error_in_syntax:\n\n\n\n" + kEnd},
      {"\n", "Error_in_syntax:\n\n \n\n\n\n" + kEnd},
      {"\n)", "Error_in_syntax:\n\n )\n\n)\n\n" + kEnd},
      // The empty name stops the sequence before the blank after it.
      {"\n(\"\" a)",
       "Error_in_syntax:\n\n (\"\" a)\n\n(\"\" a)\n\n\"\" a)\n\n\" a)\n\n a)\n\n" + kEnd},
      // The outermost structure is not closed.
      {"\n[(a) b",
       "Error_in_syntax:\n\n [(a) b\n\n[(a) b\n\n(a) b\n\na) b\n\n) b\n\n b\n\nb\n\n\n\n" + kEnd},
  };
  for (const auto& [text, listing] : cases) {
    SCOPED_TRACE(text);
    corpus_run run;
    run.feed("KEY END_KEY" + text);
    EXPECT_EQ(fatal_message_of([] { load(); }), "Error in syntax in 'load'");
    EXPECT_EQ(run.report(), listing);
  }
}

TEST(CorpusSyntaxError, ListingStartsTwentyCharactersBack) {
  corpus_run run;
  EXPECT_EQ(run.load_failure("(abcdefghijklmnopqrstuvwxyz"), "Error in syntax in 'load'");
  // The scan position is at the end of the 28 characters " (abc...z".
  const std::string tail = "ghijklmnopqrstuvwxyz";
  std::string expected = "Error_in_syntax:\n\n";
  for (std::size_t start = 0; start <= tail.size(); ++start)
    expected += tail.substr(start) + "\n\n";
  expected += "\n\n\nError in syntax in 'load'\n\n";
  EXPECT_EQ(run.report(), expected);
}

TEST(CorpusSyntaxError, UnclosedNestingOfTheWholeBuffer) {
  corpus_run run;
  EXPECT_EQ(run.load_failure(std::string(IN_SYNTAX_SIZE - 1, '(')), "Error in syntax in 'load'");
  // The scan position is at the end; the listing shows its last 20
  // characters, all "(".
  std::string expected = "Error_in_syntax:\n\n";
  for (int length = 20; length >= 0; --length) expected += std::string(length, '(') + "\n\n";
  expected += "\n\n\nError in syntax in 'load'\n\n";
  EXPECT_EQ(run.report(), expected);
}

TEST(CorpusScan, ScanSymbol) {
  struct scan_case {
    std::string text;
    bool found;
    std::string name;
    bool marked;
    std::size_t position;  // after the scan
  };
  const scan_case cases[] = {
      {"ab, c", true, "ab", false, 4},   {"!ab c", true, "ab", true, 4},
      {"! ab", false, "", true, 1},      {"!", false, "", true, 1},
      {"\"\" a", false, "", false, 2},   {"\"a b\")", true, "a b", false, 5},
      {"a\"b(", true, "a\"b", false, 3}, {")", false, "", false, 0},
      {" a", false, "", false, 0},       {"!\"a b\"", true, "\"a", true, 4},
  };
  for (const scan_case& c : cases) {
    SCOPED_TRACE(c.text);
    corpus_run run;
    corpus_parser parser(c.text);
    std::string name = "old";
    bool marked = !c.marked;
    EXPECT_EQ(parser.scan_symbol(name, marked), c.found);
    if (c.found) {
      EXPECT_EQ(name, c.name);
    }
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(parser.position(), c.position);
  }
}

TEST(CorpusScan, MatchTextAndSkipBlanks) {
  corpus_run run;
  corpus_parser parser(" ,( ,x");
  EXPECT_EQ(parser.skip_blanks(), '(');
  EXPECT_FALSE(parser.match_text("["));
  EXPECT_EQ(parser.position(), 2u);
  EXPECT_TRUE(parser.match_text("("));
  EXPECT_EQ(parser.position(), 5u);
  EXPECT_FALSE(parser.match_text("xy"));
  EXPECT_TRUE(parser.match_text("x"));
  EXPECT_EQ(parser.skip_blanks(), '\0');
}

}  // namespace
