/*
 * Turns symbol counts into costs in bits and hands them to the patterns. Setting up follows one
 * order: the symbols are marked and typed, the alphabet is built from the corpus, New and Old are
 * counted into it, and the costs are computed, printed and copied. The alphabet's types hold the
 * results and pattern symbols get copies, so a recount reaches the patterns only after another
 * copy.
 */
#include "search/costs.h"

#include <cstdio>
#include <unordered_map>
#include <vector>

#include "base/fatal.h"
#include "base/run_state.h"
#include "model/alphabet.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/printing.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/bits.h"
#include "search/hit_matching.h"
#include "search/search_state.h"
#include "search/symbol_types.h"

// Used in this file only.

// Writes "FREQUENCIES OF SYMBOL TYPES" with each type's frequency and cost,
// then the average cost, to the report file.
static void list_bit_costs(group* alphabet);

namespace {

// One symbol type while the costs are computed.
struct sfe_entry {
  symbol* type = nullptr;
  double probability = 0.0;
  double cost = 0.0;
};

void copy_costs_into(group* patterns, group* alphabet) {
  // The first symbol type of each name, as find_child_by_name() finds it,
  // looked up by the name's number.
  std::unordered_map<int, const symbol*> types;
  for (tree_element* child : alphabet->children()) {
    if (!child->is_symbol()) continue;
    const auto* type = static_cast<const symbol*>(child);
    types.try_emplace(type->name_number(), type);
  }
  for (tree_object* pattern : patterns->children<tree_object>()) {
    for (symbol* s : pattern->children<symbol>()) {
      const auto found = types.find(s->name_number());
      if (found != types.end()) {
        const symbol* type = found->second;
        s->frequency = type->frequency;
        s->bit_cost = type->bit_cost;
      }
    }
  }
}

}  // namespace

void set_up_alphabet(tree_element* corpus, bool id_marks_in_corpus) {
  // Marking and typing change the symbols of patterns in place.
  forget_reference_summaries();
  ++g_search.types_stamp;
  if (id_marks_in_corpus)
    mark_bracket_id_symbols();
  else
    mark_id_symbols();
  // Types come before the alphabet is built and costed, because compute_bit_costs() picks out the
  // DATA types.
  assign_symbol_types();
  g_search.alphabet.reset();
  g_search.alphabet = make_sorted_alphabet(corpus, g_search.limits);
  std::fprintf(report(), "%s%d%s", "Original alphabet size = ", g_search.alphabet->child_count(),
               "\n\n");
  compile_alphabet_frequencies(g_search.alphabet.get(), {g_objects.New, g_objects.Old});
  set_bit_costs(g_search.alphabet.get());
}

void compile_alphabet_frequencies(group* alphabet, std::initializer_list<group*> sources) {
  // Counts are added to what is there, so without this reset a second call would count the
  // patterns twice.
  for (symbol* t : alphabet->children<symbol>()) t->frequency = 0;
  for (group* patterns : sources) patterns->compile_frequencies(*alphabet);
}

void compute_information_costs(group* alphabet) {
  std::vector<sfe_entry> sfe_array;
  double total = 0.0;
  for (symbol* t : alphabet->children<symbol>()) {
    sfe_array.push_back({t});
    g_search.limits.check(fixed_table::frequency_entries, static_cast<long long>(sfe_array.size()));
    total += t->frequency;
  }
  for (sfe_entry& entry : sfe_array) {
    // Passing over a frequency of 0 also avoids 0 / 0 when nothing was counted. total is a double,
    // so the quotient keeps its fraction.
    int f = entry.type->frequency;
    if (f != 0) entry.probability = f / total;
  }
  for (sfe_entry& entry : sfe_array) {
    // Frequencies of 1, 1 and 2 give shares of 0.25, 0.25 and 0.5, and so costs of 2, 2 and 1
    // bits.
    if (entry.probability != 0.0) entry.cost = log2_bits(1.0 / entry.probability);
  }
  for (sfe_entry& entry : sfe_array) entry.type->set_cost(entry.cost);
}

void compute_bit_costs(group* alphabet) {
  // The costs are set afresh before the factor is applied, so repeated calls do not compound it.
  // With a COST_FACTOR of 10, a DATA type of 2 bits costs 20.
  compute_information_costs(alphabet);
  for (symbol* type : alphabet->children<symbol>()) {
    if (type->type == symbol_type::DATA) type->bit_cost *= g_search.options.COST_FACTOR;
  }
}

double average_bit_cost(group* alphabet) {
  double sum = 0.0;
  // Each type counts once, whatever its frequency: costs of 2, 2 and 1 average 1.67.
  for (symbol* t : alphabet->children<symbol>()) sum += t->bit_cost;
  // An empty alphabet has no costs to average; its average is taken as 0.
  const int n = alphabet->child_count();
  return n > 0 ? sum / n : 0.0;
}

void list_bit_costs(group* alphabet) {
  FILE* out = report();
  std::fprintf(out, "FREQUENCIES OF SYMBOL TYPES\n");
  std::fprintf(out, "AND INFORMATION COSTS (IN BITS)\n\n");
  start_wrapped_line();
  for (symbol* type : alphabet->children<symbol>()) {
    std::fprintf(out, "%s%s%d%s%1.2f%s", type->name(), ", Fr = ", type->frequency,
                 ", bit_cost = ", type->bit_cost, "\n");
  }
  std::fprintf(out, "\n");
  std::fprintf(out, "%s%1.2f%s",
               "Average of bit_costs for symbol types = ", average_bit_cost(alphabet), "\n\n");
}

// The frequencies must be counted by now. Listing follows computing, so the printed costs already
// include COST_FACTOR.
void set_bit_costs(group* alphabet) {
  compute_bit_costs(alphabet);
  list_bit_costs(alphabet);
  copy_costs_to_patterns(alphabet);
}

void copy_costs_to_patterns(group* alphabet) {
  copy_costs_into(g_objects.New, alphabet);
  copy_costs_into(g_objects.Old, alphabet);
}
