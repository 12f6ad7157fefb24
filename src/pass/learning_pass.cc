#include "pass/learning_pass.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "base/fatal.h"
#include "base/output_files.h"
#include "base/run_state.h"
#include "grammar/grammar.h"
#include "grammar/grammar_state.h"
#include "model/alphabet.h"
#include "model/class_object.h"
#include "model/classes.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/printing.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "pass/finished_learning.h"
#include "pass/new_pattern_loop.h"
#include "pass/re_parse.h"
#include "search/costs.h"
#include "search/scaling_factors.h"
#include "search/search_state.h"

// Used in this file only.

// Lists the patterns of New and of Old with their costs and sizes.
static void summarize_corpus();

// Writes each pattern of list with its ID (and its coding cost for Old),
// its lines in print modes 0 and 3, and its symbol listing.
static void list_patterns_with_costs(group* list);

namespace {

// Names of the alphabet of Old on one line of the listing.
constexpr int kNamesPerLine = 10;

void count_corpus() {
  grammar_state& g = g_grammar;
  g.new_symbol_count = g_objects.New->count_symbols();
  g.old_symbol_count = g_objects.Old->count_symbols();
  g.new_pattern_count = g_objects.New->child_count();
  g.old_pattern_count = g_objects.Old->child_count();
}

// Lists the patterns of list under "label:", or "label: None".
void list_corpus_part(group* list, const char* label) {
  FILE* out = report();
  if (list->first_link() == nullptr) {
    std::fprintf(out, "%s%s", label, ": None\n\n");
    return;
  }
  std::fprintf(out, "%s%s", label, ":\n\n");
  for (sequence* p : list->children<sequence>()) {
    p->print_ID();
    std::fprintf(out, " ");
    print_pattern_line(p, print_mode::all_frequencies);
  }
}

void list_whole_corpus() {
  std::fprintf(report(), "THE WHOLE CORPUS (INCL. FREQUENCIES GREATER THAN ONE)\n\n");
  list_corpus_part(g_objects.New, "NEW PATTERNS");
  list_corpus_part(g_objects.Old, "OLD PATTERNS");
}

// The size of New and Old, whose symbols are costed; further children of the
// corpus root are not.
void print_corpus_size() {
  double size = 0.0;
  size += g_objects.New->size_in_bits();
  size += g_objects.Old->size_in_bits();
  std::fprintf(report(), "%s%1.2g%s", "Size of corpus at start: ", size, "\n\n");
}

void compute_old_pattern_costs() {
  for (sequence* p : g_objects.Old->children<sequence>()) compute_pattern_costs(p);
}

void clear_class_alignments() {
  for (class_object* c : g_objects.classes->children<class_object>())
    c->alignments->unlink_all_children();
}

void list_alignments_from_parsing() {
  group* alignments = g_objects.current_alignments_from_parsing;
  list_created(alignments, "Alignments from parsing:", pattern_kind::none);
  alignments->destroy_children();
}

void list_created_patterns() {
  std::fprintf(report(), "CREATED PATTERNS:\n\n");
  group* old_patterns = g_objects.Old;
  old_patterns->sort_by_id();
  list_created(old_patterns, "Created basic patterns:", pattern_kind::basic);
  list_created(old_patterns, "Created abstract patterns:", pattern_kind::abstract);
  list_created(old_patterns, "PATTERNS IN OLD (AUGMENTED):", pattern_kind::none);
  // Learning is done with every alignment and code it created: they are
  // listed from what was kept of them, and the groups, empty, are sorted
  // for the group ID each sort takes.
  retire_created_patterns();
  global_objects& o = g_objects;
  o.created_alignments->sort_by_id();
  sort_retired_by_id(o.retired_alignments);
  list_retired(o.retired_alignments, "Created sub-alignments:", pattern_kind::sub_alignment);
  list_retired(o.retired_alignments,
               "Created composite alignments:", pattern_kind::composite_alignment);
  o.created_codes->sort_by_id();
  sort_retired_by_id(o.retired_codes);
  list_retired(o.retired_codes, "Created codes:", pattern_kind::none);
  o.retired_alignments.clear();
  o.retired_codes.clear();
}

// Builds the alphabet of Old after learning.
void make_current_alphabet() {
  g_search.current_alphabet.reset();
  g_search.current_alphabet = make_sorted_alphabet(g_objects.Old, g_search.limits);
}

// Lists the names of the alphabet of Old, ten to a line, and its size.
void list_current_alphabet() {
  FILE* out = report();
  const int size = g_search.current_alphabet->child_count();
  std::fprintf(out, "Symbols in Old after learning:\n\n");
  int position = 0;
  int on_line = 0;
  for (symbol* t : g_search.current_alphabet->children<symbol>()) {
    std::fprintf(out, "%s", t->name());
    ++position;
    if (position == size) {
      std::fprintf(out, ".\n\n");
    } else if (++on_line == kNamesPerLine) {
      std::fprintf(out, ",\n\n");
      on_line = 0;
    } else {
      std::fprintf(out, ", ");
    }
  }
  std::fprintf(out, "%s%d%s", "Current alphabet size = ", size, "\n\n");
}

void report_best_grammar() {
  FILE* out = report();
  child_link* best = g_objects.final_grammars->first_link();
  if (best == nullptr) {
    std::fprintf(out, "No best grammar found.\n\n");
    return;
  }
  double size = static_cast<grammar*>(best->child)->patterns->size_in_bits();
  std::fprintf(out, "%s%1.2g%s", "Size of best grammar found: ", size, "\n\n");
}

// Lists the patterns of list under "title:" (or "NONE"), then the sizes of
// the part of the corpus called name.
void summarize_part(group* list, const char* title, const char* name, int symbols, int patterns) {
  FILE* out = report();
  std::fprintf(out, "%s:\n\n", title);
  if (list->first_link() == nullptr)
    std::fprintf(out, "NONE\n\n");
  else
    list_patterns_with_costs(list);
  std::fprintf(out, "Size of %s (symbols): %d\n", name, symbols);
  std::fprintf(out, "Size of %s (patterns): %d\n\n", name, patterns);
}

}  // namespace

grammar_outcome learning_pass(const learning_setup& setup) {
  g_search.limits = setup.limits;
  g_search.options = search_options_of(setup.params, setup.brief);
  g_grammar.limits = setup.limits;
  g_grammar.options = grammar_options_of(setup.params);
  const pass_options pass = pass_options_of(setup.params, setup.limits);
  count_corpus();
  list_whole_corpus();
  set_up_alphabet(setup.corpus, setup.id_marks_in_corpus);
  set_up_classes();
  print_corpus_size();
  compute_old_pattern_costs();
  compute_scaling_factors();
  summarize_corpus();
  // The tables serve the parse and the re-parse; made only now, so that a run
  // that ends before them never holds them.
  allocate_search_tables(g_search.options.HIT_STRUCTURE_ROWS);
  parse_new_patterns(parse_mode::learning, pass);
  clear_class_alignments();
  list_alignments_from_parsing();
  list_created_patterns();
  make_current_alphabet();
  list_current_alphabet();
  sort_and_list_classes();
  grammar_outcome outcome = re_parse(pass);
  report_best_grammar();
  release_search_tables();
  return outcome;
}

void list_created(group* list, const char* title, pattern_kind kind) {
  FILE* out = report();
  std::fprintf(out, "%s%s", title, "\n\n");
  for (sequence* s : list->children<sequence>()) {
    if (kind != pattern_kind::none && s->kind != kind) continue;
    s->print_ID();
    std::fprintf(out, ": ");
    print_pattern_line(s, print_mode::sequence_frequencies);
  }
}

void summarize_corpus() {
  const grammar_state& g = g_grammar;
  summarize_part(g_objects.New, "PATTERNS IN NEW", "New", g.new_symbol_count, g.new_pattern_count);
  summarize_part(g_objects.Old, "ORIGINAL PATTERNS IN OLD", "Old", g.old_symbol_count,
                 g.old_pattern_count);
  flush_output(report());
}

void list_patterns_with_costs(group* list) {
  FILE* out = report();
  for (sequence* pattern : list->children<sequence>()) {
    pattern->print_ID();
    if (list == g_objects.Old)
      std::fprintf(out, "%s%1.2f%s", " Coding cost: ", pattern->EC, ", ");
    else if (list == g_objects.New)
      std::fprintf(out, " No coding cost ");
    print_pattern_line(pattern, print_mode::no_frequencies);
    print_pattern_line(pattern, print_mode::all_frequencies);
    print_symbol_list(pattern);
  }
}
