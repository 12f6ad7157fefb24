/*
 * Turns command-line sweep options into a list of runs, and turns that list into tab-separated
 * text and back. Each option is checked against those already accepted, and make_plan then crosses
 * the accepted ones with the corpora, giving each run its name and its edited parameters text.
 * Writing escapes the characters that would break a line or a cell, so reading can split on raw
 * newlines and tabs first and undo the escapes afterwards. The parameters text is not part of the
 * file, so runs read back have params empty.
 */
#include "sweep/sweep_plan.h"

#include <set>

#include "sweep/keywords.h"
#include "sweep/run_name.h"

namespace sweep {
namespace {

// Gives one part more than there are separators, so empty text gives one empty part and "a,,b"
// gives "a", "" and "b". The parts are views into text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (true) {
    const std::size_t next = text.find(separator, at);
    parts.push_back(text.substr(at, next == std::string_view::npos ? next : next - at));
    if (next == std::string_view::npos) return parts;
    at = next + 1;
  }
}

void append_cell(std::string& out, std::string_view cell) {
  for (char c : cell) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out += c;
    }
  }
}

// Undoes append_cell. A backslash before a character other than t, n or r yields that character,
// which covers the doubled backslash; a lone backslash at the end of the cell is kept as it is.
std::string unescaped(std::string_view cell) {
  std::string out;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != '\\' || i + 1 == cell.size()) {
      out += cell[i];
      continue;
    }
    const char c = cell[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

}  // namespace

// On failure out may already hold the keyword and some of the values, so it is only fit for use
// when the returned message is empty. On success it holds at least one value, which make_plan
// relies on.
std::string read_set_option(std::string_view text, const std::vector<swept_keyword>& sweeps,
                            swept_keyword& out) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    return "--set '" + std::string(text) + "' is not KEYWORD=V1,V2,...";
  }
  out.keyword = std::string(text.substr(0, equals));
  const parameter_keyword* kw = find_keyword(out.keyword);
  if (kw == nullptr) {
    return "--set: '" + out.keyword + "' is not a keyword of the parameters file";
  }
  for (const swept_keyword& s : sweeps) {
    if (s.keyword == out.keyword) return "--set: " + out.keyword + " is given more than once";
  }
  out.values.clear();
  for (std::string_view value : split(text.substr(equals + 1), ',')) {
    const std::string problem = value_problem(*kw, value);
    if (!problem.empty()) {
      return "--set: invalid value '" + std::string(value) + "' for " + out.keyword + ": " +
             problem;
    }
    // Values are compared as text, so two spellings of one number count as different values here.
    for (const std::string& v : out.values) {
      if (v == value) return "--set: value '" + v + "' given twice for " + out.keyword;
    }
    out.values.emplace_back(value);
  }
  return "";
}

std::vector<planned_run> make_plan(const std::vector<std::string>& corpora, std::string_view base,
                                   const std::vector<swept_keyword>& sweeps) {
  std::vector<planned_run> runs;
  // One set serves all the corpora, so run_name is given the same record of names for the whole
  // plan, not a fresh one for each corpus.
  std::set<std::string> taken;
  for (const std::string& corpus : corpora) {
    const std::string stem = corpus_stem(corpus);
    // One index per keyword, turned like the wheels of an odometer. With two and three values the
    // indexes go 00, 01, 02, 10, 11, 12: a wheel that reaches its count returns to 0 and carries
    // to the one on its left. Each keyword needs at least one value, as index 0 is read before any
    // check.
    std::vector<std::size_t> at(sweeps.size(), 0);
    while (true) {
      std::vector<setting> settings;
      planned_run run;
      run.corpus = corpus;
      for (std::size_t k = 0; k < sweeps.size(); ++k) {
        settings.emplace_back(sweeps[k].keyword, sweeps[k].values[at[k]]);
        run.values.push_back(sweeps[k].values[at[k]]);
      }
      run.name = run_name(stem, settings, taken);
      run.params = with_settings(base, settings);
      runs.push_back(std::move(run));
      // The next combination, the last keyword first.
      std::size_t k = sweeps.size();
      while (k > 0 && ++at[k - 1] == sweeps[k - 1].values.size()) at[--k] = 0;
      // k reaches 0 when the carry has passed the first keyword, so every combination is done.
      // Without swept keywords it is 0 at once, which leaves one run per corpus.
      if (k == 0) break;
    }
  }
  return runs;
}

std::string plan_file(const std::vector<planned_run>& runs,
                      const std::vector<swept_keyword>& sweeps) {
  std::string out = "run\tcorpus";
  for (const swept_keyword& s : sweeps) out += "\t" + s.keyword;
  out += '\n';
  for (const planned_run& run : runs) {
    append_cell(out, run.name);
    out += '\t';
    append_cell(out, run.corpus);
    for (const std::string& v : run.values) {
      out += '\t';
      append_cell(out, v);
    }
    out += '\n';
  }
  return out;
}

bool read_plan_file(std::string_view text, std::vector<std::string>& keywords,
                    std::vector<planned_run>& runs, std::string& reason) {
  keywords.clear();
  runs.clear();
  std::vector<std::string_view> lines = split(text, '\n');
  // The newline that ends the last line leaves an empty part after it, which is not a run.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (lines.empty()) {
    reason = "the plan file is empty";
    return false;
  }
  const std::vector<std::string_view> header = split(lines[0], '\t');
  if (header.size() < 2 || header[0] != "run" || header[1] != "corpus") {
    reason = "the plan file does not begin with its header line";
    return false;
  }
  for (std::size_t i = 2; i < header.size(); ++i) keywords.emplace_back(header[i]);
  for (std::size_t l = 1; l < lines.size(); ++l) {
    // The split comes before unescaping, so an escaped tab inside a value cannot add a column. On
    // a bad line, runs keeps those read before it.
    const std::vector<std::string_view> cells = split(lines[l], '\t');
    if (cells.size() != header.size() || cells[0].empty() ||
        cells[0].find('/') != std::string_view::npos || cells[0] == "." || cells[0] == "..") {
      reason = "line " + std::to_string(l + 1) + " of the plan file is not a run";
      return false;
    }
    planned_run run;
    run.name = unescaped(cells[0]);
    run.corpus = unescaped(cells[1]);
    for (std::size_t i = 2; i < cells.size(); ++i) run.values.push_back(unescaped(cells[i]));
    runs.push_back(std::move(run));
  }
  return true;
}

}  // namespace sweep
