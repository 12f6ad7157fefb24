#include "learning/contents_match.h"

#include <cstdio>
#include <cstring>

#include "base/run_state.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"

namespace {

// The first contents symbol at or after link, or null; link moves onto it.
symbol* next_contents(child_link*& link) {
  while (link != nullptr && static_cast<symbol*>(link->child)->status != symbol_status::CNT)
    link = link->next;
  return link != nullptr ? static_cast<symbol*>(link->child) : nullptr;
}

}  // namespace

bool same_contents(sequence* p, sequence* q) {
  child_link* a = p->first_link();
  child_link* b = q->first_link();
  for (;;) {
    symbol* x = next_contents(a);
    symbol* y = next_contents(b);
    if (x == nullptr || y == nullptr) return x == y;
    if (!x->same_name_as(*y)) return false;
    a = a->next;
    b = b->next;
  }
}

sequence* find_contents_match(sequence* p) {
  for (child_link* link = g_objects.Old->first_link(); link != nullptr; link = link->next) {
    auto* q = static_cast<sequence*>(link->child);
    if (!same_contents(p, q)) continue;
    FILE* out = g_run.report_file;
    std::fprintf(out, "Contents-symbol match found between ");
    p->print(print_mode::no_frequencies);
    std::fprintf(out, "%s%d%s", " and ID", q->ID, ": ");
    q->print(print_mode::no_frequencies);
    std::fprintf(out, "\n\n");
    return q;
  }
  return nullptr;
}
