// The sentences of the text, one a line, cut into words at blanks and
// tabs, and each word into the symbols of the chosen units: its letters
// (characters) or the word itself.
#ifndef NOVRIC_CORPUS_TOOL_SENTENCES_H_
#define NOVRIC_CORPUS_TOOL_SENTENCES_H_

#include <cstddef>
#include <string>
#include <vector>

#include "corpus_tool/text_lines.h"

namespace corpus_tool {

// What a word becomes: one symbol per letter (the segmentation task), or
// one symbol per word (the grammar task on word sequences).
enum class units { letters, words };

// A word and its symbols, by name, and where it starts in its line: its
// byte offset and its column (from 1, in characters).
struct word {
  std::string text;
  std::vector<std::string> symbols;
  std::size_t offset = 0;
  long column = 0;
};

// A sentence: its words and the line of the text it stands on.
struct sentence {
  long line = 0;
  std::vector<word> words;
};

// The sentences of a text, the lines skipped because they were empty (or
// blank), and the words refused, each with its place.
struct text_sentences {
  std::vector<sentence> sentences;
  std::vector<long> empty_lines;
  std::vector<problem> refusals;
};

// The symbols of word for the given units. word is valid UTF-8.
std::vector<std::string> symbols_of(const std::string& word, units u);

// Checks that every symbol of word can be written (write_symbol) and adds
// a refusal at line of file for each that cannot, with its column.
// line_text is the whole line the word stands on. With gold_words set (the
// segmentation gold of words), a word '|' is refused too: the gold writes
// words of long symbols separated by " | ".
void check_word(const word& w, units u, const std::string& file, long line,
                const std::string& line_text, bool gold_words, std::vector<problem>& refusals);

// Cuts line into its words (at blanks and tabs). line is valid UTF-8.
std::vector<word> words_of(const std::string& line, units u);

// Reads the sentences of lines (the lines of the file named file).
text_sentences read_sentences(const std::vector<std::string>& lines, const std::string& file,
                              units u, bool gold);

}  // namespace corpus_tool

#endif  // NOVRIC_CORPUS_TOOL_SENTENCES_H_
