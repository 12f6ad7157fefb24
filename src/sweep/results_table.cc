/*
 * Turns the runs of a sweep into table text and picks the best run of each corpus. Each line of a
 * table is built in two steps: header_cells or row_cells lays out plain strings in a fixed column
 * order, then tsv_line or csv_line joins them and deals with characters that would break the
 * format. Ranking is separate from the tables: best_run_lines takes the corpora in order of first
 * appearance and asks best_run for an index into the runs. The functions keep no state between
 * calls and leave the results unchanged.
 */
#include "sweep/results_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace sweep {
namespace {

// Negative stands for unknown, so -1 gives an empty cell while a true 0 is still written as "0".
std::string number_or_empty(long n) { return n < 0 ? "" : std::to_string(n); }

std::string seconds_or_empty(double s) {
  if (s < 0) return "";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", s);
  return buffer;
}

// A number as a spreadsheet reads one: an optional sign, digits, a point
// and an exponent, and nothing else.
bool is_plain_number(std::string_view cell) {
  // std::from_chars accepts a leading '-' but no '+', so the plus is dropped before parsing.
  if (!cell.empty() && cell[0] == '+') cell.remove_prefix(1);
  // The character check keeps out words such as "inf" and "nan", which from_chars would otherwise
  // parse.
  if (cell.empty() || cell.find_first_not_of("0123456789.-+eE") != std::string_view::npos) {
    return false;
  }
  double value = 0;
  const auto [stop, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
  // The parse must use up the whole cell: "1-2" stops after the 1 and so is no number. A value too
  // large for a double, such as 1e999, fails through error.
  return error == std::errc() && stop == cell.data() + cell.size() && std::isfinite(value);
}

// The cell as a spreadsheet shows it as text: one that begins as a formula
// does, and is no number, gets a leading "'".
std::string as_text_cell(const std::string& cell) {
  if (cell.empty() || std::string_view("=+-@\t\r").find(cell[0]) == std::string_view::npos ||
      is_plain_number(cell)) {
    return cell;
  }
  return "'" + cell;
}

}  // namespace

std::vector<std::string> header_cells(const std::vector<std::string>& keywords,
                                      const std::vector<std::string>& score_columns) {
  std::vector<std::string> cells = {"run", "corpus"};
  cells.insert(cells.end(), keywords.begin(), keywords.end());
  for (const char* c : {"status", "ending", "G", "E", "G + E", "G + E (naive)", "saving (bits)",
                        "saving (%)", "New patterns explained", "patterns learned",
                        "classes learned", "wall (s)", "peak memory (KB)"}) {
    cells.push_back(c);
  }
  cells.insert(cells.end(), score_columns.begin(), score_columns.end());
  return cells;
}

// The cells must follow the order of header_cells, and run.values and run.scores need one entry
// per keyword and score column. Nothing here checks the lengths, and a mismatch would shift later
// cells under the wrong headings.
std::vector<std::string> row_cells(const run_result& run) {
  std::vector<std::string> cells = {run.name, run.corpus};
  cells.insert(cells.end(), run.values.begin(), run.values.end());
  for (const std::string* c :
       {&run.status, &run.ending, &run.g, &run.e, &run.total, &run.naive_total, &run.saving_bits,
        &run.saving_percent, &run.explained}) {
    cells.push_back(*c);
  }
  cells.push_back(number_or_empty(run.patterns_learned));
  cells.push_back(number_or_empty(run.classes_learned));
  cells.push_back(seconds_or_empty(run.wall_seconds));
  cells.push_back(number_or_empty(run.peak_kb));
  cells.insert(cells.end(), run.scores.begin(), run.scores.end());
  return cells;
}

std::string tsv_line(const std::vector<std::string>& cells) {
  std::string out;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += '\t';
    for (char c : cells[i]) out += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
  }
  out += '\n';
  return out;
}

std::string csv_line(const std::vector<std::string>& cells) {
  std::string out;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ',';
    // The "'" goes on before the quoting test so that it ends up inside the quotes: =A1,"x"
    // becomes "'=A1,""x""".
    const std::string cell = as_text_cell(cells[i]);
    if (cell.find_first_of(",\" \t\r\n") == std::string::npos) {
      out += cell;
      continue;
    }
    out += '"';
    for (char c : cell) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += "\r\n";
  return out;
}

std::string results_tsv(const results& r) {
  std::string out = tsv_line(header_cells(r.keywords, r.score_columns));
  for (const run_result& run : r.runs) out += tsv_line(row_cells(run));
  return out;
}

std::string results_csv(const results& r) {
  std::string out = csv_line(header_cells(r.keywords, r.score_columns));
  for (const run_result& run : r.runs) out += csv_line(row_cells(run));
  return out;
}

bool is_ranked(const run_result& run) { return run.status == "ok" && run.has_saving; }

// Two unranked runs, or two with equal savings, give false both ways round, so neither comes
// first. saving_value is read only once a is known to be ranked.
bool ranks_before(const run_result& a, const run_result& b) {
  if (is_ranked(a) != is_ranked(b)) return is_ranked(a);
  return is_ranked(a) && a.saving_value > b.saving_value;
}

std::vector<std::string> corpora_of(const results& r) {
  std::vector<std::string> corpora;
  for (const run_result& run : r.runs) {
    if (std::find(corpora.begin(), corpora.end(), run.corpus) == corpora.end()) {
      corpora.push_back(run.corpus);
    }
  }
  return corpora;
}

int best_run(const results& r, const std::string& corpus) {
  int best = -1;
  for (int i = 0; i < static_cast<int>(r.runs.size()); ++i) {
    const run_result& run = r.runs[i];
    // Skipping unranked runs here means the comparison below comes down to the savings alone. It
    // is strict, so savings of 12, 15 and 15 give index 1, the earlier of the equals.
    if (run.corpus != corpus || !is_ranked(run)) continue;
    if (best < 0 || ranks_before(run, r.runs[best])) best = i;
  }
  return best;
}

std::vector<std::string> best_run_lines(const results& r) {
  std::vector<std::string> lines;
  for (const std::string& corpus : corpora_of(r)) {
    const int best = best_run(r, corpus);
    // This test must come before the indexing below, since -1 is no valid position in r.runs.
    if (best < 0) {
      lines.push_back("no run of " + corpus +
                      " to rank: none completed with a saving against the naive grammar");
      continue;
    }
    const run_result& run = r.runs[best];
    lines.push_back("best run of " + corpus + ": " + run.name + ", saving " + run.saving_percent +
                    "% against the naive grammar of the same New patterns (G + E " + run.total +
                    " against " + run.naive_total + ")");
  }
  return lines;
}

}  // namespace sweep
