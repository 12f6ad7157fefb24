/*
 * Groups draw their IDs from one counter in g_model, so the order of construction and cloning
 * fixes the numbers. Printing walks the children through the group's own cursor. Counting adds to
 * the frequencies the alphabet already holds, so fresh totals need types that start at zero.
 */
#include "model/group.h"

#include <climits>
#include <cstdio>

#include "base/fatal.h"
#include "base/run_state.h"
#include "model/alphabet.h"
#include "model/model_state.h"
#include "model/printing.h"
#include "model/symbol.h"

group::group() { ID = g_model.next_group_id++; }

// The children are cloned (and numbered) before the copy takes its own ID.
group::group(group& source) : tree_object(source) { ID = g_model.next_group_id++; }

tree_element* group::clone() { return new group(*this); }

void group::print(print_mode mode) {
  FILE* out = report();
  write_wrapped(out, "[");
  set_cursor(nullptr);
  while (tree_element* child = next_child()) {
    child->print(mode);
    write_wrapped(out, " ");
  }
  write_wrapped(out, "]");
  if ((mode == print_mode::group_frequencies || mode == print_mode::all_frequencies) &&
      frequency != 1)
    write_frequency(out, frequency);
}

void group::print_ID() { std::fprintf(report(), "%s%d", "ID", ID); }

void group::compile_frequencies(group& alphabet) {
  // Built once for all patterns: the loops change frequencies only, so the pointers stay good.
  const std::vector<symbol*> types = first_symbols_by_name(alphabet);
  for (tree_object* pattern : children<tree_object>()) {
    for (symbol* s : pattern->children<symbol>()) {
      const auto n = static_cast<std::size_t>(s->name_number());
      symbol* type = n < types.size() ? types[n] : nullptr;
      if (type == nullptr)
        fatal_error("symbol_type not found in \t\t\t\t\tgroup::compile_frequencies");
      // Summed in long long because int overflow is undefined: 2147483647 plus 1 reaches the test
      // intact.
      long long total = static_cast<long long>(type->frequency) + pattern->frequency;
      if (total > INT_MAX) fatal_error("Frequency overflow in group::compile_frequencies");
      type->frequency = static_cast<int>(total);
    }
  }
}
