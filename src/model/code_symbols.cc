#include "model/code_symbols.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "base/fatal.h"
#include "model/class_object.h"
#include "model/classes.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/model_state.h"
#include "model/sequence.h"
#include "model/symbol.h"

// Used in this file only.

// Advances the CCS counter to the next number that no class name uses (a
// class name is read as a number from its second character on, as atoi
// reads it).
static void make_ccs();

namespace {

constexpr double kCodeSymbolCost = 8.0;
// Room for a DS name and its terminator.
constexpr std::size_t kNameBufferSize = 100;

std::unique_ptr<symbol> make_id_symbol(const char* name, symbol_type type, double cost) {
  auto s = std::make_unique<symbol>(name, 1, NULL_VALUE);
  s->set_type(type, symbol_status::ID);
  s->bit_cost = cost;
  return s;
}

}  // namespace

void make_ccs() {
  do {
    ++g_model.ccs_counter;
  } while (class_number_taken(g_model.ccs_counter));
  if (std::ceil(std::log10(static_cast<double>(g_model.ccs_counter))) > 18)
    fatal_error("String too long in make_ccs");
}

symbol* make_code_symbol() {
  make_ccs();
  char name[24];
  std::snprintf(name, sizeof name, "%c%d", '%', g_model.ccs_counter);
  return make_id_symbol(name, symbol_type::CCS, kCodeSymbolCost).release();
}

symbol* sequence::make_discrimination_symbol() {
  char name[kNameBufferSize];
  if (std::snprintf(name, sizeof name, "%d", ID) >= static_cast<int>(sizeof name))
    fatal_error("name is too long in make_discrimination_symbol()");
  return make_id_symbol(name, symbol_type::DS, kCodeSymbolCost).release();
}

class_object* sequence::add_ID_symbols(class_object* k) {
  if (!is_bracketed()) {
    add_child_at_start(make_bracket_symbol(symbol_type::LB, symbol_status::ID, 1));
    add_child(make_bracket_symbol(symbol_type::RB, symbol_status::ID, 1));
  }

  std::unique_ptr<symbol> code;
  if (k != nullptr) {
    code = std::make_unique<symbol>(k->name.c_str(), 1, NULL_VALUE);
    code->set_type(symbol_type::CCS, symbol_status::ID);
  } else {
    code.reset(make_code_symbol());
    k = new class_object(code->name());
    g_objects.classes->add_child(k);
  }

  symbol* ds = nullptr;
  for (symbol* s : children<symbol>()) {
    if (s->type == symbol_type::DS) {
      ds = s;
      break;
    }
  }
  if (ds == nullptr) {
    symbol* end_of_ids = nullptr;
    for (symbol* s : children<symbol>()) {
      if (s->status != symbol_status::ID) {
        end_of_ids = s;
        break;
      }
    }
    if (end_of_ids == nullptr)
      fatal_error("End of ID symbols not found in \t\t\t\tsequence::add_ID_symbols().");
    ds = make_discrimination_symbol();
    precede(ds, end_of_ids);
  }

  // The code goes in before the DS unless an ID symbol of the same name
  // shows that the pattern already carries it.
  bool carried = false;
  for (symbol* s : children<symbol>()) {
    if (s->type == symbol_type::LB) continue;
    if (s->status == symbol_status::CNT || s->type == symbol_type::DS) break;
    if (s->status == symbol_status::ID && std::string(s->name()) == code->name()) {
      carried = true;
      break;
    }
  }
  if (!carried) precede(code.release(), ds);

  set_cursor(nullptr);
  compute_pattern_costs(this);
  k->patterns->add_child_if_absent(this);
  return k;
}
