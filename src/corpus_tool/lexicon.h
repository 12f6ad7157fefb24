// The lexicon (word<TAB>class lines) and the rules (S = D N V lines) that
// novric-corpus turns into the coded Old patterns of the corpus.
#ifndef NOVRIC_CORPUS_TOOL_LEXICON_H_
#define NOVRIC_CORPUS_TOOL_LEXICON_H_

#include <string>
#include <vector>

#include "corpus_tool/sentences.h"
#include "corpus_tool/text_lines.h"

namespace corpus_tool {

// A word of the lexicon: its symbols, its classes (names without '%', in
// the order first given) and the line that first gave it.
struct lexicon_word {
  std::string text;
  std::vector<std::string> symbols;
  std::vector<std::string> classes;
  long line = 0;
};

// A rule: the class it makes, the classes it joins in order, its line.
struct rule {
  std::string name;
  std::vector<std::string> parts;
  long line = 0;
};

// What Old is made of, with the errors that refuse it and the warnings.
struct old_knowledge {
  std::vector<lexicon_word> words;
  std::vector<rule> rules;
  std::vector<problem> errors;
  std::vector<problem> warnings;
};

// Adds the words of the lexicon lines of file to knowledge. A line is a
// word, a tab and one class or more separated by commas (a leading '%' of
// a class is dropped: D and %D are one class); blanks around the word and
// the classes are dropped, and blank lines are skipped. A word given again
// gains the classes of its new line. A word is checked as the text's words
// are, in the same units.
void read_lexicon(const std::vector<std::string>& lines, const std::string& file, units u,
                  old_knowledge& knowledge);

// Adds the rules of the lines of file to knowledge: NAME = CLASS..., the
// words separated by blanks; blank lines are skipped.
void read_rules(const std::vector<std::string>& lines, const std::string& file,
                old_knowledge& knowledge);

// Checks the classes once lexicon and rules are read: a class a rule joins
// must have a member (a word of the lexicon or a rule that makes it), else
// an error; a class of the lexicon with one member only is warned of.
// lexicon_file and rules_file name the files in the messages.
void check_classes(old_knowledge& knowledge, const std::string& lexicon_file,
                   const std::string& rules_file);

// An Old pattern in its coded form: classes, number, written contents.
struct old_pattern {
  std::vector<std::string> classes;
  int number = 0;
  std::vector<std::string> contents;
};

// The Old patterns of knowledge: the rules in their order, then the words
// in theirs. Each takes the smallest number from 0 that no pattern before
// it took in any of its classes, so the members of a class are numbered 0,
// 1, 2 ... and a number tells a pattern apart within each of its classes.
std::vector<old_pattern> old_patterns_of(const old_knowledge& knowledge);

// The pattern as the corpus text writes it, every code symbol marked:
// (< !%D !0 t h e >), (< !%S !0 < %D > < %N > < %V > >).
std::string pattern_text(const old_pattern& pattern);

}  // namespace corpus_tool

#endif  // NOVRIC_CORPUS_TOOL_LEXICON_H_
