/*
 * Edits a parameters text by collecting byte offsets first and changing bytes last. words_of()
 * cuts the text at white space, read_layout() pairs those words into entries up to END_PARAMETERS,
 * and with_settings() turns the settings into replacements and one insertion at those offsets. The
 * offsets refer to the unedited base, so all edits are gathered before the first is applied.
 * base_problem() does the same layout pass and has to be asked first, because with_settings() does
 * not check the layout itself.
 */
#include "sweep/params_edit.h"

#include <algorithm>
#include <cstddef>

namespace sweep {
namespace {

struct span {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// White space as the parameters file's reader knows it.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::vector<span> words_of(std::string_view text) {
  std::vector<span> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_blank(text[i])) ++i;
    // Blanks at the end of the text would otherwise yield an empty last word.
    if (i == text.size()) break;
    const std::size_t begin = i;
    while (i < text.size() && !is_blank(text[i])) ++i;
    words.push_back({begin, i});
  }
  return words;
}

// One entry of the file: a keyword and its value word (an empty span right
// after the keyword when the value is missing).
struct entry {
  span keyword;
  span value;
};

struct layout {
  bool begins = false;  // the first word is PARAMETERS
  bool ends = false;    // END_PARAMETERS was found outside comments
  std::size_t end_at = 0;
  std::vector<entry> entries;
};

layout read_layout(std::string_view text) {
  const std::vector<span> words = words_of(text);
  auto word = [&](std::size_t i) {
    return text.substr(words[i].begin, words[i].end - words[i].begin);
  };
  layout out;
  if (words.empty() || word(0) != "PARAMETERS") return out;
  out.begins = true;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string_view w = word(i);
    if (w == "/*") {
      while (i + 1 < words.size() && word(i + 1) != "*/") ++i;
      ++i;
      continue;
    }
    if (w == "END_PARAMETERS") {
      out.ends = true;
      out.end_at = words[i].begin;
      return out;
    }
    entry e{words[i], {words[i].end, words[i].end}};
    // END_PARAMETERS is not taken as a value, so a keyword just before it keeps its empty span and
    // the end is still found.
    if (i + 1 < words.size() && word(i + 1) != "END_PARAMETERS") {
      ++i;
      e.value = words[i];
    }
    out.entries.push_back(e);
  }
  return out;
}

struct edit {
  span where;
  std::string text;
};

// Widens a removed span to its whole line when nothing else stands on it.
span whole_line_if_alone(std::string_view text, span s) {
  std::size_t b = s.begin;
  while (b > 0 && (text[b - 1] == ' ' || text[b - 1] == '\t')) --b;
  std::size_t e = s.end;
  while (e < text.size() && (text[e] == ' ' || text[e] == '\t' || text[e] == '\r')) ++e;
  const bool line_start = b == 0 || text[b - 1] == '\n';
  const bool line_end = e == text.size() || text[e] == '\n';
  if (!line_start || !line_end) return s;
  // The newline goes too, so no empty line is left: in "A 1\nA 2\n" the span 0-3 becomes 0-4.
  return {b, e < text.size() ? e + 1 : e};
}

}  // namespace

std::string base_problem(std::string_view base) {
  const layout l = read_layout(base);
  if (!l.begins) return "does not begin with PARAMETERS";
  if (!l.ends) return "has no END_PARAMETERS";
  return "";
}

std::string with_settings(std::string_view base, const std::vector<setting>& settings) {
  const layout l = read_layout(base);
  std::vector<edit> edits;
  std::string added;
  for (const setting& s : settings) {
    std::vector<const entry*> found;
    for (const entry& e : l.entries) {
      if (base.substr(e.keyword.begin, e.keyword.end - e.keyword.begin) == s.first) {
        found.push_back(&e);
      }
    }
    if (found.empty()) {
      added += s.first + " " + s.second + "\n";
      continue;
    }
    for (std::size_t i = 0; i + 1 < found.size(); ++i) {
      edits.push_back(
          {whole_line_if_alone(base, {found[i]->keyword.begin, found[i]->value.end}), ""});
    }
    const entry& last = *found.back();
    // With an empty span this is an insertion right behind the keyword, so it brings its own
    // blank.
    edits.push_back({last.value, last.value.begin == last.value.end ? " " + s.second : s.second});
  }
  if (!added.empty()) {
    // When anything but a newline precedes END_PARAMETERS, even indentation, the added lines need
    // a newline first.
    const bool line_start = l.end_at == 0 || base[l.end_at - 1] == '\n';
    edits.push_back({{l.end_at, l.end_at}, line_start ? added : "\n" + added});
  }
  // Working from the back keeps the offsets of the edits still to come valid, since a replacement
  // shifts only the text behind it.
  std::sort(edits.begin(), edits.end(),
            [](const edit& a, const edit& b) { return a.where.begin > b.where.begin; });
  std::string out(base);
  for (const edit& e : edits) out.replace(e.where.begin, e.where.end - e.where.begin, e.text);
  return out;
}

}  // namespace sweep
