#include "pass/re_parse.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "base/run_state.h"
#include "base/text_buffer.h"
#include "grammar/form_grammars.h"
#include "grammar/grammar_state.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/printing.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "pass/new_pattern_loop.h"
#include "search/costs.h"
#include "search/derive_code.h"
#include "search/full_alignment.h"
#include "search/search_state.h"

// Used in this file only.

// Counts the rows of the full alignments of current_new_pattern (its
// weeded current_alignments_from_parsing, which must all be full), appends
// them to full_alignments_from_parsing, and adds to each count's total its
// largest use in one of them. Writes nothing.
static void count_full_alignments();

// Codes every full alignment from its refreshed column costs, sorts them by
// CD and lists them and the Old patterns they use.
static void list_full_alignments();

// Gives each column of alignment the frequency and bit cost of the symbol of
// its first Old row (from row 1 on) that holds one.
static void refresh_column_costs(sequence* alignment);

namespace {

// Entries of the count listings on one line.
constexpr int kPatternsPerLine = 5;
constexpr int kSymbolTypesPerLine = 10;

// Each index maps to a position in its vector, so entries must not be reordered or removed while
// the tables are in use. Patterns are looked up by address, symbol types by name. The tables only
// point at the patterns and symbols, which must outlive them.
void build_tables() {
  usage_tables& t = g_grammar.counts;
  t = usage_tables();
  for (sequence* p : g_objects.Old->children<sequence>()) {
    t.pattern_index.emplace(p, static_cast<int>(t.patterns.size()));
    t.patterns.push_back({p});
  }
  for (symbol* s : g_search.current_alphabet->children<symbol>()) {
    t.symbol_type_index.emplace(s->name(), static_cast<int>(t.symbol_types.size()));
    t.symbol_types.push_back({s});
  }
}

// Since current restarts at 0 for each alignment, best is a running maximum: 2 uses in one
// alignment and 1 in the next leave best at 2.
template <typename T>
void count_one(usage_count<T>& entry) {
  ++entry.current;
  if (entry.current > entry.best) entry.best = entry.current;
}

// The entries an alignment counts, in the order they are counted.
struct counted_entries {
  std::vector<int> patterns;
  std::vector<int> symbol_types;
};

void count_alignment(sequence* a, counted_entries& counted) {
  usage_tables& t = g_grammar.counts;
  // The entries are found first, and only those found start again from 0:
  // the count of an entry is read only in the alignment that counts it.
  counted.patterns.clear();
  counted.symbol_types.clear();
  for (int r = 1; r < a->sequence_depth; ++r) {
    sequence* p = a->row_pattern(r);
    auto found = t.pattern_index.find(p);
    if (found == t.pattern_index.end())
      fatal_error("pattern1 not found in \t\t\t\t\tcount_patterns_and_symbol_types()");
    counted.patterns.push_back(found->second);
    t.patterns[found->second].current = 0;
    for (symbol* s : p->children<symbol>()) {
      auto type = t.symbol_type_index.find(s->name());
      if (type == t.symbol_type_index.end())
        fatal_error("symbol_type1 not found in \t\t\t\t\tcount_patterns_and_symbol_types()");
      counted.symbol_types.push_back(type->second);
      t.symbol_types[type->second].current = 0;
    }
  }
  for (int i : counted.patterns) count_one(t.patterns[i]);
  for (int i : counted.symbol_types) count_one(t.symbol_types[i]);
}

// After entry i of n: ".\n\n" after the last, line_end after every
// per_line-th entry of a line, ", " otherwise.
void write_separator(text_buffer& out, int i, int n, int& on_line, int per_line,
                     const char* line_end) {
  if (i == n - 1) {
    out.add(".\n\n");
  } else if (++on_line == per_line) {
    out.add(line_end);
    on_line = 0;
  } else {
    out.add(", ");
  }
}

// Must run once per New pattern, after all its alignments: bests of 2 and then 1 for two New
// patterns give a total of 3. A pattern without full alignments adds 0.
template <typename T>
void add_best_to_totals(std::vector<usage_count<T>>& entries) {
  for (usage_count<T>& e : entries) e.total += e.best;
}

// Lists the entries, five to a line: the entry's name (written by
// write_name into the buffer), " = ", best and the total in brackets.
template <typename T, typename Name>
void list_counts(const std::vector<usage_count<T>>& entries, Name write_name) {
  text_buffer out(report());
  const int n = static_cast<int>(entries.size());
  int on_line = 0;
  for (int i = 0; i < n; ++i) {
    const usage_count<T>& e = entries[i];
    write_name(out, e.counted);
    out.add(" = ").add(e.best).add(" (").add(e.total).add(")");
    write_separator(out, i, n, on_line, kPatternsPerLine, ",\n");
  }
}

void print_alignment_ids(group* list) {
  for (sequence* a : list->children<sequence>()) {
    std::fprintf(report(), "%s%d%s", "ID", a->ID, ": ");
    print_pattern_line(a, print_mode::no_frequencies);
  }
}

// Every pattern and symbol type takes its count as its frequency.
void set_new_frequencies() {
  usage_tables& t = g_grammar.counts;
  std::fprintf(report(), "FREQUENCY VALUES FOR PATTERNS IN OLD:\n\n");
  for (auto& e : t.patterns) {
    e.counted->frequency = e.total;
    std::fprintf(report(), "%s%d%s%d%s", "ID", e.counted->ID, ", Fr = ", e.total, " ");
    print_pattern_line(e.counted, print_mode::no_frequencies);
  }
  std::fprintf(report(), "FREQUENCY VALUES FOR SYMBOL TYPES IN OLD:\n\n");
  text_buffer out(report());
  const int n = static_cast<int>(t.symbol_types.size());
  int on_line = 0;
  for (int i = 0; i < n; ++i) {
    usage_count<symbol>& e = t.symbol_types[i];
    e.counted->frequency = e.total;
    out.add(e.counted->name()).add(": ").add(e.total);
    write_separator(out, i, n, on_line, kSymbolTypesPerLine, ",\n\n");
  }
}

}  // namespace

grammar_outcome re_parse(const pass_options& options) {
  if (g_objects.driving_patterns_and_alignments->first_link() != nullptr)
    fatal_error("Non-empty driving_patterns_and_alignments");
  std::fprintf(report(), "%s%s", "RE-PARSING OF PATTERNS IN NEW", "\n\n");
  build_tables();
  const std::vector<long> purges =
      parse_new_patterns(parse_mode::re_parsing, options, count_patterns_and_symbol_types);
  std::fprintf(report(), "CURRENT FULL ALIGNMENTS FROM PARSING:\n\n");
  print_alignment_ids(g_objects.full_alignments_from_parsing);
  set_new_frequencies();
  g_grammar.counts = usage_tables();
  set_bit_costs(g_search.current_alphabet.get());
  list_full_alignments();
  grammar_outcome outcome = form_grammars();
  outcome.purges = purges;
  return outcome;
}

void count_patterns_and_symbol_types() {
  count_full_alignments();
  if (g_search.options.brief) return;  // --brief: the counts are not listed
  const usage_tables& t = g_grammar.counts;
  std::fprintf(report(), "Frequency values for current pattern from New: ");
  print_pattern_line(g_search.current_new_pattern, print_mode::no_frequencies);
  std::fprintf(report(), "Patterns:\n\n");
  list_counts(t.patterns, [](text_buffer& out, sequence* p) { out.add("ID").add(p->ID); });
  std::fprintf(report(), "Symbol types:\n\n");
  list_counts(t.symbol_types, [](text_buffer& out, symbol* s) { out.add(s->name()); });
}

void count_full_alignments() {
  usage_tables& t = g_grammar.counts;
  for (auto& e : t.patterns) e.best = 0;
  for (auto& e : t.symbol_types) e.best = 0;
  counted_entries counted;
  for (sequence* a : g_objects.current_alignments_from_parsing->children<sequence>()) {
    if (!is_full_alignment(a)) fatal_error("Anomaly in current_alignments_from_parsing.");
    g_objects.full_alignments_from_parsing->add_child(a);
    count_alignment(a, counted);
  }
  add_best_to_totals(t.patterns);
  add_best_to_totals(t.symbol_types);
}

void refresh_column_costs(sequence* alignment) {
  for (symbol* column : alignment->children<symbol>()) {
    for (int r = 1; r < alignment->sequence_depth; ++r) {
      // A row without a symbol in this column gives null and is passed over. The lowest such row
      // decides, and a column with no symbol from row 1 on keeps its earlier values.
      if (symbol* s = column->get_row_symbol(r)) {
        column->frequency = s->frequency;
        column->bit_cost = s->bit_cost;
        break;
      }
    }
  }
}

void list_full_alignments() {
  g_objects.created_codes->destroy_children();
  group* full = g_objects.full_alignments_from_parsing;
  for (sequence* a : full->children<sequence>()) {
    refresh_column_costs(a);
    // Only the scores are read: the code takes its sequence ID, as every
    // code does, and goes at once.
    std::unique_ptr<sequence> code(derive_code_and_scores(a));
  }

  std::fprintf(report(), "SORTED FULL ALIGNMENTS FROM PARSING:\n\n");
  full->sort_by_cd("No best child found in tree_object::sort_children()");
  for (sequence* a : full->children<sequence>()) {
    std::fprintf(report(), "%s%d%s%1.2f%s%1.2f%s%1.2f%s", "ID", a->ID, ", NSC = ", a->NSC,
                 ", EC = ", a->EC, ", CD = ", a->CD, ": ");
    print_pattern_line(a, print_mode::no_frequencies);
  }

  for (group* patterns : {g_objects.New, g_objects.Old}) {
    for (sequence* p : patterns->children<sequence>()) compute_pattern_costs(p);
  }

  auto used = std::make_unique<group>();
  for (sequence* a : full->children<sequence>()) {
    for (int r = 1; r < a->sequence_depth; ++r) used->add_child_if_absent(a->row_pattern(r));
  }
  std::fprintf(report(), "PATTERNS IN 'FULL' ALIGMENTS:\n\n");
  used->sort_by_id();
  for (sequence* p : used->children<sequence>()) {
    std::fprintf(report(), "%s%d%s%d%s%3.2f%s%3.2f%s", "ID", p->ID, ", Fr = ", p->frequency,
                 ", EC = ", p->EC, ", TC = ", p->TC, ": ");
    print_pattern_line(p, print_mode::no_frequencies);
  }
  used->unlink_all_children();
}
