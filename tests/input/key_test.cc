// Unit tests of the key: reading the KEY section, generating letter
// abbreviations, make_abbreviation's front and back rule, the listing and
// the lookup.
#include "input/key.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/run_state.h"
#include "input/corpus.h"
#include "model/group.h"
#include "model/symbol.h"
#include "model/tree_object.h"
#include "support/report_capture.h"

using namespace std::string_literals;

namespace {

// One use of the key with fresh run and model state: the key and the corpus
// root it works on.
class key_run {
 public:
  // Makes content the corpus file.
  void feed(const std::string& content) {
    // The exact byte count is written and the stream rewound, so read_key starts at the first
    // byte. Feeding "" gives a file that is at its end from the first read.
    FILE* file = std::tmpfile();
    std::fwrite(content.data(), 1, content.size(), file);
    std::rewind(file);
    g_run.corpus_file = file;
  }

  // What is left of the corpus file.
  std::string rest() {
    std::string text;
    // Reading goes on from wherever read_key left the stream, so the text shows how far it got.
    // This uses the file up, and a second call would return "". c is an int because EOF must stay
    // distinct from every byte value.
    for (int c = std::getc(g_run.corpus_file); c != EOF; c = std::getc(g_run.corpus_file)) {
      text += static_cast<char>(c);
    }
    return text;
  }

  // Sets the corpus root to the parsed text.
  void set_corpus(const std::string& text) {
    // The parser lives only for this call, while corpus owns the parsed tree. A second call
    // destroys the tree set before it.
    corpus_parser parser(text);
    corpus = parser.parse_element();
  }

  // The key listing alone.
  std::string listing() {
    // The capture accumulates everything reported, so the length before print_key marks where the
    // listing starts and earlier output is cut off.
    std::string before = report();
    print_key(key);
    return report().substr(before.size());
  }

  std::string report() { return capture_.text(); }

  symbol_key key;
  std::unique_ptr<tree_element> corpus;

 private:
  report_capture capture_;
};

TEST(KeyRead, EntriesListingAndFilePosition) {
  struct read_case {
    std::string file;
    std::string listing;
    std::string rest;
  };
  // Reading stops directly after END_KEY, so rest begins with the very next character. A comma or
  // a full stop ends an entry, and what follows it in the same word is dropped: "noun,phrase."
  // gives the name noun. "X ," makes an entry with an empty name, listed as "X " with its blank.
  // The row of 99 letters is the longest word accepted.
  const read_case cases[] = {
      {"KEY END_KEY", "KEY\n\n\nEND KEY\n\n", ""},
      {"KEY\nEND_KEY\n[x]", "KEY\n\n\nEND KEY\n\n", "\n[x]"},
      {"KEY\nNP noun_phrase,\nVP verb_phrase.\nEND_KEY\n",
       "KEY\n\nNP noun_phrase\nVP verb_phrase\n\nEND KEY\n\n", "\n"},
      {"A title, then words KEY N noun, END_KEY (a)", "KEY\n\nN noun\n\nEND KEY\n\n", " (a)"},
      {"KEY\tN noun,phrase. V verb.x\r\nEND_KEY\r\n", "KEY\n\nN noun\nV verb\n\nEND KEY\n\n",
       "\r\n"},
      {"KEY X , END_KEY ", "KEY\n\nX \n\nEND KEY\n\n", " "},
      // A lone abbreviation before END_KEY makes no entry.
      {"KEY N noun, V END_KEY x", "KEY\n\nN noun\n\nEND KEY\n\n", " x"},
      {"KEY " + std::string(99, 'a') + " b. END_KEY",
       "KEY\n\n" + std::string(99, 'a') + " b\n\nEND KEY\n\n", ""},
  };
  for (const read_case& c : cases) {
    SCOPED_TRACE(c.file);
    key_run run;
    run.feed(c.file);
    // The key must be read before rest is called, since both move the same file position.
    run.key = read_key();
    EXPECT_EQ(run.listing(), c.listing);
    EXPECT_EQ(run.rest(), c.rest);
  }
}

TEST(KeyRead, FatalErrors) {
  const std::string kInput = "Error in input_string in read_key";
  // The second string is the report without its closing blank line. It may start with the
  // offending word: in "N noun END_KEY" the name has neither comma nor full stop, so "noun" is
  // printed before the message. "KEY:" does not open the section, because KEY has to stand as a
  // word of its own.
  const std::pair<std::string, std::string> cases[] = {
      {"", "KEY section not found in corpus file"},
      {"no key here [(a)]", "KEY section not found in corpus file"},
      {"KEY: N noun, END_KEY", "KEY section not found in corpus file"},
      {"KEY", "END_KEY not found in corpus file"},
      {"KEY N", "END_KEY not found in corpus file"},
      {"KEY N noun, ", "END_KEY not found in corpus file"},
      {"KEY " + std::string(100, 'a') + " b. END_KEY",
       "Word longer than 99 characters in KEY section"},
      {"KEY N noun END_KEY", "noun\n\n" + kInput},
      {"KEY N noun, V KEY END_KEY", "KEY\n\n" + kInput},
  };
  for (const auto& [file, report] : cases) {
    SCOPED_TRACE(file);
    key_run run;
    run.feed(file);
    std::string message = fatal_message_of([] { read_key(); });
    EXPECT_EQ(run.report(), report + "\n\n");
    // The fatal message is the tail of the report, so it is compared with as many characters from
    // the end. Where no word is printed first, the two are equal.
    EXPECT_EQ(report.substr(report.size() - message.size()), message);
  }
}

TEST(KeyRead, HoldsAtMost999Entries) {
  // The two counts lie on either side of the limit: 999 entries fit, and one more is fatal.
  for (int entries : {999, 1000}) {
    SCOPED_TRACE(entries);
    key_run run;
    std::string file = "KEY\n";
    for (int i = 0; i < entries; ++i)
      file += "A" + std::to_string(i) + " n" + std::to_string(i) + ",\n";
    run.feed(file + "END_KEY\n");
    if (entries == 999) {
      run.key = read_key();
      EXPECT_EQ(run.key.size(), 999u);
      // With entries numbered from 0, n998 is the last of the 999, so finding it shows that the
      // final place is really filled.
      EXPECT_STREQ(abbreviation_in(run.key, "n998"), "A998");
    } else {
      EXPECT_EQ(fatal_message_of([] { read_key(); }), "Overflow of key_array[] in read_key");
    }
  }
}

// A and B both stand for x, and the lookup gives A, the earlier entry.
TEST(KeyLookup, FirstEntryOrTheNameItself) {
  key_run run;
  run.feed("KEY A x, B x, C y. END_KEY");
  run.key = read_key();
  EXPECT_STREQ(abbreviation_in(run.key, "x"), "A");
  EXPECT_STREQ(abbreviation_in(run.key, "y"), "C");
  const char* missing = "z";
  // EXPECT_EQ on two char pointers compares addresses, so a name without an entry must come back
  // as the very pointer passed in, not as a copy of its text.
  EXPECT_EQ(abbreviation_in(run.key, missing), missing);
  EXPECT_STREQ(abbreviation_in(run.key, "x "), "x ");
}

TEST(KeyGenerate, LetterAbbreviations) {
  // Entries come out ordered by name and repeated symbols give one entry. As horse precedes house,
  // it takes "he", and house must add its s to become "hse". A name starting with a digit is kept
  // whole, as 42x shows. #noun takes "#" plus the abbreviation of noun, "#nn"; #verb has no plain
  // verb beside it and gets its first and last characters, "#b".
  const std::pair<std::string, std::string> cases[] = {
      {"[[(house horse)] [(a)]]", "a a\nhe horse\nhse house\n"},
      {"(b a b)", "a a\nb b\n"},
      {"(42x 4)", "4 4\n42x 42x\n"},
      {"(noun #noun #noun)", "#nn #noun\nnn noun\n"},
      {"(#verb ab)", "#b #verb\nab ab\n"},
  };
  for (const auto& [corpus, entries] : cases) {
    SCOPED_TRACE(corpus);
    key_run run;
    run.set_corpus(corpus);
    run.key = make_letter_abbreviations(run.corpus.get());
    EXPECT_EQ(run.listing(), "KEY\n\n" + entries + "\nEND KEY\n\n");
  }
}

TEST(KeyGenerate, FatalErrors) {
  // cat takes "ct", and cot has no inner non-vowel to add, so it fails. #ab likewise becomes "#b",
  // which leaves nothing for the name #b itself. The report opens with the name that failed.
  const std::pair<std::string, std::string> cases[] = {
      {"(cat cot)", "cot\n\nNon-unique abbreviation"},
      // The second pass compares with every entry that has an abbreviation.
      {"(#ab #b)", "#b\n\nNon-unique abbreviation"},
  };
  for (const auto& [corpus, report] : cases) {
    SCOPED_TRACE(corpus);
    key_run run;
    run.set_corpus(corpus);
    fatal_message_of([&] { make_letter_abbreviations(run.corpus.get()); });
    EXPECT_EQ(run.report(), report + "\n\n");
  }
}

TEST(KeyGenerate, NamesOf100CharactersAreTooLong) {
  for (std::size_t length : {99u, 100u}) {
    key_run run;
    auto* root = new group;
    // The run takes ownership of root here, so the raw pointer stays valid below for as long as
    // run lives.
    run.corpus.reset(root);
    root->add_child(new symbol(std::string(length, 'x').c_str(), 1, NULL_VALUE));
    if (length == 99) {
      run.key = make_letter_abbreviations(root);
      // A name of 99 equal letters still gets just its first and last character, "xx", as no
      // earlier entry competes for it.
      EXPECT_STREQ(abbreviation_in(run.key, std::string(99, 'x').c_str()), "xx");
    } else {
      EXPECT_EQ(fatal_message_of([&] { make_letter_abbreviations(root); }),
                "Symbol is too long in \t\tmake_letter_abbreviations");
    }
  }
}

TEST(KeyAbbreviation, FrontAndBackTurns) {
  struct abbreviation_case {
    std::string name;
    std::vector<std::string> taken;  // abbreviations of the earlier entries
    std::string result;              // "" when no unique one can be formed
  };
  // Each try starts from the first and last characters. With "ah" taken, abcdefgh adds b at the
  // front, then g at the back, then c, f and d in turn. The e left over is a vowel, so once
  // "abcdfgh" is taken too there is nothing more to try and the call is fatal.
  const abbreviation_case cases[] = {
      {"horse", {}, "he"},
      {"a", {}, "a"},
      {"a", {"a"}, ""},
      {"house", {"he"}, "hse"},
      {"cot", {"ct"}, ""},
      // Turns alternate, the front first: each adds the next inner non-vowel.
      {"abcdefgh", {"ah"}, "abh"},
      {"abcdefgh", {"ah", "abh"}, "abgh"},
      {"abcdefgh", {"ah", "abh", "abgh"}, "abcgh"},
      {"abcdefgh", {"ah", "abh", "abgh", "abcgh"}, "abcfgh"},
      {"abcdefgh", {"ah", "abh", "abgh", "abcgh", "abcfgh"}, "abcdfgh"},
      {"abcdefgh", {"ah", "abh", "abgh", "abcgh", "abcfgh", "abcdfgh"}, ""},
      // The last character closes a walk that ends just before it, vowel or
      // not; a walk that finds only vowels after the back position stops.
      {"xbcdu", {"xu", "xbu"}, "xbdu"},
      {"xbcaea", {"xa", "xba"}, "xbc"},
  };
  for (const abbreviation_case& c : cases) {
    SCOPED_TRACE(c.name + " after " + std::to_string(c.taken.size()));
    key_run run;
    for (const std::string& taken : c.taken) run.key.push_back({taken, "n" + taken});
    // n is the number of leading entries to compare with, so passing the full size makes every
    // taken abbreviation count.
    const int n = static_cast<int>(run.key.size());
    if (c.result.empty()) {
      EXPECT_EQ(fatal_message_of([&] { make_abbreviation(run.key, c.name, n); }),
                "Non-unique abbreviation");
      EXPECT_EQ(run.report(), c.name + "\n\nNon-unique abbreviation\n\n");
    } else {
      EXPECT_EQ(make_abbreviation(run.key, c.name, n), c.result);
    }
  }
}

TEST(KeyAbbreviation, ComparesOnlyEarlierEntriesThatHaveOne) {
  key_run run;
  // The first entry has no abbreviation yet and must be passed over. With n = 1 the "ah" of the
  // second entry is out of range and may be given again; with n = 2 it is taken, and the result
  // grows to "abh".
  run.key = {{std::nullopt, "a"}, {"ah", "b"}};
  EXPECT_EQ(make_abbreviation(run.key, "abcdefgh", 1), "ah");
  EXPECT_EQ(make_abbreviation(run.key, "abcdefgh", 2), "abh");
}

}  // namespace
