#include "input/corpus_checks.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"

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
    std::fprintf(stderr,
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
    std::fprintf(stderr,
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
