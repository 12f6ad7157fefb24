#include "search/symbol_types.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "base/fatal.h"
#include "base/run_state.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"

namespace {

bool begins_with(const symbol* s, char c) { return s->name()[0] == c; }

// True when q shares pattern's symbols up to and including s.
bool shares_prefix(sequence* pattern, symbol* s, sequence* q) {
  child_link* q_link = q->first_link();
  for (symbol* x : pattern->children<symbol>()) {
    // A pattern that runs out first still shares the prefix: with pattern A B C and s at C, a q of
    // A B returns true. An empty q therefore shares every prefix.
    if (q_link == nullptr) return true;
    if (!x->same_name_as(*child_as<symbol>(q_link))) return false;
    // Compared by address, so an earlier symbol with the same name as s does not end the walk too
    // soon.
    if (x == s) return true;
    q_link = q_link->next;
  }
  return false;
}

// The first pattern of list other than pattern that shares its prefix up to
// s, or null.
sequence* first_clash_in(group* list, sequence* pattern, symbol* s) {
  for (sequence* q : list->children<sequence>()) {
    // Only pattern itself is skipped, by address; a separate pattern with the same symbols is a
    // clash.
    if (q != pattern && shares_prefix(pattern, s, q)) return q;
  }
  return nullptr;
}

// Gives pattern's symbols after the unique prefix ending at prefix_end their
// status: a closing '#' or '>' symbol is ID, every other one CNT.
void mark_after_prefix(child_link* prefix_end) {
  for (child_link* link : link_range(prefix_end->next)) {
    symbol* s = child_as<symbol>(link);
    // Only the last link can be closing. If "< N" is the unique prefix of "< N 0 x >", then 0 and
    // x become CNT and the final ">" ID; a '#' name in the middle would be CNT too.
    bool closing = link->next == nullptr && (begins_with(s, '#') || begins_with(s, '>'));
    s->status = closing ? symbol_status::ID : symbol_status::CNT;
  }
}

void mark_id_symbols_of(sequence* pattern) {
  sequence* clash = nullptr;
  child_link* prefix_end = unique_prefix_end(pattern, clash);
  for (child_link* link : pattern->links()) {
    child_as<symbol>(link)->status = symbol_status::ID;
    if (link == prefix_end) {
      mark_after_prefix(link);
      return;
    }
  }
  if (clash == nullptr) fatal_error("Empty pattern found in old_patterns");
  FILE* out = report();
  std::fprintf(out, "FIRST PATTERN: ");
  pattern->print_ID();
  std::fprintf(out, "\nSECOND PATTERN: ");
  clash->print_ID();
  std::fprintf(out, "\n\n");
  fatal_error("Non-unique pattern found in old_patterns");
}

// The names of the code symbols, each with the type it gives: a copy of
// the first symbol of each name in its group, and the type by name number
// (none for the names of neither group).
struct code_names {
  group* ccs = nullptr;
  group* ds = nullptr;
  std::vector<symbol_type> type_by_name;

  symbol_type type_of(const symbol* s) const {
    const auto n = static_cast<std::size_t>(s->name_number());
    return n < type_by_name.size() ? type_by_name[n] : symbol_type::none;
  }
};

// Adds a copy of s to names unless either group already holds its name.
void collect_name(symbol* s, code_names& names) {
  if (names.type_of(s) != symbol_type::none) return;
  const bool ccs = begins_with(s, '%');
  (ccs ? names.ccs : names.ds)->add_child(s->flat_copy());
  const auto n = static_cast<std::size_t>(s->name_number());
  if (n >= names.type_by_name.size()) names.type_by_name.resize(n + 1, symbol_type::none);
  names.type_by_name[n] = ccs ? symbol_type::CCS : symbol_type::DS;
}

// Collects the names of the group's code symbols: ID symbols and symbols
// named with '%' or '#', brackets excepted.
void collect_code_names(group* patterns, code_names& names) {
  for (sequence* p : patterns->children<sequence>()) {
    for (symbol* s : p->children<symbol>()) {
      bool code = s->status == symbol_status::ID || begins_with(s, '%') || begins_with(s, '#');
      if (code && !begins_with(s, '<') && !begins_with(s, '>')) collect_name(s, names);
    }
  }
}

void set_types(group* patterns, const code_names& names) {
  for (sequence* p : patterns->children<sequence>()) {
    for (symbol* s : p->children<symbol>()) {
      if (begins_with(s, '<')) {
        s->type = symbol_type::LB;
      } else if (begins_with(s, '>')) {
        s->type = symbol_type::RB;
      } else {
        const symbol_type code = names.type_of(s);
        s->type = code != symbol_type::none ? code : symbol_type::DATA;
      }
    }
  }
}

void mark_brackets_in(group* patterns) {
  for (sequence* pattern : patterns->children<sequence>()) {
    // An empty pattern has no first or last symbol to read.
    if (pattern->first_link() == nullptr) continue;
    symbol* first = child_as<symbol>(pattern->first_link());
    symbol* last = child_as<symbol>(pattern->find_previous_link(nullptr));
    if (begins_with(first, '<')) first->status = symbol_status::ID;
    if (begins_with(last, '>')) last->status = symbol_status::ID;
  }
}

}  // namespace

void mark_bracket_id_symbols() {
  mark_brackets_in(g_objects.New);
  mark_brackets_in(g_objects.Old);
}

void mark_id_symbols() {
  for (sequence* p : g_objects.Old->children<sequence>()) mark_id_symbols_of(p);
}

child_link* unique_prefix_end(sequence* pattern, sequence*& clash) {
  clash = nullptr;
  for (child_link* link : pattern->links()) {
    if (prefix_is_unique(pattern, child_as<symbol>(link), clash)) return link;
  }
  return nullptr;
}

bool prefix_is_unique(sequence* pattern, symbol* s, sequence*& clash) {
  // Old is searched only when New holds no clash, and clash is overwritten on each call.
  clash = first_clash_in(g_objects.New, pattern, s);
  if (clash == nullptr) clash = first_clash_in(g_objects.Old, pattern, s);
  return clash == nullptr;
}

void assign_symbol_types() {
  auto ccs_names = std::make_unique<group>();
  auto ds_names = std::make_unique<group>();
  code_names names{ccs_names.get(), ds_names.get(), {}};
  collect_code_names(g_objects.Old, names);
  collect_code_names(g_objects.New, names);
  set_types(g_objects.New, names);
  set_types(g_objects.Old, names);
}
