/*
 * Turns sentences and finished pattern strings into the text of the corpus file and of the gold
 * files. The strings from new_pattern_text go, with the Old ones, into corpus_file, which lays
 * them out under the title. corpus_text_length finds its place by the same KEY and END_KEY lines
 * that corpus_file writes, so the two have to change together. The gold lines carry the symbols'
 * plain names, not the form write_symbol gives them.
 */
#include "corpus_tool/corpus_text.h"

#include "corpus_tool/symbol_form.h"
#include "corpus_tool/text_lines.h"

namespace corpus_tool {

namespace {

constexpr char kEndKey[] = "END_KEY";
constexpr std::size_t kLongestTitleName = 60;

}  // namespace

std::string new_pattern_text(const sentence& s) {
  std::string text = "(";
  bool first = true;
  for (const word& w : s.words)
    for (const std::string& name : w.symbols) {
      if (!first) text += ' ';
      first = false;
      text += write_symbol(name).text;
    }
  return text + ")";
}

std::string title_line(const std::string& text_name, std::size_t sentences, units u) {
  bool plain = !text_name.empty() && text_name.size() <= kLongestTitleName;
  for (char c : text_name) {
    const unsigned char b = static_cast<unsigned char>(c);
    // Without the cast, bytes above 0x7F of a UTF-8 name would be negative where char is signed,
    // and would pass for control characters.
    if (b <= 0x20 || b == 0x7F) plain = false;
  }
  std::string title = "Corpus of ";
  if (plain) title += "'" + text_name + "': ";
  title += std::to_string(sentences) + (sentences == 1 ? " sentence" : " sentences");
  title += u == units::letters ? " as letters" : " as words";
  return title + ", written by novric-corpus.";
}

std::string corpus_file(const std::string& title, const std::vector<std::string>& new_patterns,
                        const std::vector<std::string>& old_patterns) {
  std::string text = title + "\nKEY\n" + kEndKey + "\n[\n [\n";
  for (const std::string& p : new_patterns) text += "  " + p + "\n";
  text += " ]\n [\n";
  for (const std::string& p : old_patterns) text += "  " + p + "\n";
  return text + " ]\n]\n";
}

std::size_t corpus_text_length(const std::string& file) {
  // The title is one line, so the first KEY line is the key's.
  const std::string key = std::string("\nKEY\n") + kEndKey;
  const std::size_t at = file.find(key);
  if (at == std::string::npos) return 0;
  return file.size() - at - key.size();
}

std::string segmentation_line(const sentence& s) {
  // One long name changes the separators of the whole line, since symbols run together could not
  // be told apart again. utf8_length is asked, not size(), so that one accented letter of two
  // bytes is not taken for a long name.
  bool long_names = false;
  for (const word& w : s.words)
    for (const std::string& name : w.symbols)
      if (utf8_length(name) > 1) long_names = true;
  std::string line;
  for (std::size_t i = 0; i < s.words.size(); ++i) {
    if (i > 0) line += long_names ? " | " : " ";
    const std::vector<std::string>& symbols = s.words[i].symbols;
    for (std::size_t k = 0; k < symbols.size(); ++k) {
      if (k > 0 && long_names) line += ' ';
      line += symbols[k];
    }
  }
  return line;
}

std::string classes_gold(const old_knowledge& knowledge) {
  std::string text;
  for (const lexicon_word& w : knowledge.words) {
    text += w.text + "\t";
    for (std::size_t i = 0; i < w.classes.size(); ++i) {
      if (i > 0) text += ',';
      text += w.classes[i];
    }
    text += '\n';
  }
  return text;
}

}  // namespace corpus_tool
