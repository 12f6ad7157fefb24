/*
 * Reads the lines of a lexicon and of a rules file into one old_knowledge, then turns that into
 * numbered Old patterns and their text. A faulty line adds errors and nothing else, and the
 * reading goes on, so one run reports the faults of many lines. check_classes compares the rules
 * with the words, so it belongs after both readers. Errors and warnings gather in the same
 * old_knowledge; nothing here stops because of them, so the caller has to look at them before it
 * uses the patterns.
 */
#include "corpus_tool/lexicon.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <utility>

#include "corpus_tool/symbol_form.h"

namespace corpus_tool {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The piece [begin, end) of line without blanks at either end, and the
// offset it starts at.
std::string trimmed(const std::string& line, std::size_t begin, std::size_t end,
                    std::size_t& start) {
  while (begin < end && is_blank(line[begin])) ++begin;
  while (end > begin && is_blank(line[end - 1])) --end;
  // For a piece of blanks only, begin has moved up to end, so start is where the piece ends and
  // the text is empty.
  start = begin;
  return line.substr(begin, end - begin);
}

bool blank_line(const std::string& line) { return std::all_of(line.begin(), line.end(), is_blank); }

// The class named at offset of line, without its '%'; adds an error when
// the name cannot be a class and answers false.
bool class_name(const std::string& file, long line, const std::string& text, std::size_t offset,
                std::string name, std::vector<problem>& errors, std::string& result) {
  // Only one '%' is taken off, and offset moves with it so that the column reported is that of the
  // name itself. A second '%' stays in the name for class_name_fault to judge.
  if (!name.empty() && name[0] == '%') {
    name.erase(0, 1);
    ++offset;
  }
  const std::string fault = class_name_fault(name);
  if (!fault.empty()) {
    errors.push_back(
        {file, line, column_of(text, offset), "'" + name + "' cannot be a class: " + fault});
    return false;
  }
  result = name;
  return true;
}

// False, with an error, when line is not UTF-8 text.
bool valid_text(const std::string& file, long line, const std::string& text,
                std::vector<problem>& errors) {
  const std::size_t invalid = first_invalid_utf8(text);
  if (invalid == std::string::npos) return true;
  errors.push_back({file, line, column_of(text, invalid), "the line is not UTF-8 text"});
  return false;
}

}  // namespace

void read_lexicon(const std::vector<std::string>& lines, const std::string& file, units u,
                  old_knowledge& knowledge) {
  // Maps a word to its index, not to a pointer, because push_back may move the entries. It is
  // filled from the words already there, so a second call adds classes to them instead of making
  // the word twice.
  std::map<std::string, std::size_t> known;
  for (std::size_t i = 0; i < knowledge.words.size(); ++i) known[knowledge.words[i].text] = i;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const long line = static_cast<long>(i) + 1;
    const std::string& text = lines[i];
    if (blank_line(text) || !valid_text(file, line, text, knowledge.errors)) continue;
    const std::size_t tab = text.find('\t');
    std::size_t word_at = 0;
    const std::string word_text =
        trimmed(text, 0, tab == std::string::npos ? text.size() : tab, word_at);
    if (tab == std::string::npos || word_text.empty()) {
      knowledge.errors.push_back(
          {file, line, 0, "a line of the lexicon is a word, a tab and its class (the<TAB>D)"});
      continue;
    }
    // Only ' ' needs a test: the word ends before the first tab of the line, so it can hold none.
    if (word_text.find(' ') != std::string::npos) {
      knowledge.errors.push_back({file, line, column_of(text, word_at),
                                  "'" + word_text +
                                      "' holds a blank: a word of the lexicon is one word of "
                                      "the text"});
      continue;
    }
    word w;
    w.text = word_text;
    w.symbols = symbols_of(word_text, u);
    w.offset = word_at;
    w.column = column_of(text, word_at);
    // check_word and the class loop both append to the same errors. Comparing the count afterwards
    // lets every fault of the line be reported before the line is dropped as a whole.
    const std::size_t errors_before = knowledge.errors.size();
    check_word(w, u, file, line, text, false, knowledge.errors);
    std::vector<std::string> classes;
    std::size_t begin = tab + 1;
    while (true) {
      // A comma at the end of the line still gives one more, empty piece: for "the<TAB>D," begin
      // becomes text.size(), find fails, and the missing class is reported before the loop ends.
      std::size_t end = text.find(',', begin);
      if (end == std::string::npos) end = text.size();
      std::size_t start = 0;
      const std::string piece = trimmed(text, begin, end, start);
      std::string name;
      if (piece.empty()) {
        knowledge.errors.push_back({file, line, column_of(text, start),
                                    "a class is missing: the classes of a word are separated "
                                    "by commas (the<TAB>D or that<TAB>D,P)"});
      } else if (class_name(file, line, text, start, piece, knowledge.errors, name)) {
        classes.push_back(name);
      }
      if (end == text.size()) break;
      begin = end + 1;
    }
    if (knowledge.errors.size() != errors_before) continue;
    const auto found = known.find(word_text);
    if (found == known.end()) {
      lexicon_word entry{word_text, w.symbols, {}, line};
      // A class given twice on the line that introduces the word ("the<TAB>D,D") is kept once,
      // without a warning.
      for (const std::string& c : classes)
        if (std::find(entry.classes.begin(), entry.classes.end(), c) == entry.classes.end())
          entry.classes.push_back(c);
      // The size before push_back is the index the new entry is about to get, so this has to come
      // first.
      known[word_text] = knowledge.words.size();
      knowledge.words.push_back(std::move(entry));
      continue;
    }
    lexicon_word& entry = knowledge.words[found->second];
    // A word met again is merged class by class: after "that<TAB>D", a line "that<TAB>D,P" warns
    // about D and still adds P.
    for (const std::string& c : classes) {
      if (std::find(entry.classes.begin(), entry.classes.end(), c) != entry.classes.end()) {
        knowledge.warnings.push_back({file, line, 0,
                                      "'" + word_text + "' is in class " + c + " already (line " +
                                          std::to_string(entry.line) + "): this adds nothing"});
        continue;
      }
      entry.classes.push_back(c);
    }
  }
}

void read_rules(const std::vector<std::string>& lines, const std::string& file,
                old_knowledge& knowledge) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const long line = static_cast<long>(i) + 1;
    const std::string& text = lines[i];
    if (blank_line(text) || !valid_text(file, line, text, knowledge.errors)) continue;
    std::vector<std::string> tokens;
    std::vector<std::size_t> offsets;
    for (std::size_t at = 0; at < text.size();) {
      while (at < text.size() && is_blank(text[at])) ++at;
      if (at == text.size()) break;
      std::size_t end = at;
      while (end < text.size() && !is_blank(text[end])) ++end;
      tokens.push_back(text.substr(at, end - at));
      offsets.push_back(at);
      at = end;
    }
    // The '=' has to be a token of its own: "S=D N V" splits into "S=D", "N" and "V" and is
    // refused. The shortest rule is three tokens, "S = D".
    if (tokens.size() < 3 || tokens[1] != "=") {
      knowledge.errors.push_back({file, line, 0,
                                  "a rule is a class, '=' and the classes it joins, separated "
                                  "by blanks (S = D N V)"});
      continue;
    }
    rule r;
    r.line = line;
    bool ok = class_name(file, line, text, offsets[0], tokens[0], knowledge.errors, r.name);
    // The loop goes on after a bad name so that each bad class of the rule gets its own error.
    for (std::size_t k = 2; k < tokens.size(); ++k) {
      std::string name;
      if (class_name(file, line, text, offsets[k], tokens[k], knowledge.errors, name)) {
        r.parts.push_back(name);
      } else {
        ok = false;
      }
    }
    if (!ok) continue;
    // The order of the parts counts: S = D N and S = N D are two rules.
    const auto same =
        std::find_if(knowledge.rules.begin(), knowledge.rules.end(),
                     [&](const rule& o) { return o.name == r.name && o.parts == r.parts; });
    if (same != knowledge.rules.end()) {
      knowledge.warnings.push_back({file, line, 0,
                                    "the rule is given already (line " +
                                        std::to_string(same->line) + "): this adds nothing"});
      continue;
    }
    knowledge.rules.push_back(std::move(r));
  }
}

void check_classes(old_knowledge& knowledge, const std::string& lexicon_file,
                   const std::string& rules_file) {
  // For each class, a description of every word and rule that makes it. The number of entries is
  // the number of members, and the text goes into the warning below.
  std::map<std::string, std::vector<std::string>> members;
  // The classes of the lexicon in the order first met, with that line.
  std::vector<std::pair<std::string, long>> lexicon_classes;
  for (const lexicon_word& w : knowledge.words)
    for (const std::string& c : w.classes) {
      // This test has to come before members[c] on the next line, which creates the entry.
      if (members.count(c) == 0) lexicon_classes.emplace_back(c, w.line);
      members[c].push_back("'" + w.text + "'");
    }
  // All rules are entered before any part is looked up, so a rule may use a class that a later
  // rule, or the rule itself, makes.
  for (const rule& r : knowledge.rules)
    members[r.name].push_back("the rule of line " + std::to_string(r.line));
  for (const rule& r : knowledge.rules)
    for (const std::string& part : r.parts)
      if (members.count(part) == 0)
        knowledge.errors.push_back({rules_file, r.line, 0,
                                    "class " + part +
                                        " has no member: no word of the lexicon is in it and no "
                                        "rule makes it, so novric could never match it"});
  // Only classes met in the lexicon are warned about. One word and one rule make two members, and
  // a class made by a single rule alone gets no warning.
  for (const auto& [name, line] : lexicon_classes) {
    const std::vector<std::string>& of = members[name];
    if (of.size() != 1) continue;
    knowledge.warnings.push_back({lexicon_file, line, 0,
                                  "class " + name + " has one member only (" + of.front() +
                                      "): novric learns a class from members that stand in the "
                                      "same places; give it two or more"});
  }
}

std::vector<old_pattern> old_patterns_of(const old_knowledge& knowledge) {
  std::vector<old_pattern> patterns;
  std::map<std::string, std::set<int>> taken;
  // Gives a pattern the lowest number that is free in all its classes at once, so that a class and
  // a number together name one pattern. If D has used 0 and P nothing, a word in D and P gets 1,
  // and the next word in P alone gets the 0 left over; a plain counter per class would lose that
  // gap.
  const auto add = [&](const std::vector<std::string>& classes, std::vector<std::string> contents) {
    int number = 0;
    const auto free = [&](int n) {
      return std::none_of(classes.begin(), classes.end(),
                          [&](const std::string& c) { return taken[c].count(n) != 0; });
    };
    while (!free(number)) ++number;
    for (const std::string& c : classes) taken[c].insert(number);
    patterns.push_back({classes, number, std::move(contents)});
  };
  // Rules come before words, so in a class that has both, the rules take the lower numbers.
  for (const rule& r : knowledge.rules) {
    std::vector<std::string> contents;
    for (const std::string& part : r.parts) {
      // A part is a reference of three symbols, "<", "%D" and ">", which pattern_text then writes
      // with blanks between them.
      contents.push_back("<");
      contents.push_back("%" + part);
      contents.push_back(">");
    }
    add({r.name}, std::move(contents));
  }
  for (const lexicon_word& w : knowledge.words) {
    std::vector<std::string> contents;
    for (const std::string& s : w.symbols) contents.push_back(write_symbol(s).text);
    add(w.classes, std::move(contents));
  }
  return patterns;
}

// The class symbols and the number carry a '!', the contents do not. The word "the" as letters, in
// class D with number 0, gives (< !%D !0 t h e >), and the rule S = D N gives (< !%S !0 < %D > <
// %N > >).
std::string pattern_text(const old_pattern& pattern) {
  std::string text = "(<";
  for (const std::string& c : pattern.classes) text += " !%" + c;
  text += " !" + std::to_string(pattern.number);
  for (const std::string& s : pattern.contents) text += " " + s;
  return text + " >)";
}

}  // namespace corpus_tool
