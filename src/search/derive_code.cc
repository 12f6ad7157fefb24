/*
 * Scores an alignment in one pass over its columns, collecting the code in the same pass when
 * asked, so code and EC always rest on the same columns.
 */
#include "search/derive_code.h"

#include <cmath>
#include <memory>

#include "model/sequence.h"
#include "model/symbol.h"

namespace {

// Scores the alignment and, when code is given, appends the ID columns to it.
void score_and_code(sequence* alignment, sequence* code) {
  double nsc = 0.0;
  double ec = 0.0;
  for (symbol* column : alignment->children<symbol>()) {
    const symbol* new_symbol = column->get_row_symbol(0);
    // A hit column without a row-0 symbol adds to neither sum.
    if (column->is_a_hit && new_symbol != nullptr) {
      nsc += new_symbol->bit_cost;
    } else if (!column->is_a_hit && column->status == symbol_status::ID) {
      ec += column->bit_cost;
      if (code != nullptr) code->add_child(column->flat_copy());
    }
  }
  alignment->NSC = nsc;
  alignment->set_cost(ec);
  alignment->CD = nsc - ec;
  // NSC 12 and EC 4 give CD 8, CR 3 and absolute_P 0.0625. Without ID costs EC is 0 and absolute_P
  // is 1.
  alignment->CR = nsc / ec;
  alignment->absolute_P = 1.0 / std::pow(2.0, ec);
}

}  // namespace

void score_by_code(sequence* alignment) { score_and_code(alignment, nullptr); }

sequence* derive_code_and_scores(sequence* alignment) {
  auto code = std::make_unique<sequence>(pattern_kind::code);
  score_and_code(alignment, code.get());
  return code.release();
}
