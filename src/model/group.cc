#include "model/group.h"

#include <cstdio>

#include "model/model_state.h"
#include "model/printing.h"
#include "run/run_state.h"

group::group() { ID = g_model.next_group_id++; }

// The children are cloned (and numbered) before the copy takes its own ID.
group::group(group& source) : tree_object(source) { ID = g_model.next_group_id++; }

tree_element* group::clone() { return new group(*this); }

void group::print(int mode) {
  FILE* out = g_run.report_file;
  write_wrapped(out, "[", true);
  set_cursor(nullptr);
  while (tree_element* child = next_child()) {
    child->print(mode);
    write_wrapped(out, " ", true);
  }
  write_wrapped(out, "]", true);
  if ((mode == 2 || mode == 3) && frequency != 1) write_frequency(out, frequency);
}

void group::print_ID() { std::fprintf(g_run.report_file, "%s%d", "ID", ID); }
