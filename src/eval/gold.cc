/*
 * Turns gold text into word ends, spans and class indexes. A text is first split into lines and
 * given a kind; the three parsers then read those lines without looking at the kind, so the caller
 * must pick the one that fits. The two parsers that work per New pattern match the number of lines
 * first, rebuild the symbols of each line and compare them with the pattern before keeping its
 * positions. A misfit throws eval_error, so no partial result is returned.
 */
#include "eval/gold.h"

#include "eval/file_text.h"

namespace eval {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string trimmed(std::string_view text) {
  std::size_t a = 0;
  std::size_t b = text.size();
  while (a < b && is_blank(text[a])) ++a;
  while (b > a && is_blank(text[b - 1])) --b;
  return std::string(text.substr(a, b - a));
}

// The blank-separated words of a line.
std::vector<std::string> words_of(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_blank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !is_blank(line[i])) ++i;
    if (i > start) words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

// Decides whether a line may write the symbols together. Length is counted in UTF-8 characters, so
// a two-byte letter still counts as one; an empty symbol makes this false, a pattern of no symbols
// true.
bool all_single_characters(const std::vector<std::string>& symbols) {
  for (const std::string& s : symbols) {
    if (characters_of(s).size() != 1) return false;
  }
  return true;
}

std::string spelled(const std::vector<std::string>& symbols) {
  std::string out;
  for (const std::string& s : symbols) {
    if (!out.empty()) out += ' ';
    out += s;
  }
  return out;
}

// The message prefix "path:line: "; index counts from 0, the printed line from 1.
std::string where(const gold_file& gold, std::size_t index) {
  return gold.path + ":" + std::to_string(index + 1) + ": ";
}

// The lines that stand for the New patterns: blank lines after the last
// pattern's are left out. Throws when there are more or fewer.
std::size_t check_line_count(const gold_file& gold, const std::vector<new_pattern>& patterns,
                             const std::string& corpus) {
  // Only surplus lines go, and only while blank: with 3 patterns and 5 lines, the last two blank,
  // n falls from 5 to 3. A blank line among the first 3 stays, because it stands for a pattern.
  std::size_t n = gold.lines.size();
  while (n > patterns.size() && trimmed(gold.lines[n - 1]).empty()) --n;
  const std::string of_corpus = corpus.empty() ? "the corpus" : "the corpus " + corpus;
  if (n < patterns.size())
    throw eval_error(gold.path + ":" + std::to_string(n + 1) + ": the file ends after " +
                     std::to_string(n) + " line" + (n == 1 ? "" : "s") + ", but " + of_corpus +
                     " has " + std::to_string(patterns.size()) +
                     " New patterns: one line each, in order");
  if (n > patterns.size())
    throw eval_error(gold.path + ":" + std::to_string(patterns.size() + 1) +
                     ": one line more than the " + std::to_string(patterns.size()) +
                     " New patterns of " + of_corpus + ": one line each, in order");
  // Here n equals patterns.size(), so callers can index lines and patterns with the same i.
  return n;
}

// Throws when the symbols read from line index are not its New pattern's.
void check_symbols(const gold_file& gold, std::size_t index, const std::vector<std::string>& read,
                   const new_pattern& p, const std::string& corpus) {
  // Gold positions are offsets into the symbols, so they fit the pattern only when both sequences
  // are equal in content and order.
  if (read == p.symbols) return;
  std::string pattern = "New pattern " + std::to_string(p.number);
  if (p.line > 0 || !corpus.empty()) {
    pattern += " (";
    if (p.line > 0) pattern += "line " + std::to_string(p.line) + " of ";
    pattern += corpus.empty() ? "the corpus" : corpus;
    pattern += ")";
  }
  throw eval_error(where(gold, index) + "its symbols (" + spelled(read) + ") are not those of " +
                   pattern + " (" + spelled(p.symbols) + ")");
}

// The kind of the file: by its name when its last part begins with
// "segmentation", "classes" or "brackets" (segmentation.gold, as
// novric-corpus --gold writes it); else by its first line that is not
// blank: a tab makes it classes, a first "(" brackets, anything else
// segmentation. A file of no such line is segmentation.
gold_kind kind_of(const std::string& path, const std::vector<std::string>& lines) {
  const std::size_t slash = path.rfind('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  for (gold_kind k : {gold_kind::segmentation, gold_kind::classes, gold_kind::brackets}) {
    // rfind from position 0 can match only at the start, which makes this a prefix test:
    // "classes-en.txt" is classes, while "my.classes" is judged by its content.
    if (base.rfind(kind_name(k), 0) == 0) return k;
  }
  for (const std::string& line : lines) {
    const std::string t = trimmed(line);
    if (t.empty()) continue;
    // The tab must survive trimming, so one that only indents or ends a line does not make the
    // file classes.
    if (line.find('\t') != std::string::npos && t.find('\t') != std::string::npos)
      return gold_kind::classes;
    return t[0] == '(' ? gold_kind::brackets : gold_kind::segmentation;
  }
  return gold_kind::segmentation;
}

}  // namespace

// These names are also the file name prefixes kind_of tests, so changing one changes which files
// are recognised.
const char* kind_name(gold_kind kind) {
  switch (kind) {
    case gold_kind::segmentation:
      return "segmentation";
    case gold_kind::classes:
      return "classes";
    case gold_kind::brackets:
      return "brackets";
  }
  return "";
}

std::vector<std::string> characters_of(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: for 0xC3, c >> 5 is 6, so n is 2. A continuation byte in
    // lead position matches none of the patterns and stands alone.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text shrinks to one byte, which also keeps text[i + k]
    // below in range.
    if (i + n > text.size()) n = 1;
    for (std::size_t k = 1; k < n; ++k) {
      // Setting n to 1 ends the loop too, and the bytes after the first are then examined afresh.
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) n = 1;
    }
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

gold_file gold_of_text(const std::string& path, std::string_view text) {
  gold_file out;
  out.path = path;
  std::size_t at = 0;
  // A line feed ends a line rather than separating two: "a\n" is one line, "a\n\nb" three, and an
  // empty text none.
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.lines.emplace_back(line);
    at = end + 1;
  }
  out.kind = kind_of(path, out.lines);
  return out;
}

gold_file read_gold_file(const std::string& path) {
  return gold_of_text(path, read_whole_file(path));
}

std::vector<std::vector<int>> segmentation_of(const gold_file& gold,
                                              const std::vector<new_pattern>& patterns,
                                              const std::string& corpus) {
  const std::size_t n = check_line_count(gold, patterns, corpus);
  std::vector<std::vector<int>> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const new_pattern& p = patterns[i];
    const std::vector<std::string> words = words_of(gold.lines[i]);
    bool bars = false;
    for (const std::string& w : words) bars = bars || w == "|";
    std::vector<std::string> read;
    // Each end is the number of symbols read so far: "dh ax | d ao g" gives {2, 5}.
    std::vector<int> ends;
    if (bars || !all_single_characters(p.symbols)) {
      // Symbols apart, words separated by "|".
      bool word_open = false;
      for (const std::string& w : words) {
        if (w == "|") {
          if (!word_open)
            throw eval_error(where(gold, i) + "an empty word: a \"|\" with no symbol before it");
          ends.push_back(static_cast<int>(read.size()));
          word_open = false;
          continue;
        }
        read.push_back(w);
        word_open = true;
      }
      // Only a "|" demands a symbol after it; a line with no words at all gives no ends and passes
      // if its pattern has no symbols.
      if (bars && !word_open)
        throw eval_error(where(gold, i) + "an empty word: a \"|\" with no symbol after it");
      // No "|" follows the last word, so its end is added here. A line without any "|" thus
      // becomes one word.
      if (word_open) ends.push_back(static_cast<int>(read.size()));
    } else {
      for (const std::string& w : words) {
        // "the dog runs" gives ten symbols and the ends {3, 6, 10}.
        for (std::string& c : characters_of(w)) read.push_back(std::move(c));
        ends.push_back(static_cast<int>(read.size()));
      }
    }
    check_symbols(gold, i, read, p, corpus);
    out.push_back(std::move(ends));
  }
  return out;
}

std::vector<std::vector<span>> brackets_of(const gold_file& gold,
                                           const std::vector<new_pattern>& patterns,
                                           const std::string& corpus) {
  const std::size_t n = check_line_count(gold, patterns, corpus);
  std::vector<std::vector<span>> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const new_pattern& p = patterns[i];
    const bool letters = all_single_characters(p.symbols);
    const std::string& line = gold.lines[i];
    std::vector<std::string> read;
    std::vector<span> spans;
    // Start positions of the brackets still open, innermost last. A ")" takes the last one, so
    // inner spans come before outer: "((ab)c)" over single characters gives {0, 2}, then {0, 3}.
    std::vector<int> open;
    std::string word;
    // Moves the gathered word into read. When letters is true, word stays empty and this does
    // nothing.
    auto end_word = [&] {
      if (!word.empty() && word != "|") read.push_back(word);
      word.clear();
    };
    const std::vector<std::string> characters = characters_of(line);
    long column = 0;
    for (const std::string& c : characters) {
      ++column;
      if (c == "(" || c == ")" || c == " " || c == "\t") {
        // Must come before read.size() is used below, or a bracket's position would miss the word
        // that ends right at it.
        end_word();
        if (c == "(") open.push_back(static_cast<int>(read.size()));
        if (c == ")") {
          if (open.empty())
            throw eval_error(gold.path + ":" + std::to_string(i + 1) + ":" +
                             std::to_string(column) + ": a \")\" that closes no \"(\"");
          spans.push_back({open.back(), static_cast<int>(read.size())});
          open.pop_back();
        }
      } else if (letters) {
        read.push_back(c);
      } else {
        word += c;
      }
    }
    // The last word may have no blank or bracket after it to end it.
    end_word();
    if (!open.empty())
      throw eval_error(where(gold, i) + std::to_string(open.size()) + " \"(\" left open");
    check_symbols(gold, i, read, p, corpus);
    out.push_back(std::move(spans));
  }
  return out;
}

// Joined without a separator, to agree with the keys classes_of builds by dropping blanks: the
// symbols dh and ax give "dhax", and so does "dh ax" in the file. Different splits of one spelling
// share a key.
std::string word_key(const std::vector<std::string>& symbols) {
  std::string key;
  for (const std::string& s : symbols) key += s;
  return key;
}

class_gold classes_of(const gold_file& gold) {
  class_gold out;
  // From a class name to its position in out.names. try_emplace offers the next free position and
  // keeps the old one when the name is known.
  std::unordered_map<std::string, long> index;
  for (std::size_t i = 0; i < gold.lines.size(); ++i) {
    const std::string& line = gold.lines[i];
    if (trimmed(line).empty()) continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos)
      throw eval_error(where(gold, i) +
                       "no tab: a line is a word, a tab and its classes "
                       "(word<TAB>class[,class...])");
    std::string key;
    for (char c : line.substr(0, tab)) {
      if (!is_blank(c)) key += c;
    }
    if (key.empty()) throw eval_error(where(gold, i) + "no word before the tab");
    // Finds the entry of an earlier line with the same word or makes an empty one, so the classes
    // below add to it.
    std::vector<long>& classes = out.words[key];
    const std::string rest = line.substr(tab + 1);
    std::size_t at = 0;
    // Runs once per comma and once for the rest, so a trailing comma is an error: for "N," the
    // second pass starts at the end of rest and finds an empty name.
    for (;;) {
      std::size_t comma = rest.find(',', at);
      if (comma == std::string::npos) comma = rest.size();
      std::string name = trimmed(std::string_view(rest).substr(at, comma - at));
      // Removed after trimming and only once, so a lone "%" leaves an empty name and throws.
      if (!name.empty() && name[0] == '%') name.erase(0, 1);
      if (name.empty()) throw eval_error(where(gold, i) + "an empty class name");
      auto [it, added] = index.try_emplace(name, static_cast<long>(out.names.size()));
      if (added) out.names.push_back(name);
      // A class repeated for the word, on this line or an earlier one, is kept once.
      bool had = false;
      for (long c : classes) had = had || c == it->second;
      if (!had) classes.push_back(it->second);
      if (comma == rest.size()) break;
      at = comma + 1;
    }
  }
  return out;
}

}  // namespace eval
