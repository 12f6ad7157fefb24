// The corpus file novric-corpus writes, and the gold files of the text and
// the lexicon.
#ifndef NOVRIC_CORPUS_TOOL_CORPUS_TEXT_H_
#define NOVRIC_CORPUS_TOOL_CORPUS_TEXT_H_

#include <cstddef>
#include <string>
#include <vector>

#include "corpus_tool/lexicon.h"
#include "corpus_tool/sentences.h"

namespace corpus_tool {

// The most characters of corpus text (after END_KEY, the line end that
// follows it included) that novric reads without --no-limits.
inline constexpr std::size_t kCorpusTextLimit = 5000;

// The sentence as a New pattern: (t h e d o g), each symbol written as
// write_symbol writes it. Every symbol of it can be written.
std::string new_pattern_text(const sentence& s);

// The title line (without its line end): "Corpus of 'NAME': 14 sentences
// as letters, written by novric-corpus." The name is left out ("Corpus of
// 14 sentences ...") when it holds a blank or a control character or is
// longer than 60 bytes, so that the title is read as short words, none of
// them the word KEY.
std::string title_line(const std::string& text_name, std::size_t sentences, units u);

// The whole corpus file: the title, an empty KEY section, and
// [ [ New ] [ Old ] ], one pattern a line.
std::string corpus_file(const std::string& title, const std::vector<std::string>& new_patterns,
                        const std::vector<std::string>& old_patterns);

// The length of the corpus text of file, as novric counts it: the
// characters after END_KEY.
std::size_t corpus_text_length(const std::string& file);

// The sentence as a line of the segmentation gold (without its line end):
// its words separated by blanks, each written as its symbols together
// ("the dog runs"); when a symbol has a name of more than one character,
// the symbols separated by blanks and the words by " | " ("dh ax | d ao g").
std::string segmentation_line(const sentence& s);

// The class gold: one line per word of the lexicon, in its order,
// "word<TAB>class[,class...]\n".
std::string classes_gold(const old_knowledge& knowledge);

}  // namespace corpus_tool

#endif  // NOVRIC_CORPUS_TOOL_CORPUS_TEXT_H_
