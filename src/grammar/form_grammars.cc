#include "grammar/form_grammars.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_set>
#include <vector>

#include "base/fatal.h"
#include "base/interruption.h"
#include "base/output_files.h"
#include "base/progress.h"
#include "base/run_state.h"
#include "common/report_headings.h"
#include "grammar/grammar.h"
#include "grammar/grammar_state.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/printing.h"
#include "model/sequence.h"
#include "model/symbol.h"

// Used in this file only.

// Adds to g's patterns, once each, the Old pattern of every row of
// alignment below row 0, in row order.
static void add_alignment_patterns(grammar* g, sequence* alignment);

namespace {

// Scores at or above this bound are never selected.
constexpr double kScoreBound = 1000000000.0;

// A new grammar in candidates, extended by alignment.
void add_candidate(group* candidates, std::unique_ptr<grammar> g, sequence* alignment) {
  grammar* made = g.get();
  candidates->add_child(g.release());
  add_alignment_patterns(made, alignment);
  made->alignments.push_back(alignment);
  compute_g(made);
  made->E += alignment->EC;
}

// Extends every grammar of final_grammars (a new grammar when there is
// none) by each full alignment of n, up to FULL_ALIGNMENT_LIMIT of them.
void extend_grammars(sequence* n, group* candidates) {
  int used = 0;
  for (sequence* a : g_objects.full_alignments_from_parsing->children<sequence>()) {
    if (a->row_pattern(0) != n) continue;
    ++used;
    if (g_objects.final_grammars->first_link() == nullptr) {
      add_candidate(candidates, std::make_unique<grammar>(), a);
    } else {
      for (grammar* b : g_objects.final_grammars->children<grammar>())
        add_candidate(candidates, std::make_unique<grammar>(*b), a);
    }
    if (used >= g_grammar.options.FULL_ALIGNMENT_LIMIT) break;
  }
}

// Moves the cheapest candidates to final_grammars, as rounds that each take
// the candidate of smallest score below the bound (the first among equals)
// would, up to GRAMMAR_LIMIT of them; the rest are discarded, with a line
// in the report when any are left. Answers whether there was a candidate.
bool select_grammars(sequence* n, group* candidates) {
  if (candidates->first_link() == nullptr) return false;
  std::vector<grammar*> all;
  for (grammar* g : candidates->children<grammar>()) all.push_back(g);
  std::vector<grammar*> selectable;
  for (grammar* g : all)
    if (g->score < kScoreBound) selectable.push_back(g);
  std::stable_sort(selectable.begin(), selectable.end(),
                   [](const grammar* a, const grammar* b) { return a->score < b->score; });
  const std::size_t limit = static_cast<std::size_t>(std::max(g_grammar.options.GRAMMAR_LIMIT, 0));
  if (selectable.size() > limit) selectable.resize(limit);
  candidates->unlink_all_children();
  std::unordered_set<grammar*> taken(selectable.begin(), selectable.end());
  for (grammar* g : selectable) g_objects.final_grammars->add_child(g);
  bool discarded = false;
  for (grammar* g : all) {
    if (taken.count(g) != 0) continue;
    delete g;
    discarded = true;
  }
  if (discarded)
    std::fprintf(report(), "%s%d%s", "Grammar limit reached for New pattern, ID", n->ID, "\n\n");
  return true;
}

}  // namespace

grammar_outcome form_grammars() {
  grammar_outcome outcome;
  double naive_explained = 0.0;  // naive G + E of the patterns the beam explains
  FILE* plot = g_run.plot_file;
  auto candidates = std::make_unique<group>();
  child_link* naive_walk = g_objects.naive_grammar->patterns->first_link();
  std::fprintf(plot, "%s%s%s%s%s%s%s%s%s", "new pattern, ", "G, ", "E, ", "G + E, ", "G (naive), ",
               "E (naive), ", "G + E (naive), ", "G (raw)", "\n");
  double naive_size = 0.0;
  double naive_cost = 0.0;
  double raw_size = 0.0;
  int n_count = 0;
  grammar* naive = g_objects.naive_grammar;

  // An interrupted run keeps the plot lines written before it stopped.
  begin_pass(run_pass::grammars, g_objects.New->child_count());
  for (sequence* n : g_objects.New->children<sequence>()) {
    if (n_count > 0) note_pattern_finished();
    stop_if_interrupted({.finished = n_count});
    if (naive_walk == nullptr)
      fatal_error("Stored pattern of a New pattern not found in form_grammars()");
    sequence* q = child_as<sequence>(naive_walk);
    naive_walk = naive_walk->next;
    ++n_count;

    const bool beam_empty = g_objects.final_grammars->first_link() == nullptr;
    extend_grammars(n, candidates.get());
    g_objects.final_grammars->destroy_children();
    int k = 0;
    for (grammar* c : candidates->children<grammar>()) {
      c->score = c->E + c->G;
      ++k;
    }
    std::fprintf(report(), "%s%d%s%d%s", heading::kGrammarsFormed, n->ID, " = ", k, "\n\n");
    if (!select_grammars(n, candidates.get())) {
      std::fprintf(report(), "%s\n\n", heading::kGrammarCounterZero);
      outcome.unexplained.push_back(n_count);
      continue;
    }
    naive_size += q->TC;
    raw_size += n->TC;
    naive_cost += q->EC;
    naive->G = naive_size;
    naive->E = naive_cost;
    naive->score = naive->E + naive->G;
    child_link* first = g_objects.final_grammars->first_link();
    if (first == nullptr) {
      outcome.discarded.push_back(n_count);
      continue;
    }
    if (beam_empty) {
      outcome.first_explained = n_count;
      naive_explained = 0.0;
    }
    naive_explained += q->TC + q->EC;
    outcome.last_explained = n_count;
    grammar* p = child_as<grammar>(first);
    std::fprintf(plot, "%d%s%3.2f%s%3.2f%s%3.2f%s%3.2f%s%3.2f%s%3.2f%s%3.2f%s", n_count, ", ", p->G,
                 ", ", p->E, ", ", p->score, ", ", naive_size, ", ", naive_cost, ", ",
                 naive_size + naive_cost, ", ", raw_size, "\n");
  }
  flush_to_file(plot);  // a plot file that cannot be written ends the run here

  std::fprintf(report(), "%s\n\n", heading::kFinalGrammars);
  for (grammar* g : g_objects.final_grammars->children<grammar>()) {
    g->patterns->sort_by_id();
    print_grammar(g);
  }
  outcome.new_patterns = n_count;
  if (child_link* best = g_objects.final_grammars->first_link()) {
    outcome.has_best = true;
    outcome.best_score = child_as<grammar>(best)->score;
    outcome.naive_score = naive_explained;
  }
  return outcome;
}

void add_alignment_patterns(grammar* g, sequence* alignment) {
  for (int r = 1; r < alignment->sequence_depth; ++r)
    g->patterns->add_child_if_absent(alignment->row_pattern(r));
}

void compute_g(grammar* g) {
  double size = 0.0;
  for (sequence* p : g->patterns->children<sequence>()) size += p->TC;
  g->G = size;
}

void print_grammar(grammar* g) {
  std::fprintf(report(), "%s%d%s%3.2f%s%3.2f%s%3.2f%s", "Grammar ID", g->ID, ", G = ", g->G,
               ", E = ", g->E, ", score = ", g->score, ":\n\n");
  for (sequence* p : g->patterns->children<sequence>()) {
    std::fprintf(report(), "%s%d%s", "ID", p->ID, ": ");
    print_pattern_line(p, print_mode::no_frequencies);
  }
}
