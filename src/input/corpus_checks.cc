#include "input/corpus_checks.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/number_list.h"
#include "base/run_state.h"
#include "base/warnings.h"
#include "model/group.h"
#include "model/printing.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/symbol_types.h"

namespace {

bool is_class_name(const symbol* s) { return s->name()[0] == '%'; }

// Pattern's symbols, in order.
std::vector<const symbol*> symbols_of(sequence* pattern) {
  std::vector<const symbol*> symbols;
  for (symbol* s : pattern->children<symbol>()) symbols.push_back(s);
  return symbols;
}

// Adds the classes pattern belongs to: the class names after its opening
// "<".
void add_own_classes(sequence* pattern, std::set<std::string>& classes) {
  const std::vector<const symbol*> s = symbols_of(pattern);
  if (s.empty() || std::string(s[0]->name()) != "<") return;
  for (std::size_t i = 1; i < s.size() && is_class_name(s[i]); ++i) classes.insert(s[i]->name());
}

// A class named in a reference, and where it was first met.
struct reference {
  std::string name;
  const char* part;  // "New" or "Old"
  int pattern;       // from 1 within its part
};

// Adds the classes pattern refers to: each "<" after its first symbol that
// is followed by one or more class names and a ">".
void add_references(sequence* pattern, const char* part, int number,
                    std::vector<reference>& found) {
  const std::vector<const symbol*> s = symbols_of(pattern);
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (std::string(s[i]->name()) != "<") continue;
    std::size_t j = i + 1;
    while (j < s.size() && is_class_name(s[j])) ++j;
    if (j == i + 1 || j >= s.size() || std::string(s[j]->name()) != ">") continue;
    for (std::size_t k = i + 1; k < j; ++k) found.push_back({s[k]->name(), part, number});
    i = j;
  }
}

}  // namespace

void warn_of_classes_without_members(group* New, group* Old) {
  std::set<std::string> classes;
  for (sequence* pattern : Old->children<sequence>()) add_own_classes(pattern, classes);
  std::vector<reference> found;
  int number = 0;
  for (sequence* pattern : New->children<sequence>())
    add_references(pattern, "New", ++number, found);
  number = 0;
  for (sequence* pattern : Old->children<sequence>())
    add_references(pattern, "Old", ++number, found);
  std::set<std::string> warned;
  for (const reference& r : found) {
    if (classes.count(r.name) != 0 || !warned.insert(r.name).second) continue;
    ++g_run.strict_warnings;
    warn(
        "novric: warning: corpus file: class %s is referred to (< %s >, first in %s "
        "pattern %d) but no Old pattern belongs to it; add one, such as (< %s 0 ... >)\n",
        r.name.c_str(), r.name.c_str(), r.part, r.pattern, r.name.c_str());
  }
}

namespace {

// Warns of each pattern of part whose "<" and ">" do not pair.
void warn_of_unpaired_in(group* part, const char* name) {
  int number = 0;
  for (sequence* pattern : part->children<sequence>()) {
    ++number;
    int opening = 0;
    int closing = 0;
    for (symbol* s : pattern->children<symbol>()) {
      const std::string text = s->name();
      if (text == "<") ++opening;
      if (text == ">") ++closing;
    }
    if (opening == closing) continue;
    ++g_run.strict_warnings;
    warn(
        "novric: warning: corpus file: %s pattern %d has %d '<' and %d '>': a coded "
        "pattern is written (< %%CLASS NUMBER contents >), each '<' closed by a '>'\n",
        name, number, opening, closing);
  }
}

}  // namespace

void warn_of_unpaired_brackets(group* New, group* Old) {
  warn_of_unpaired_in(New, "New");
  warn_of_unpaired_in(Old, "Old");
}

namespace {

bool all_digits(const char* name) {
  if (*name == '\0') return false;
  for (; *name != '\0'; ++name)
    if (std::isdigit(static_cast<unsigned char>(*name)) == 0) return false;
  return true;
}

// The code of a pattern written in the coded form (< %CLASS NUMBER
// contents >): its class names and its number, with their places among the
// pattern's symbols, and whether its contents refer to a class (a rule).
struct written_code {
  std::vector<const symbol*> symbols;
  std::vector<std::size_t> places;
  bool rule = false;
};

written_code code_of(sequence* pattern) {
  written_code code;
  const std::vector<const symbol*> s = symbols_of(pattern);
  if (s.size() < 2 || std::string(s[0]->name()) != "<") return code;
  std::size_t i = 1;
  for (; i < s.size() && is_class_name(s[i]); ++i) {
    code.symbols.push_back(s[i]);
    code.places.push_back(i);
  }
  if (code.symbols.empty()) return code;
  if (i + 1 < s.size() && all_digits(s[i]->name())) {
    code.symbols.push_back(s[i]);
    code.places.push_back(i);
  }
  std::vector<reference> references;
  add_references(pattern, "Old", 0, references);
  code.rule = !references.empty();
  return code;
}

std::string names_of(const std::vector<const symbol*>& symbols) {
  std::string text;
  for (const symbol* s : symbols) {
    if (!text.empty()) text += ' ';
    text += s->name();
  }
  return text;
}

// "(< %N)": the first count symbols of pattern.
std::string prefix_text(sequence* pattern, std::size_t count) {
  std::string text = "(";
  std::size_t shown = 0;
  for (symbol* s : pattern->children<symbol>()) {
    if (shown == count) break;
    if (shown++ > 0) text += ' ';
    text += s->name();
  }
  return text + ")";
}

// "corpus file, line 6" for the Old pattern of the given number (from 1);
// "corpus file" when its line is not known.
std::string place_of_old(const corpus_lines& lines, int new_count, int number) {
  const std::size_t at = static_cast<std::size_t>(new_count + number - 1);
  if (at >= lines.pattern_lines.size()) return "corpus file";
  if (lines.after_key)
    return "corpus text, line " + std::to_string(lines.pattern_lines[at]) + " after the key";
  return "corpus file, line " + std::to_string(lines.pattern_lines[at]);
}

// Warns of each Old pattern whose code symbols automatic marking makes
// contents symbols: its shortest prefix that no other pattern shares ends
// before them.
void warn_of_codes_marked_as_contents(group* New, group* Old, const corpus_lines& lines) {
  std::map<std::string, int> members;
  for (sequence* pattern : Old->children<sequence>()) {
    std::set<std::string> classes;
    add_own_classes(pattern, classes);
    for (const std::string& name : classes) ++members[name];
  }
  int number = 0;
  for (sequence* pattern : Old->children<sequence>()) {
    ++number;
    const written_code code = code_of(pattern);
    if (code.symbols.empty()) continue;
    sequence* clash = nullptr;
    child_link* end = unique_prefix_end(pattern, clash);
    if (end == nullptr) continue;  // the run ends at the marking, with its own message
    const std::size_t prefix =
        static_cast<std::size_t>(pattern->get_int_pos_by_child(end->child)) + 1;
    std::vector<const symbol*> lost;
    for (std::size_t k = 0; k < code.symbols.size(); ++k)
      if (code.places[k] >= prefix) lost.push_back(code.symbols[k]);
    if (lost.empty()) continue;
    const std::string name = code.symbols.front()->name();
    const bool single = members[name] == 1;
    const std::string pattern_text =
        "Old pattern " + std::to_string(number) + " " + pattern_start(pattern);
    std::string lead;
    if (code.rule) {
      lead = pattern_text + " is a rule";
      if (single) lead += " and the only member of class " + name;
    } else if (single) {
      lead = "class " + name + " has a single member, " + pattern_text;
    } else {
      lead = pattern_text;
    }
    warn(
        "novric: warning: %s: %s: no other pattern begins %s, so automatic marking "
        "takes its code symbol%s %s for contents, and the pattern is not coded as a "
        "member of its class; give class %s %s, or mark the code symbols of every Old "
        "pattern with '!'\n",
        place_of_old(lines, New->child_count(), number).c_str(), lead.c_str(),
        prefix_text(pattern, prefix).c_str(), lost.size() == 1 ? "" : "s", names_of(lost).c_str(),
        name.c_str(), code.rule ? "a second rule" : "two members or more");
  }
}

// Warns of the Old patterns whose code symbols carry no '!' in a corpus
// that marks its ID symbols itself.
void warn_of_unmarked_codes(group* New, group* Old, const corpus_lines& lines) {
  std::vector<long> numbers;
  std::vector<long> line_numbers;
  std::string first;
  int number = 0;
  for (sequence* pattern : Old->children<sequence>()) {
    ++number;
    const written_code code = code_of(pattern);
    std::vector<const symbol*> unmarked;
    for (const symbol* s : code.symbols)
      if (s->status != symbol_status::ID) unmarked.push_back(s);
    if (unmarked.empty()) continue;
    numbers.push_back(number);
    const std::size_t at = static_cast<std::size_t>(New->child_count() + number - 1);
    if (at < lines.pattern_lines.size()) line_numbers.push_back(lines.pattern_lines[at]);
    if (first.empty()) first = names_of(unmarked) + " in " + pattern_start(pattern);
  }
  if (numbers.empty()) return;
  const bool one = numbers.size() == 1;
  std::string where = (one ? "Old pattern " : "Old patterns ") + number_list(numbers);
  if (!line_numbers.empty())
    where += std::string(line_numbers.size() == 1 ? " (line " : " (lines ") +
             number_list(line_numbers) + (lines.after_key ? " after the key)" : ")");
  warn(
      "novric: warning: corpus file: a symbol of the corpus carries a '!', so the "
      "program marks no code symbol itself, and %s %s code symbols without one (%s, "
      "first): once one symbol carries a '!', every code symbol of Old needs one, or it "
      "is a contents symbol\n",
      where.c_str(), one ? "has" : "have", first.c_str());
}

}  // namespace

void warn_of_lexicon_mistakes(group* New, group* Old, bool id_marks_in_corpus,
                              const corpus_lines& lines) {
  if (id_marks_in_corpus) {
    warn_of_unmarked_codes(New, Old, lines);
  } else {
    warn_of_codes_marked_as_contents(New, Old, lines);
  }
}
