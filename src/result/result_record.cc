/*
 * Collects what a run produces as plain copies and writes it as one JSON document. The take_
 * methods copy parameters, patterns, grammars and alignments out of the model at the moment they
 * are called, so the model may change or be destroyed afterwards. Each group of data has a flag
 * that says whether it was taken, and text() writes null or an empty list for what was not, so a
 * document can be made at any stage of the run. The ordered JSON type keeps the keys in the order
 * in which they are set.
 */
#include "result/result_record.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "base/output_files.h"
#include "grammar/grammar.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "result/alignment_data.h"

using json = nlohmann::ordered_json;

namespace {

// A pattern as the record keeps it.
struct pattern_data {
  // names and is_id run in parallel: entry i of both belongs to symbol i, and the contents are the
  // names whose is_id is false.
  int id = 0;
  std::vector<std::string> names;
  std::vector<bool> is_id;           // status ID, by symbol
  std::vector<std::string> classes;  // the context code symbols declared after its "<"
  pattern_kind kind = pattern_kind::none;
  int frequency = 1;
  double TC = 0.0;
  double EC = 0.0;
};

// score is copied from the grammar as it stands and written as G_plus_E; it is not added up again
// here.
struct grammar_data {
  int id = 0;
  double G = 0.0, E = 0.0, score = 0.0;
  std::vector<pattern_data> patterns;
};

// The grid replaces the reference to the model's alignment, so segments and constituents can be
// worked out when the text is made.
struct alignment_data {
  int id = 0;
  double NSC = 0.0, EC = 0.0, CR = 0.0, CD = 0.0;
  alignment_grid grid;
};

// The classes a pattern of a grammar declares: the CCS symbols right after
// its opening bracket.
std::vector<std::string> declared_classes(sequence* p) {
  // A pattern "<", CCS "%1", CCS "%2", then another symbol gives "%1" and "%2". Without an opening
  // bracket, or with no symbols, the list is empty, and a CCS symbol further on is not counted.
  std::vector<std::string> names;
  bool first = true;
  for (symbol* s : p->children<symbol>()) {
    if (first) {
      if (s->type != symbol_type::LB) break;
      first = false;
      continue;
    }
    if (s->type != symbol_type::CCS) break;
    names.emplace_back(s->name());
  }
  return names;
}

// The same for a pattern as read, before symbol types are set: the names
// that begin with '%' right after a first "<".
std::vector<std::string> written_classes(sequence* p) {
  std::vector<std::string> names;
  bool first = true;
  for (symbol* s : p->children<symbol>()) {
    if (first) {
      if (std::string(s->name()) != "<") break;
      first = false;
      continue;
    }
    if (s->name()[0] != '%') break;
    names.emplace_back(s->name());
  }
  return names;
}

// as_read selects how classes are recognised: by the spelling of the names while symbol types are
// not yet set, by symbol type for the patterns of a grammar.
pattern_data pattern_of(sequence* p, bool as_read) {
  pattern_data d;
  d.id = p->ID;
  for (symbol* s : p->children<symbol>()) {
    d.names.emplace_back(s->name());
    d.is_id.push_back(s->status == symbol_status::ID);
  }
  d.classes = as_read ? written_classes(p) : declared_classes(p);
  d.kind = p->kind;
  d.frequency = p->frequency;
  d.TC = p->TC;
  d.EC = p->EC;
  return d;
}

grammar_data grammar_of(grammar* g) {
  // The patterns keep the order of the grammar's list; classes() later pairs patterns of different
  // grammars by that order.
  grammar_data d{g->ID, g->G, g->E, g->score, {}};
  for (sequence* p : g->patterns->children<sequence>()) d.patterns.push_back(pattern_of(p, false));
  return d;
}

const char* kind_name(pattern_kind kind) {
  switch (kind) {
    case pattern_kind::basic:
      return "basic";
    case pattern_kind::abstract:
      return "abstract";
    case pattern_kind::code:
      return "code";
    case pattern_kind::sub_alignment:
      return "sub-alignment";
    case pattern_kind::composite_alignment:
      return "composite alignment";
    case pattern_kind::none:
      break;
  }
  // No kind is answered as a null pointer, which optional_text() writes as null.
  return nullptr;
}

// The null pointer is caught here because a JSON string cannot be built from one.
json optional_text(const char* text) { return text == nullptr ? json(nullptr) : json(text); }

json pattern_json(const pattern_data& p, bool with_scores) {
  json o;
  o["id"] = p.id;
  o["symbols"] = p.names;
  std::vector<std::string> contents;
  for (std::size_t i = 0; i < p.names.size(); ++i)
    if (!p.is_id[i]) contents.push_back(p.names[i]);
  o["contents"] = contents;
  o["classes"] = p.classes;
  if (with_scores) {
    o["kind"] = optional_text(kind_name(p.kind));
    o["frequency"] = p.frequency;
    o["TC"] = p.TC;
    o["EC"] = p.EC;
  }
  return o;
}

json grammar_json(const grammar_data& g) {
  json o;
  o["id"] = g.id;
  o["G"] = g.G;
  o["E"] = g.E;
  o["G_plus_E"] = g.score;
  json patterns = json::array();
  for (const pattern_data& p : g.patterns) patterns.push_back(pattern_json(p, true));
  o["patterns"] = std::move(patterns);
  return o;
}

json optional_row(int row) { return row < 0 ? json(nullptr) : json(row); }

// Nested rows are written by recursion into "children", in the order constituents_of() gave them.
// The end is exclusive, and a row that covers nothing has null for both start and end.
json constituent_json(const alignment_constituent& c, const alignment_grid& grid) {
  json o;
  o["row"] = c.row;
  o["pattern"] = grid.row_patterns[static_cast<std::size_t>(c.row)];
  o["start"] = c.start < 0 ? json(nullptr) : json(c.start);
  o["end"] = c.end < 0 ? json(nullptr) : json(c.end);
  json children = json::array();
  for (const alignment_constituent& sub : c.children)
    children.push_back(constituent_json(sub, grid));
  o["children"] = std::move(children);
  return o;
}

json alignment_json(const alignment_data& a) {
  const alignment_grid& grid = a.grid;
  json o;
  o["id"] = a.id;
  o["NSC"] = a.NSC;
  o["EC"] = a.EC;
  o["CR"] = a.CR;
  o["CD"] = a.CD;
  // The positions are found once for all rows; matched[r] belongs to the same r as
  // row_patterns[r].
  const std::vector<std::vector<int>> matched = new_positions_of_rows(grid);
  json rows = json::array();
  for (std::size_t r = 0; r < grid.row_patterns.size(); ++r) {
    json row;
    row["row"] = r;
    row["pattern"] = grid.row_patterns[r] < 0 ? json(nullptr) : json(grid.row_patterns[r]);
    row["new_positions"] = matched[r];
    rows.push_back(std::move(row));
  }
  o["rows"] = std::move(rows);
  json columns = json::array();
  for (const std::vector<grid_cell>& column : grid.columns) {
    json cells = json::array();
    // An absent cell is written as null rather than left out, so that the place in the list
    // remains the row number.
    for (const grid_cell& cell : column)
      cells.push_back(cell.present ? json(cell.name) : json(nullptr));
    columns.push_back(std::move(cells));
  }
  o["columns"] = std::move(columns);
  // The New symbols by position, for the segments' text.
  std::map<int, std::string> new_names;
  const std::vector<int> at = new_positions_of_columns(grid);
  // A position of 0 or more means that row 0 holds a symbol in this column, so cell 0 exists and
  // carries the New name.
  for (std::size_t c = 0; c < grid.columns.size(); ++c)
    if (at[c] >= 0) new_names[at[c]] = grid.columns[c][0].name;
  json segments = json::array();
  // A segment that no row matches has row -1, which must become null before it could be used as an
  // index into row_patterns.
  for (const alignment_segment& s : segments_of(grid)) {
    json seg;
    seg["start"] = s.start;
    seg["end"] = s.end;
    seg["row"] = optional_row(s.row);
    seg["pattern"] =
        s.row < 0 ? json(nullptr) : json(grid.row_patterns[static_cast<std::size_t>(s.row)]);
    std::vector<std::string> symbols;
    // Indexing the map gives an empty name for a position that no column holds, so the list has
    // end - start entries in each case.
    for (int p = s.start; p < s.end; ++p) symbols.push_back(new_names[p]);
    seg["symbols"] = symbols;
    segments.push_back(std::move(seg));
  }
  o["segments"] = std::move(segments);
  json constituents = json::array();
  for (const alignment_constituent& c : constituents_of(grid))
    constituents.push_back(constituent_json(c, grid));
  o["constituents"] = std::move(constituents);
  return o;
}

const char* status_name(result_status status) {
  switch (status) {
    case result_status::running:
      return "running";
    case result_status::complete:
      return "complete";
    case result_status::fatal:
      return "fatal";
    case result_status::write_failed:
      return "write failed";
    case result_status::interrupted:
      return "interrupted";
  }
  // Reached only for a value outside the listed ones.
  return "running";
}

// Takes the usual POSIX numbers of the two signals; another number gives null in the document.
const char* signal_text(int signal) {
  if (signal == 2) return "SIGINT";
  if (signal == 15) return "SIGTERM";
  return nullptr;
}

// Switches held as numbers are written as true or false, and modes as words, so a reader of the
// document need not know the codes.
json parameters_json(const parameter_values& p) {
  json o;
  o["PROBABILITIES"] = p.PROBABILITIES != 0;
  o["SHOW_AL_STRUCTURE"] = p.SHOW_AL_STRUCTURE != 0;
  o["SHOW_H_STRUCTURE"] = p.SHOW_H_STRUCTURE != 0;
  o["SHOW_UNSELECTED_ALIGNMENTS"] = p.SHOW_UNSELECTED_ALIGNMENTS != 0;
  o["VERBOSE"] = p.VERBOSE != 0;
  o["USE_ABBREVIATIONS"] = p.USE_ABBREVIATIONS == abbreviation_mode::letters  ? "LETTERS"
                           : p.USE_ABBREVIATIONS == abbreviation_mode::digits ? "DIGITS"
                                                                              : "OFF";
  o["SHOW_ALL_PARSING_ALIGNMENTS"] = p.SHOW_ALL_PARSING_ALIGNMENTS != 0;
  // The format is a single character: 0 means none and gives null, and the one-character string
  // keeps it from being written as a number.
  o["ALIGNMENT_FORMAT"] =
      p.ALIGNMENT_FORMAT == 0 ? json(nullptr) : json(std::string(1, p.ALIGNMENT_FORMAT));
  o["HIT_STRUCTURE_ROWS"] = p.HIT_STRUCTURE_ROWS;
  o["WINDOW_SIZE"] = p.WINDOW_SIZE;
  o["FAIL_SCORE"] = p.FAIL_SCORE;
  o["COST_FACTOR"] = p.COST_FACTOR;
  o["KEEP_ROWS"] = p.KEEP_ROWS;
  o["DRIVING_KEEP_ROWS"] = p.DRIVING_KEEP_ROWS;
  o["FULL_ALIGNMENT_LIMIT"] = p.FULL_ALIGNMENT_LIMIT;
  o["GRAMMAR_LIMIT"] = p.GRAMMAR_LIMIT;
  o["EXTRACTION_LIMIT"] = p.EXTRACTION_LIMIT;
  o["FIGURE_ID"] = p.FIGURE_ID;
  o["MAX_NEW_GAP"] = p.MAX_NEW_GAP;
  o["MAX_OLD_GAP"] = p.MAX_OLD_GAP;
  o["MAX_DRIVING_GAP"] = p.MAX_DRIVING_GAP;
  o["MAX_TARGET_GAP"] = p.MAX_TARGET_GAP;
  o["MAX_UNSUPPORTED_CYCLES"] = p.MAX_UNSUPPORTED_CYCLES;
  o["MAX_ALIGNMENTS_IN_ONE_CYCLE"] = p.MAX_ALIGNMENTS_IN_ONE_CYCLE;
  o["ORIENTATION"] = p.ORIENTATION == 1 ? "PORTRAIT" : "LANDSCAPE";
  o["WRITE_AL_CHARS_LENGTH"] = p.WRITE_AL_CHARS_LENGTH;
  o["WRITE_SECTION_CHARS_LENGTH"] = p.WRITE_SECTION_CHARS_LENGTH;
  o["MINIMUM_FONT_HEIGHT"] = p.MINIMUM_FONT_HEIGHT;
  o["MAXIMUM_FONT_HEIGHT"] = p.MAXIMUM_FONT_HEIGHT;
  o["MAXIMUM_LEARNING_COUNT"] = p.MAXIMUM_LEARNING_COUNT;
  return o;
}

}  // namespace

// Holds what was taken so far. Each has_ flag tells data that was taken but is empty from data
// that was never taken.
struct result_record::contents {
  result_command command;
  bool has_parameters = false;
  parameter_values params;
  bool has_corpus = false;
  std::vector<pattern_data> new_patterns;
  std::vector<pattern_data> old_patterns;
  // One list for both groups: the lines of the New patterns first, then those of the Old patterns.
  std::vector<long> lines;
  bool after_key = false;
  bool has_outcome = false;
  grammar_outcome outcome;
  bool has_best = false;
  grammar_data best;
  grammar_data naive;
  std::vector<alignment_data> alignments;  // the best grammar's, by New pattern explained
  bool has_cleaned = false;
  grammar_data removed;  // after the removal of unused context code symbols
  bool has_renamed = false;
  grammar_data renamed;
  std::vector<std::string> warnings;
  result_end end;

  json corpus_part(const std::vector<pattern_data>& patterns, std::size_t first_line) const;
  json best_grammar() const;
  json classes() const;
  json restarts() const;
};

// first_line is where this group begins in lines. With 3 New patterns, the second Old pattern (k =
// 1) has number 2 and takes its line from lines[4]; when lines is too short, the line is null.
json result_record::contents::corpus_part(const std::vector<pattern_data>& patterns,
                                          std::size_t first_line) const {
  json list = json::array();
  for (std::size_t k = 0; k < patterns.size(); ++k) {
    json o;
    o["number"] = k + 1;
    o["id"] = patterns[k].id;
    const std::size_t at = first_line + k;
    o["line"] = at < lines.size() ? json(lines[at]) : json(nullptr);
    o["symbols"] = patterns[k].names;
    o["classes"] = patterns[k].classes;
    o["frequency"] = patterns[k].frequency;
    list.push_back(std::move(o));
  }
  return list;
}

json result_record::contents::best_grammar() const {
  if (!has_best) return nullptr;
  json o = grammar_json(best);
  std::vector<int> explained;
  // Pattern numbers start at 1: first 2 and last 4 give 2, 3, 4, while a first of 0 gives an empty
  // list.
  for (int n = outcome.first_explained; n <= outcome.last_explained && n > 0; ++n)
    explained.push_back(n);
  o["new_patterns_explained"] = explained;
  o["naive_G_plus_E"] = outcome.naive_score;
  json naive_grammar = grammar_json(naive);
  // Of the naive grammar only the ID and the scores are kept, for comparison.
  naive_grammar.erase("patterns");
  o["naive_grammar"] = std::move(naive_grammar);
  // The renamed grammar is preferred because it is the later state of the same cleaned copy;
  // cleaned_renamed tells the reader which one was written.
  o["cleaned"] = has_renamed   ? grammar_json(renamed)
                 : has_cleaned ? grammar_json(removed)
                               : json(nullptr);
  o["cleaned_renamed"] = has_renamed;
  json list = json::array();
  for (std::size_t k = 0; k < alignments.size(); ++k) {
    json a;
    // Alignment k is taken to explain New pattern first_explained + k, so this rests on the
    // grammar's alignments being in the order of the New patterns.
    a["new_pattern"] = outcome.first_explained + static_cast<int>(k);
    a["alignment"] = alignment_json(alignments[k]);
    list.push_back(std::move(a));
  }
  o["alignments"] = std::move(list);
  return o;
}

// Lists each class of the renamed grammar with the patterns that declare it. The earlier name is
// found by place, so removed and renamed must hold the same patterns in the same order.
json result_record::contents::classes() const {
  json list = json::array();
  if (!has_best || !has_renamed) return list;
  // The name each class had before renaming, from the symbols of the same
  // place in the same pattern before and after.
  std::map<std::string, std::string> formed_name;
  // If pattern k declared "%7" before renaming and "%1" after, "%1" leads back to "%7". emplace
  // keeps the first pair found for a name.
  for (std::size_t k = 0; k < renamed.patterns.size() && k < removed.patterns.size(); ++k) {
    const pattern_data& before = removed.patterns[k];
    const pattern_data& after = renamed.patterns[k];
    for (std::size_t i = 0; i < before.classes.size() && i < after.classes.size(); ++i)
      formed_name.emplace(after.classes[i], before.classes[i]);
  }
  std::set<std::string> given;
  // The class names written in the Old patterns as read; a formed name found among them came with
  // the input.
  for (const pattern_data& p : old_patterns) given.insert(p.classes.begin(), p.classes.end());
  std::vector<std::string> order;
  std::map<std::string, json> members;
  for (std::size_t k = 0; k < renamed.patterns.size(); ++k) {
    const pattern_data& p = renamed.patterns[k];
    for (const std::string& name : p.classes) {
      // A class met for the first time is noted in order and gets an empty list; a pattern that
      // declares several classes becomes a member of each.
      if (members.count(name) == 0) {
        order.push_back(name);
        members[name] = json::array();
      }
      json m;
      // Pattern k of the best grammar is taken as the source of cleaned pattern k; the two have
      // different entries because the cleaned one is a clone.
      m["pattern"] = k < best.patterns.size() ? json(best.patterns[k].id) : json(nullptr);
      m["cleaned_pattern"] = p.id;
      std::vector<std::string> contents;
      for (std::size_t i = 0; i < p.names.size(); ++i)
        if (!p.is_id[i]) contents.push_back(p.names[i]);
      m["contents"] = contents;
      members[name].push_back(std::move(m));
    }
  }
  // In the order of the new names' numbers ("%1", "%2", ...), as the
  // renaming gave them.
  std::stable_sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
    // The number after the first character is compared, so "%2" comes before "%10", which plain
    // text order would reverse. A name without a number counts as 0, and equal numbers fall back
    // to text order.
    const long x = std::strtol(a.c_str() + 1, nullptr, 10);
    const long y = std::strtol(b.c_str() + 1, nullptr, 10);
    return x != y ? x < y : a < b;
  });
  for (const std::string& name : order) {
    json c;
    c["name"] = name;
    const auto formed = formed_name.find(name);
    c["formed_name"] = formed == formed_name.end() ? json(nullptr) : json(formed->second);
    // Set only when the name before renaming was already written in an Old pattern; otherwise the
    // class was formed by the run and this is null.
    c["given_name"] = formed != formed_name.end() && given.count(formed->second) != 0
                          ? json(formed->second)
                          : json(nullptr);
    // Each name stands in order once, so its members are moved out once.
    c["members"] = std::move(members[name]);
    list.push_back(std::move(c));
  }
  return list;
}

// Gathers both causes in a map keyed by pattern number, so the list comes out ascending. A pattern
// in both lists keeps the entry from discarded, which is written last.
json result_record::contents::restarts() const {
  json list = json::array();
  if (!has_outcome) return list;
  std::map<int, json> by_pattern;
  for (int n : outcome.unexplained) {
    json r;
    r["new_pattern"] = n;
    r["cause"] = "no full alignment";
    // Pattern numbers start at 1 and the vectors at 0. A number beyond the patterns taken counts 0
    // symbols, and one beyond the purges counts 0 purges.
    const std::size_t at = static_cast<std::size_t>(n - 1);
    const int symbols =
        at < new_patterns.size() ? static_cast<int>(new_patterns[at].names.size()) : 0;
    // One symbol is left out of the length: with WINDOW_SIZE 10, a pattern of 11 names gives false
    // and one of 12 gives true. Without parameters the answer is false.
    r["longer_than_window"] = has_parameters && symbols - 1 > params.WINDOW_SIZE;
    r["hit_structure_purges"] = at < outcome.purges.size() ? outcome.purges[at] : 0L;
    r["cost_factor_zero"] = has_parameters && params.COST_FACTOR == 0.0;
    by_pattern[n] = std::move(r);
  }
  for (int n : outcome.discarded) {
    json r;
    r["new_pattern"] = n;
    r["cause"] = "every grammar discarded";
    r["grammar_limit_zero"] = has_parameters && params.GRAMMAR_LIMIT <= 0;
    by_pattern[n] = std::move(r);
  }
  for (auto& [n, r] : by_pattern) list.push_back(std::move(r));
  return list;
}

result_record::result_record(result_command command) : contents_(std::make_unique<contents>()) {
  contents_->command = std::move(command);
}

// Defined here, where contents is a complete type, because the unique_ptr has to destroy it.
result_record::~result_record() = default;

void result_record::take_parameters(const parameter_values& params) {
  contents_->has_parameters = true;
  contents_->params = params;
}

// Must be called while the patterns are as read, since their classes are recognised by spelling.
// The lists are cleared first, so a second call replaces the first corpus. lines has to give the
// New patterns first, then the Old ones.
void result_record::take_corpus(group* new_patterns, group* old_patterns,
                                const std::vector<long>& lines, bool after_key) {
  contents& c = *contents_;
  c.has_corpus = true;
  c.new_patterns.clear();
  c.old_patterns.clear();
  for (sequence* p : new_patterns->children<sequence>())
    c.new_patterns.push_back(pattern_of(p, true));
  for (sequence* p : old_patterns->children<sequence>())
    c.old_patterns.push_back(pattern_of(p, true));
  c.lines = lines;
  c.after_key = after_key;
}

void result_record::take_outcome(const grammar_outcome& outcome) {
  contents_->has_outcome = true;
  contents_->outcome = outcome;
}

// Needs the alignments of best to exist still, because grid_of() walks their columns and rows;
// after the call the record no longer refers to them.
void result_record::take_best_grammar(grammar* best, grammar* naive) {
  contents& c = *contents_;
  c.has_best = true;
  c.best = grammar_of(best);
  c.naive = grammar_of(naive);
  c.alignments.clear();
  for (sequence* a : best->alignments) {
    c.alignments.push_back({a->ID, a->NSC, a->EC, a->CR, a->CD, grid_of(a)});
  }
}

// Called for the same grammar before and after its code symbols are renamed. Each call stores its
// own copy, so the earlier names survive for classes().
void result_record::take_cleaned_grammar(grammar* cleaned, bool renamed) {
  contents& c = *contents_;
  if (renamed) {
    c.has_renamed = true;
    c.renamed = grammar_of(cleaned);
  } else {
    c.has_cleaned = true;
    c.removed = grammar_of(cleaned);
  }
}

void result_record::take_warnings(const std::vector<std::string>& warnings) {
  contents_->warnings = warnings;
}

void result_record::take_end(const result_end& end) { contents_->end = end; }

// Builds the whole document anew at each call and changes nothing in the record, so it can serve
// both an opening write and a later one.
std::string result_record::text() const {
  const contents& c = *contents_;
  json doc;
  doc["format"] = "novric-result/1";
  json program;
  program["name"] = "novric";
  program["version"] = NOVRIC_VERSION;
  program["report_format"] = "NOVRIC, VERSION 9.2";
  doc["program"] = std::move(program);
  json command;
  command["options"] = c.command.options;
  command["corpus"] = c.command.corpus;
  command["parameters"] = c.command.parameters;
  command["report"] = c.command.report;
  command["latex"] = c.command.latex;
  command["plot"] = c.command.plot;
  command["result"] = c.command.result;
  doc["command"] = std::move(command);
  json end;
  end["status"] = status_name(c.end.status);
  // A running program has no exit status yet, so null is written whatever the stored number is.
  end["exit_status"] =
      c.end.status == result_status::running ? json(nullptr) : json(c.end.exit_status);
  end["message"] = c.end.message.empty() ? json(nullptr) : json(c.end.message);
  end["explanation"] = c.end.explanation.empty() ? json(nullptr) : json(c.end.explanation);
  // 0 stands for no signal; a number that signal_text() does not name also ends as null.
  end["signal"] = c.end.signal == 0 ? json(nullptr) : optional_text(signal_text(c.end.signal));
  doc["end"] = std::move(end);
  doc["parameters"] = c.has_parameters ? parameters_json(c.params) : json(nullptr);
  doc["warnings"] = c.warnings;
  if (c.has_corpus) {
    json corpus;
    corpus["lines_counted_from"] = c.after_key ? "the text after END_KEY" : "the start of the file";
    corpus["new_patterns"] = c.corpus_part(c.new_patterns, 0);
    // The Old patterns' lines begin after those of the New patterns in the shared list.
    corpus["old_patterns"] = c.corpus_part(c.old_patterns, c.new_patterns.size());
    doc["corpus"] = std::move(corpus);
  } else {
    doc["corpus"] = nullptr;
  }
  if (c.has_outcome) {
    json beam;
    beam["new_patterns"] = c.outcome.new_patterns;
    beam["has_best"] = c.outcome.has_best;
    // Without a best grammar the range of explained patterns has no meaning and is written as
    // null.
    beam["first_explained"] = c.outcome.has_best ? json(c.outcome.first_explained) : json(nullptr);
    beam["last_explained"] = c.outcome.has_best ? json(c.outcome.last_explained) : json(nullptr);
    beam["restarts"] = c.restarts();
    doc["beam"] = std::move(beam);
  } else {
    doc["beam"] = nullptr;
  }
  doc["best_grammar"] = c.best_grammar();
  doc["classes"] = c.classes();
  // Indents by one space and leaves non-ASCII characters as they are. Names come from input text,
  // and bytes that are not valid UTF-8 are replaced; the strict default would throw and no
  // document would be made.
  return doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

// When start_output_again() answers false, an opening write is given up but a later one still goes
// out, so the stream is not given an opening document followed by a second one.
void write_result(FILE* out, const result_record& record, bool opening) {
  if (!start_output_again(out) && opening) return;
  const std::string text = record.text();
  std::fwrite(text.data(), 1, text.size(), out);
  // Flushed at once, so that the document does not wait in the buffer while the run goes on.
  std::fflush(out);
}
