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

symbol* symbol_of(child_link* link) { return static_cast<symbol*>(link->child); }
sequence* sequence_of(child_link* link) { return static_cast<sequence*>(link->child); }

// The context code symbols declared after p's opening bracket.
template <typename Visit>
void for_declared_codes(sequence* p, Visit visit) {
  child_link* first = p->first_link();
  if (first == nullptr || symbol_of(first)->type != symbol_type::LB) return;
  for (child_link* link = first->next;
       link != nullptr && symbol_of(link)->type == symbol_type::CCS;) {
    child_link* next = link->next;
    if (!visit(symbol_of(link))) return;
    link = next;
  }
}

bool used_as_contents(grammar* g, const char* name) {
  for (child_link* p = g->patterns->first_link(); p != nullptr; p = p->next) {
    for (child_link* s = sequence_of(p)->first_link(); s != nullptr; s = s->next) {
      symbol* x = symbol_of(s);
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
  for (child_link* t = alphabet->first_link(); t != nullptr; t = t->next) {
    if (symbol_of(t)->type != type) continue;
    g_grammar.limits.check(fixed_table::code_names, static_cast<long long>(names.size()) + 1);
    names.push_back({without_percent(symbol_of(t)->name()), static_cast<int>(names.size()) + 1});
  }
  for (child_link* p = g->patterns->first_link(); p != nullptr; p = p->next) {
    for (child_link* s = sequence_of(p)->first_link(); s != nullptr; s = s->next) {
      symbol* x = symbol_of(s);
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
      if (std::strlen(renamed) >= kNameLimit)
        fatal_error("Error in name construction in \t\t\t\t\t\tgrammar::tidy_up_code_symbols()");
      x->set_name(renamed);
    }
  }
}

}  // namespace

void remove_unused_context_code_symbols(grammar* g) {
  group declared;
  for (child_link* p = g->patterns->first_link(); p != nullptr; p = p->next) {
    for_declared_codes(sequence_of(p), [&](symbol* code) {
      if (declared.find_child_by_name(code) == nullptr) declared.add_child(new symbol(*code));
      return true;
    });
  }
  for (child_link* u = declared.first_link(); u != nullptr; u = u->next) {
    const char* name = symbol_of(u)->name();
    if (used_as_contents(g, name)) continue;
    for (child_link* p = g->patterns->first_link(); p != nullptr; p = p->next) {
      sequence* pattern = sequence_of(p);
      for_declared_codes(pattern, [&](symbol* code) {
        if (std::strcmp(code->name(), name) != 0) return true;
        pattern->extract_child(code);
        delete code;
        return false;
      });
    }
  }
  for (child_link* p = g->patterns->first_link(); p != nullptr; p = p->next)
    compute_pattern_costs(sequence_of(p));
  compute_g(g);
  g->score = g->E + g->G;
  print_grammar(g);
}

void rename_code_symbols(grammar* g) {
  std::unique_ptr<group> alphabet(make_sorted_alphabet(g->patterns.get(), g_grammar.limits));
  tidy_up_code_symbols(g, alphabet.get(), symbol_type::CCS);
  tidy_up_code_symbols(g, alphabet.get(), symbol_type::DS);
  print_grammar(g);
}
