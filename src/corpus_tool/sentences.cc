/*
 * Turns lines into sentences of words and symbols, and gathers refusals with their places instead
 * of stopping at the first. read_sentences() checks that a line is UTF-8 before words_of() cuts it
 * and check_word() tests each symbol with write_symbol(). Offsets are kept in bytes and become
 * character columns only for messages.
 */
#include "corpus_tool/sentences.h"

#include <cstdio>

#include "corpus_tool/symbol_form.h"

namespace corpus_tool {

std::vector<std::string> symbols_of(const std::string& word, units u) {
  if (u == units::words) return {word};
  return utf8_characters(word);
}

void check_word(const word& w, units u, const std::string& file, long line,
                const std::string& line_text, bool gold_words, std::vector<problem>& refusals) {
  // Follows the start of each symbol within the line. For "ab~c" at offset 4, the '~' is at byte
  // 6, column 7, in either unit: 4 + 2 within the word, or 4 + 1 + 1 after two letters.
  std::size_t offset = w.offset;
  for (const std::string& name : w.symbols) {
    const symbol_form form = write_symbol(name);
    if (!form.ok) {
      const std::string what =
          u == units::letters ? "the letter '" + name + "' of '" + w.text + "'" : "'" + name + "'";
      refusals.push_back({file, line, column_of(line_text, offset + form.at),
                          what + " cannot be a symbol: " + form.reason});
    } else if (gold_words && name == "|") {
      refusals.push_back({file, line, w.column,
                          "'|' cannot be a word of the segmentation gold, which separates "
                          "words by ' | '"});
    }
    offset += name.size();
  }
}

std::vector<word> words_of(const std::string& line, units u) {
  std::vector<word> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    // Trailing blanks end the line here, so no empty word is made.
    if (at == line.size()) break;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    word w;
    w.text = line.substr(at, end - at);
    w.symbols = symbols_of(w.text, u);
    w.offset = at;
    w.column = column_of(line, at);
    words.push_back(std::move(w));
    at = end;
  }
  return words;
}

text_sentences read_sentences(const std::vector<std::string>& lines, const std::string& file,
                              units u, bool gold) {
  text_sentences text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const long line = static_cast<long>(i) + 1;
    const std::string& line_text = lines[i];
    const std::size_t invalid = first_invalid_utf8(line_text);
    if (invalid != std::string::npos) {
      char code[8];
      // The cast keeps a byte from 0x80 up from being printed as a negative number.
      std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(line_text[invalid]));
      text.refusals.push_back({file, line, column_of(line_text, invalid),
                               std::string("the byte ") + code +
                                   " is not part of UTF-8 text: convert the text to UTF-8 "
                                   "(for example with iconv)"});
      // Cutting and columns rely on valid UTF-8, so the line is dropped; later lines are still
      // checked.
      continue;
    }
    sentence s;
    s.line = line;
    s.words = words_of(line_text, u);
    if (s.words.empty()) {
      text.empty_lines.push_back(line);
      continue;
    }
    for (const word& w : s.words)
      check_word(w, u, file, line, line_text, gold && u == units::words, text.refusals);
    // A sentence with refused words is kept too, so callers must look at refusals before using the
    // sentences.
    text.sentences.push_back(std::move(s));
  }
  return text;
}

}  // namespace corpus_tool
