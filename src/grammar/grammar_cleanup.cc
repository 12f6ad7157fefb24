/*
 * Cleans up a grammar in two passes that edit the symbols of its patterns in place and then print
 * it. Removal gathers the declared codes, deletes those that no pattern uses as contents, and
 * recomputes the pattern costs before G and the score, because G is summed from the patterns.
 * Renaming numbers the codes of each type by their place in a sorted alphabet of the grammar's
 * patterns.
 */
#include "grammar/grammar_cleanup.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "grammar/form_grammars.h"
#include "grammar/grammar.h"
#include "grammar/grammar_state.h"
#include "model/alphabet.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"

namespace {

// New names must be shorter than this.
constexpr std::size_t kNameLimit = 9;

// The context code symbols declared after p's opening bracket.
template <typename Visit>
void for_declared_codes(sequence* p, Visit visit) {
  // A pattern that is empty or does not open with LB declares nothing; otherwise the run ends at
  // the first symbol that is not CCS.
  child_link* first = p->first_link();
  if (first == nullptr || child_as<symbol>(first)->type != symbol_type::LB) return;
  for (child_link* link = first->next;
       link != nullptr && child_as<symbol>(link)->type == symbol_type::CCS;) {
    // The next link is taken before the visit, because the visitor may extract and delete the
    // symbol it is given.
    child_link* next = link->next;
    if (!visit(child_as<symbol>(link))) return;
    link = next;
  }
}

bool used_as_contents(grammar* g, const char* name) {
  for (sequence* p : g->patterns->children<sequence>()) {
    for (symbol* x : p->children<symbol>()) {
      if (x->status == symbol_status::CNT && x->type == symbol_type::CCS &&
          std::strcmp(x->name(), name) == 0)
        return true;
    }
  }
  return false;
}

const char* without_percent(const char* name) { return name[0] == '%' ? name + 1 : name; }

// One entry of names_array[]: an alphabet name past its '%', and its number.
struct new_name {
  const char* name;
  int number;
};

void tidy_up_code_symbols(grammar* g, group* alphabet, symbol_type type) {
  std::vector<new_name> names;
  for (symbol* t : alphabet->children<symbol>()) {
    if (t->type != type) continue;
    g_grammar.limits.check(fixed_table::code_names, static_cast<long long>(names.size()) + 1);
    // Numbers begin at 1 and follow byte order, not numeric order: "%12" sorts before "%7", so
    // these two become 1 and 2.
    names.push_back({without_percent(t->name()), static_cast<int>(names.size()) + 1});
  }
  for (sequence* p : g->patterns->children<sequence>()) {
    for (symbol* x : p->children<symbol>()) {
      if (x->type != type) continue;
      const char* old_name = x->name();
      const new_name* entry = nullptr;
      for (const new_name& candidate : names) {
        if (std::strcmp(candidate.name, without_percent(old_name)) == 0) {
          entry = &candidate;
          break;
        }
      }
      if (entry == nullptr)
        fatal_error("Symbol name not found in \t\t\t\t\tgrammar::tidy_up_code_symbols()");
      char renamed[32];
      if (old_name[0] == '%')
        std::snprintf(renamed, sizeof renamed, "%c%d", '%', entry->number);
      else
        std::snprintf(renamed, sizeof renamed, "%d", entry->number);
      // Eight characters still pass: '%' with seven digits, or eight digits alone.
      if (std::strlen(renamed) >= kNameLimit)
        fatal_error("Error in name construction in \t\t\t\t\t\tgrammar::tidy_up_code_symbols()");
      x->set_name(renamed);
    }
  }
}

}  // namespace

void remove_unused_context_code_symbols(grammar* g) {
  group declared;
  for (sequence* p : g->patterns->children<sequence>()) {
    for_declared_codes(p, [&](symbol* code) {
      // A copy is kept because the loop below deletes the patterns' own symbols while it still
      // compares against this name.
      if (declared.find_child_by_name(code) == nullptr) declared.add_child(new symbol(*code));
      return true;
    });
  }
  for (symbol* u : declared.children<symbol>()) {
    const char* name = u->name();
    // One use as contents in any pattern keeps the declarations in all of them.
    if (used_as_contents(g, name)) continue;
    for (sequence* pattern : g->patterns->children<sequence>()) {
      for_declared_codes(pattern, [&](symbol* code) {
        if (std::strcmp(code->name(), name) != 0) return true;
        pattern->extract_child(code);
        delete code;
        return false;
      });
    }
  }
  for (sequence* p : g->patterns->children<sequence>()) compute_pattern_costs(p);
  compute_g(g);
  g->score = g->E + g->G;
  print_grammar(g);
}

void rename_code_symbols(grammar* g) {
  std::unique_ptr<group> alphabet(make_sorted_alphabet(g->patterns.get(), g_grammar.limits));
  // One alphabet serves both calls: this one renames only CCS symbols, so the DS symbols still
  // have their listed names. Numbering restarts at 1 for each type.
  tidy_up_code_symbols(g, alphabet.get(), symbol_type::CCS);
  tidy_up_code_symbols(g, alphabet.get(), symbol_type::DS);
  print_grammar(g);
}
