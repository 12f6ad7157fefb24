/*
 * Builds the list of learned classes, either from a report's text or from facts already read out
 * of a result file. For a report, take() notes where four kinds of section stand during one scan;
 * finish() must come after it, since it reads those sections back by their offsets. It pairs the
 * renamed, cleaned and formed grammars by the position of their patterns, and read_old() adds the
 * user's names and the symbol statuses. Where such detail is absent the answer gets weaker instead
 * of failing: no given name, or contents judged by the pattern's shape.
 */
#include "view/class_listing.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "common/report_headings.h"
#include "view/best_grammar.h"
#include "view/grammar_listing.h"
#include "view/line_reader.h"
#include "view/text_scan.h"

namespace view {
namespace {

// Bytes read of the line of an Old pattern that is not in the grammar:
// enough for the class names after its "<".
constexpr std::size_t kMostLeadBytes = std::size_t{64} << 10;
// Bytes read of the lines of an Old pattern that is in the grammar.
constexpr std::size_t kMostPatternListBytes = std::size_t{16} << 20;

// The paragraph's first bytes, at most limit, as one line; complete is
// set when they are all of it.
std::string paragraph_text(const byte_source& report, const paragraph& p, std::size_t limit,
                           bool& complete) {
  std::string text(std::min(p.end - p.begin, limit), '\0');
  text.resize(report.read_at(p.begin, text.data(), text.size()));
  complete = text.size() == p.end - p.begin;
  return unwrapped(text);
}

// The names of a pattern written "(a b c)"; a text cut short gives the
// names it holds whole.
std::vector<std::string> names_in_brackets(std::string_view text, bool complete) {
  std::vector<std::string> names;
  if (text.empty() || text.front() != '(') return names;
  text.remove_prefix(1);
  // A whole text must end with ')', which is dropped; in a cut text the last byte is just where
  // reading stopped, so it is left alone.
  if (complete) {
    if (text.empty() || text.back() != ')') return names;
    text.remove_suffix(1);
  }
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t blank = text.find(' ', at);
    if (blank == std::string_view::npos) {
      // With no blank after it, the last name of a cut text may be only half there, so it is
      // dropped: "(a b c" gives a and b, while the whole "(a b c)" gives all three.
      if (complete) names.emplace_back(text.substr(at));
      break;
    }
    names.emplace_back(text.substr(at, blank - at));
    at = blank + 1;
  }
  return names;
}

// The first grammar listed in a section, from its first kMostGrammarBytes;
// cut is set when the grammar may go on past them.
bool first_grammar(const byte_source& report, const std::optional<section>& s, grammar_listing& out,
                   bool& cut) {
  cut = false;
  if (!s) return false;
  std::string text(std::min(s->end - s->begin, kMostGrammarBytes), '\0');
  text.resize(report.read_at(s->begin, text.data(), text.size()));
  std::vector<grammar_listing> grammars = read_grammars(text);
  if (grammars.empty()) return false;
  // A second grammar in the text proves that the first one ended before it; with just one, and
  // bytes of the section still unread, its end is unknown.
  cut = grammars.size() == 1 && text.size() < s->end - s->begin;
  out = std::move(grammars.front());
  return true;
}

std::vector<listed_pattern> patterns_of(const grammar_listing& g) {
  std::vector<listed_pattern> out;
  for (const std::string& text : g.patterns) {
    listed_pattern p;
    if (read_listed_pattern(text, p)) out.push_back(std::move(p));
  }
  return out;
}

// The number of a class's new name ("%12" is 12), as the renaming gave it.
long class_number(const std::string& name) {
  return name.empty() ? 0 : std::strtol(name.c_str() + 1, nullptr, 10);
}

// What ORIGINAL PATTERNS IN OLD tells of the grammar: the formed names the
// user wrote after an Old pattern's "<", and the statuses of the symbols
// of the grammar's patterns that are patterns of Old.
struct old_facts {
  std::set<std::string> given;
  std::map<std::string, std::vector<bool>> statuses;  // by ID
};

old_facts read_old(const byte_source& report, const section& s, const std::set<std::string>& ids,
                   const std::set<std::string>& names) {
  old_facts out;
  bool in_old = false;
  int after_line = 0;  // paragraphs since the pattern's line
  std::string id;
  std::vector<std::string> pattern;
  bool wanted = false;
  for_each_paragraph(report, s, [&](const paragraph& p) {
    if (!in_old) {
      in_old = p.head == heading::kOriginalOld;
      return;
    }
    const std::size_t cost = p.head.find(" Coding cost: ");
    if (starts_with(p.head, "ID") && cost != std::string::npos) {
      // From "ID607 Coding cost: ..." the blank found at 5 gives substr(2, 3), which is "607".
      id = p.head.substr(2, cost - 2);
      wanted = ids.count(id) != 0;
      bool complete = false;
      const std::string text =
          paragraph_text(report, p, wanted ? kMostPatternListBytes : kMostLeadBytes, complete);
      const std::size_t open = text.find(", (");
      pattern = open == std::string::npos ? std::vector<std::string>()
                                          : names_in_brackets(text.substr(open + 2), complete);
      // Without the whole pattern its status list could not be matched name by name, so a cut one
      // is no longer wanted; its leading names still count below.
      wanted = wanted && complete;
      for (const std::string& c : leading_classes(pattern)) {
        if (names.count(c) != 0) out.given.insert(c);
      }
      after_line = 0;
      return;
    }
    // The symbol list is the second paragraph after the pattern's line. The count goes up before
    // wanted is tested, and a new pattern line sets it back to 0.
    if (++after_line != 2 || !wanted) return;
    bool complete = false;
    const std::string list = paragraph_text(report, p, kMostPatternListBytes, complete);
    if (!complete) return;
    std::vector<bool> statuses = listed_statuses(list, pattern);
    // emplace() keeps the first list when an ID comes twice; an empty vector means the list did
    // not fit and is not stored, so contents_of() falls back to the pattern's shape.
    if (!statuses.empty()) out.statuses.emplace(id, std::move(statuses));
  });
  return out;
}

// The contents of the k-th pattern of the renamed grammar, through the
// statuses of the pattern it was formed from when they are known.
std::vector<std::string> contents_of(const listed_pattern& renamed, const listed_pattern* removed,
                                     const listed_pattern* formed,
                                     const std::vector<bool>* statuses) {
  // Statuses can be carried over only if all three forms are there, the cleaned and renamed ones
  // have equal length, and there is one status per formed symbol.
  if (removed == nullptr || formed == nullptr || statuses == nullptr ||
      removed->symbols.size() != renamed.symbols.size() ||
      statuses->size() != formed->symbols.size()) {
    return learned_contents(renamed.symbols);
  }
  // The clean-up only takes symbols out: walk both, passing over those.
  std::vector<std::string> contents;
  // i walks the formed symbols and j the cleaned ones. Take formed "< %D %5 0 a >", cleaned "< %D
  // 0 a >" and renamed "< %2 0 a >", with status CNT for a alone: %5 is passed over and the
  // contents are a.
  std::size_t j = 0;
  for (std::size_t i = 0; i < formed->symbols.size() && j < removed->symbols.size(); ++i) {
    if (formed->symbols[i] != removed->symbols[j]) continue;
    // The comparison uses the old names, but the name stored is the new one at the same place.
    if (!(*statuses)[i]) contents.push_back(renamed.symbols[j]);
    ++j;
  }
  if (j != removed->symbols.size()) return learned_contents(renamed.symbols);
  return contents;
}

}  // namespace

bool read_listed_pattern(std::string_view text, listed_pattern& out) {
  // In "ID607: (a b)" the mark is found at 5: the digits are at 2 to 4 and the bracket opens at 7.
  // A mark at 2 means no digits at all.
  const std::size_t colon = text.find(": (");
  if (!starts_with(text, "ID") || colon == std::string_view::npos || colon == 2) return false;
  for (char c : text.substr(2, colon - 2)) {
    if (c < '0' || c > '9') return false;
  }
  out.id = text.substr(2, colon - 2);
  const std::string_view rest = text.substr(colon + 2);
  if (rest.size() < 2 || rest.back() != ')') return false;
  out.symbols = names_in_brackets(rest, true);
  return true;
}

std::vector<std::string> leading_classes(const std::vector<std::string>& symbols) {
  std::vector<std::string> names;
  if (symbols.empty() || symbols.front() != "<") return names;
  // Stops at the first symbol without '%', which in a learned pattern is the discrimination
  // symbol, so class names further in are not taken.
  for (std::size_t i = 1; i < symbols.size() && !symbols[i].empty() && symbols[i][0] == '%'; ++i) {
    names.push_back(symbols[i]);
  }
  return names;
}

std::vector<std::string> learned_contents(const std::vector<std::string>& symbols) {
  std::size_t begin = 0;
  if (!symbols.empty() && symbols.front() == "<") {
    // For "< %3 2 j o h n >" begin is 3 and end drops from 8 to 7, which leaves j o h n. A pattern
    // with no opening "<" starts at 0.
    begin = 1 + leading_classes(symbols).size() + 1;  // and the discrimination symbol
  }
  std::size_t end = symbols.size();
  if (end > begin && !symbols.back().empty() && symbols.back()[0] == '>') --end;
  // begin may lie past the end, as for a lone "<", where it is 2; the iterators below would then
  // be out of range.
  if (begin >= end) return {};
  return std::vector<std::string>(symbols.begin() + static_cast<std::ptrdiff_t>(begin),
                                  symbols.begin() + static_cast<std::ptrdiff_t>(end));
}

std::vector<bool> listed_statuses(std::string_view list, const std::vector<std::string>& names) {
  std::vector<bool> statuses;
  std::size_t at = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    // Matching the name itself first lets a name hold brackets or commas. at moves only past text
    // that was matched, so it stays within the list's size and substr() cannot throw.
    if (list.substr(at, name.size() + 2) != name + " (") return {};
    at += name.size() + 2;
    const std::size_t close = list.find(')', at);
    if (close == std::string_view::npos) return {};
    const std::string_view fields = list.substr(at, close - at);
    const std::size_t last = fields.rfind(", ");
    if (last == std::string_view::npos) return {};
    const std::string_view status = fields.substr(last + 2);
    if (status != "ID" && status != "CNT") return {};
    statuses.push_back(status == "ID");
    at = close + 1;
    // Commas part the symbols and a full stop must follow the last one, so a list with more or
    // fewer symbols than names is refused.
    const std::string_view separator = i + 1 < names.size() ? ", " : ".";
    if (list.substr(at, separator.size()) != separator) return {};
    at += separator.size();
  }
  return statuses;
}

std::string class_line(const learned_class& c) {
  std::string out = c.name;
  if (!c.given_name.empty()) out += " (given as " + c.given_name + ")";
  out += ':';
  for (std::size_t m = 0; m < c.members.size(); ++m) {
    out += m == 0 ? " " : " | ";
    for (std::size_t s = 0; s < c.members[m].contents.size(); ++s) {
      if (s > 0) out += ' ';
      out += c.members[m].contents[s];
    }
  }
  out += '\n';
  return out;
}

std::string given_names_note(const listed_pattern& pattern,
                             const std::vector<learned_class>& classes) {
  std::string note;
  std::set<std::string> named;
  for (const std::string& symbol : pattern.symbols) {
    if (symbol.empty() || symbol[0] != '%' || named.count(symbol) != 0) continue;
    for (const learned_class& c : classes) {
      if (c.name != symbol || c.given_name.empty()) continue;
      note += note.empty() ? "  [" : "; ";
      note += c.name + " given as " + c.given_name;
      named.insert(symbol);
      break;
    }
  }
  if (!note.empty()) note += ']';
  return note;
}

// Keeps just the first section of each of four kinds, by its place in the report; the text is read
// later, in finish().
void report_classes::take(const section& s) {
  switch (s.kind) {
    case section_kind::pattern_costs:
      if (!pattern_costs_) pattern_costs_ = s;
      break;
    case section_kind::final_grammars:
      if (!final_) final_ = s;
      break;
    case section_kind::cleanup:
      if (!cleanup_) cleanup_ = s;
      break;
    case section_kind::renamed:
      if (!renamed_) renamed_ = s;
      break;
    default:
      break;
  }
}

class_listing report_classes::finish(const byte_source& report) const {
  class_listing out;
  grammar_listing renamed_grammar, removed_grammar, formed_grammar;
  bool cut = false;
  if (!first_grammar(report, renamed_, renamed_grammar, cut)) {
    out.why_none = "lists no grammar with new names for its classes";
    return out;
  }
  if (cut) {
    out.why_none = "lists a best grammar longer than " + std::to_string(kMostGrammarBytes >> 20) +
                   " MiB: more than the viewer reads";
    return out;
  }
  out.has_grammar = true;
  out.grammar_id = std::strtoll(renamed_grammar.id.c_str(), nullptr, 10);
  const std::vector<listed_pattern> renamed = patterns_of(renamed_grammar);
  bool removed_cut = false, formed_cut = false;
  std::vector<listed_pattern> removed, formed;
  // The other two grammars only add detail, so a missing or cut one leaves its list empty and the
  // loops below run without it.
  if (first_grammar(report, cleanup_, removed_grammar, removed_cut) && !removed_cut) {
    removed = patterns_of(removed_grammar);
  }
  if (first_grammar(report, final_, formed_grammar, formed_cut) && !formed_cut) {
    formed = patterns_of(formed_grammar);
  }
  // Each class's name before the renaming, from the same place in the
  // same pattern before and after it.
  std::map<std::string, std::string> formed_name;
  std::set<std::string> formed_names;
  for (std::size_t k = 0; k < renamed.size() && k < removed.size(); ++k) {
    const std::vector<std::string> after = leading_classes(renamed[k].symbols);
    const std::vector<std::string> before = leading_classes(removed[k].symbols);
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) {
      // A class may head several patterns; its first pairing decides the formed name. If the first
      // pattern starts "< %2" after the renaming and "< %D" before it, %2 maps to %D.
      if (formed_name.emplace(after[i], before[i]).second) formed_names.insert(before[i]);
    }
  }
  std::set<std::string> ids;
  for (const listed_pattern& p : formed) ids.insert(p.id);
  const old_facts old =
      pattern_costs_ ? read_old(report, *pattern_costs_, ids, formed_names) : old_facts();

  std::vector<std::string> order;
  std::map<std::string, learned_class> by_name;
  for (std::size_t k = 0; k < renamed.size(); ++k) {
    const listed_pattern& p = renamed[k];
    const listed_pattern* before = k < removed.size() ? &removed[k] : nullptr;
    const listed_pattern* as_formed = k < formed.size() ? &formed[k] : nullptr;
    const std::vector<bool>* statuses = nullptr;
    if (as_formed != nullptr) {
      const auto found = old.statuses.find(as_formed->id);
      if (found != old.statuses.end()) statuses = &found->second;
    }
    // A pattern with several leading classes becomes a member of each of them.
    for (const std::string& name : leading_classes(p.symbols)) {
      if (by_name.count(name) == 0) {
        order.push_back(name);
        learned_class& c = by_name[name];
        c.name = name;
        const auto f = formed_name.find(name);
        if (f != formed_name.end()) {
          c.formed_name = f->second;
          if (old.given.count(f->second) != 0) c.given_name = f->second;
        }
      }
      class_member m;
      m.pattern = as_formed != nullptr ? std::strtoll(as_formed->id.c_str(), nullptr, 10) : 0;
      m.cleaned_pattern = std::strtoll(p.id.c_str(), nullptr, 10);
      m.contents = contents_of(p, before, as_formed, statuses);
      by_name[name].members.push_back(std::move(m));
    }
  }
  std::stable_sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
    // By number, %2 comes before %10, which plain text order would reverse; the text decides only
    // between equal numbers.
    const long x = class_number(a);
    const long y = class_number(b);
    return x != y ? x < y : a < b;
  });
  for (const std::string& name : order) out.classes.push_back(std::move(by_name[name]));
  return out;
}

class_listing classes_of_report(const byte_source& report, std::string_view name) {
  report_classes reader;
  scan_sections(report, name, [&](const section& s) { reader.take(s); });
  return reader.finish(report);
}

class_listing classes_of_result(const result_facts& facts) {
  class_listing out;
  if (!facts.has_best) {
    out.why_none = "holds no best grammar";
  } else if (!facts.has_cleaned || !facts.cleaned_renamed) {
    // A cleaned grammar without the renaming still has no new names, so it is refused like a
    // missing one.
    out.why_none = "holds no grammar with new names for its classes";
  } else {
    out.has_grammar = true;
    out.grammar_id = facts.cleaned_id;
    out.classes = facts.classes;
  }
  return out;
}

}  // namespace view
