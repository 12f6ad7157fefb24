/*
 * Turns the JSON text of a result file into a run_data, or throws eval_error with a message that
 * starts with the file's path. The small helpers at the top each check one JSON value and either
 * hand it back or throw, so the reading code can nest them. read_parsed goes through the document
 * in an order it depends on: the New patterns first, because the alignments are checked against
 * their symbol counts, then the IDs of the learned patterns, because the class members are
 * filtered by them. The JSON tree stays alive in read_run_data throughout, and the helpers return
 * references into it.
 */
#include "eval/run_data.h"

#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "eval/file_text.h"

namespace eval {
namespace {

using json = nlohmann::json;

// The result's format this reader knows.
constexpr const char* kFormat = "novric-result/1";

// A member that must be there, of the given type; throws eval_error naming
// where it is missing.
const json& member(const json& object, const char* name, const std::string& where) {
  if (!object.is_object() || !object.contains(name))
    throw eval_error(where + " has no member \"" + name + "\"");
  // On a const object, [] requires the key to be there, so the check above must come first.
  return object[name];
}

// Lets through -1 to 2147483647, so the cast to int keeps the value. A caller that cannot take -1
// must refuse it itself, as constituent_spans does with s < 0.
int whole(const json& value, const std::string& where) {
  if (!value.is_number_integer()) throw eval_error(where + " is not a whole number");
  const long long n = value.get<long long>();
  if (n < -1 || n > 2147483647LL) throw eval_error(where + " is out of range");
  return static_cast<int>(n);
}

std::string text(const json& value, const std::string& where) {
  if (!value.is_string()) throw eval_error(where + " is not a string");
  return value.get<std::string>();
}

const json& array(const json& value, const std::string& where) {
  if (!value.is_array()) throw eval_error(where + " is not an array");
  return value;
}

std::vector<std::string> names(const json& value, const std::string& where) {
  std::vector<std::string> out;
  for (const json& name : array(value, where)) out.push_back(text(name, where + " entry"));
  return out;
}

// The segments of an alignment: their ends, checked to run from 0 to n
// without a gap.
std::vector<int> segment_ends(const json& segments, int n, const std::string& where) {
  // With n = 5, the segments 0..2 and 2..5 give the ends {2, 5}; 0..2 and 3..5 throw at the
  // second, since 3 is not the 2 reached so far.
  std::vector<int> ends;
  int at = 0;
  for (const json& s : array(segments, where)) {
    const int start = whole(member(s, "start", where), where + " start");
    const int end = whole(member(s, "end", where), where + " end");
    if (start != at || end <= start || end > n)
      throw eval_error(where + " do not cut the New pattern's " + std::to_string(n) +
                       " symbols into runs one after another");
    ends.push_back(end);
    at = end;
  }
  // The loop catches gaps and overlaps but not a list that stops early, such as 0..2 alone for n =
  // 5. No segments at all pass when n is 0.
  if (at != n)
    throw eval_error(where + " cover " + std::to_string(at) + " of the New pattern's " +
                     std::to_string(n) + " symbols");
  return ends;
}

// Every constituent's span, nested ones included, walked without
// recursion; a constituent that covers no symbol gives none.
std::vector<span> constituent_spans(const json& top, int n, const std::string& where) {
  std::vector<span> spans;
  std::vector<const json*> todo;
  for (const json& c : array(top, where)) todo.push_back(&c);
  // Takes from the back, so the spans come out in neither document order nor nesting order. The
  // explicit stack keeps deep nesting off the call stack.
  while (!todo.empty()) {
    const json& c = *todo.back();
    todo.pop_back();
    const json& start = member(c, "start", where);
    const json& end = member(c, "end", where);
    // Only a pair of nulls means no symbols covered; one null beside a number goes on to whole(),
    // which throws. The children are walked either way.
    if (!start.is_null() || !end.is_null()) {
      const int s = whole(start, where + " start");
      const int e = whole(end, where + " end");
      if (s < 0 || e <= s || e > n)
        throw eval_error(where + " hold a span " + std::to_string(s) + ".." + std::to_string(e) +
                         " outside the New pattern's " + std::to_string(n) + " symbols");
      spans.push_back({s, e});
    }
    for (const json& child : array(member(c, "children", where), where + " children"))
      todo.push_back(&child);
  }
  return spans;
}

// True when contents hold a reference to a class, "< %C >": a bracket or
// a class name among them.
bool refers_to_a_class(const std::vector<std::string>& contents) {
  for (const std::string& s : contents) {
    if (s == "<" || s == ">" || (!s.empty() && s[0] == '%')) return true;
  }
  return false;
}

run_data read_parsed(const json& root, const std::string& path) {
  run_data out;
  out.path = path;
  const std::string at = path + ":";
  if (!root.is_object() || !root.contains("format") || root["format"] != kFormat)
    throw eval_error(path + ": not a result file of format " + kFormat +
                     " (as novric --result writes)");
  // Read early because the messages below for a run without a corpus or best grammar quote it.
  out.status =
      text(member(member(root, "end", path), "status", path + " end"), path + " end status");
  const json& command = member(root, "command", path);
  if (command.contains("corpus") && command["corpus"].is_string())
    out.corpus = command["corpus"].get<std::string>();
  const json& corpus = member(root, "corpus", path);
  if (corpus.is_null())
    throw eval_error(path + ": the run ended before it read the corpus (" + out.status + ")");
  std::unordered_map<int, std::size_t> by_number;
  for (const json& p :
       array(member(corpus, "new_patterns", path + " corpus"), at + " new_patterns")) {
    new_pattern n;
    n.number = whole(member(p, "number", at + " new pattern"), at + " new pattern number");
    const json& line = member(p, "line", at + " new pattern");
    n.line = line.is_null() ? 0 : whole(line, at + " new pattern line");
    n.symbols = names(member(p, "symbols", at + " new pattern"), at + " new pattern symbols");
    // Tested before the push, so the third pattern must be number 3 while the list holds two. This
    // also rules out duplicate numbers in by_number.
    if (n.number != static_cast<int>(out.new_patterns.size()) + 1)
      throw eval_error(path + ": the New patterns are not numbered 1, 2, 3 ... in order");
    by_number[n.number] = out.new_patterns.size();
    out.new_patterns.push_back(std::move(n));
  }
  const json& best = member(root, "best_grammar", path);
  if (best.is_null())
    throw eval_error(path + ": the run has no best grammar to score (it ended: " + out.status +
                     ")");
  for (const json& entry :
       array(member(best, "alignments", path + " best_grammar"), at + " alignments")) {
    explained_pattern e;
    e.number =
        whole(member(entry, "new_pattern", at + " alignment"), at + " alignment new_pattern");
    const auto found = by_number.find(e.number);
    if (found == by_number.end())
      throw eval_error(path + ": an alignment names New pattern " + std::to_string(e.number) +
                       ", which the corpus does not have");
    // Strictly ascending: 1, 2, 5 passes, as unexplained patterns leave gaps, but 2, 2 throws.
    if (!out.explained.empty() && e.number <= out.explained.back().number)
      throw eval_error(path + ": the alignments are not in the order of New");
    const int n = static_cast<int>(out.new_patterns[found->second].symbols.size());
    const json& alignment = member(entry, "alignment", at + " alignment");
    const std::string where = path + ": the alignment of New pattern " + std::to_string(e.number);
    e.ends = segment_ends(member(alignment, "segments", where), n, where + "'s segments");
    e.constituents =
        constituent_spans(member(alignment, "constituents", where), n, where + "'s constituents");
    out.explained.push_back(std::move(e));
  }
  // The best grammar's patterns that learning made (of any kind; a
  // pattern of the corpus has none), by ID as formed.
  std::unordered_set<int> learned;
  for (const json& p : array(member(best, "patterns", path + " best_grammar"), at + " patterns")) {
    if (!member(p, "kind", at + " pattern").is_null())
      learned.insert(whole(member(p, "id", at + " pattern"), at + " pattern id"));
  }
  std::unordered_set<int> taken_patterns;
  std::unordered_set<std::string> taken_words;
  for (const json& c : array(member(root, "classes", path), at + " classes")) {
    const std::string name = text(member(c, "name", at + " class"), at + " class name");
    for (const json& m : array(member(c, "members", at + " class"), at + " class members")) {
      const int pattern =
          whole(member(m, "pattern", at + " class member"), at + " class member pattern");
      // The order of the two tests matters: only learned patterns enter taken_patterns, and the
      // failed insert on a second meeting keeps a pattern in the first class that lists it.
      if (learned.count(pattern) == 0 || !taken_patterns.insert(pattern).second) continue;
      learned_word w;
      w.symbols = names(member(m, "contents", at + " class member"), at + " class member contents");
      if (refers_to_a_class(w.symbols)) continue;
      w.class_name = name;
      w.pattern = pattern;
      // Each symbol's length goes before it so that different cuts stay different words: {"ab",
      // "c"} gives "2:ab1:c" and {"a", "bc"} gives "1:a2:bc", where plain joining would make both
      // "abc".
      std::string key;
      for (const std::string& s : w.symbols) key += std::to_string(s.size()) + ":" + s;
      if (w.symbols.empty() || !taken_words.insert(key).second) continue;
      out.words.push_back(std::move(w));
    }
  }
  return out;
}

}  // namespace

run_data read_run_data(std::string_view text, const std::string& path) {
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    throw eval_error(path + ": not a result file of format " + std::string(kFormat) +
                     ": it is not JSON (" + e.what() + ")");
  }
  // Catches what the JSON library itself throws while the values are read. An eval_error from the
  // helpers is not a json::exception and passes through with its own message.
  try {
    return read_parsed(root, path);
  } catch (const json::exception& e) {
    throw eval_error(path + ": not a result file of format " + std::string(kFormat) + ": " +
                     e.what());
  }
}

run_data read_run_file(const std::string& path) {
  return read_run_data(read_whole_file(path), path);
}

}  // namespace eval
