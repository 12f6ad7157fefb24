#include "learning/contents_match.h"

#include <cstdio>
#include <cstring>

#include "base/run_state.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "search/search_state.h"

namespace {

// The first contents symbol at or after link, or null; link moves onto it.
symbol* next_contents(child_link*& link) {
  while (link != nullptr && static_cast<symbol*>(link->child)->status != symbol_status::CNT)
    link = link->next;
  return link != nullptr ? static_cast<symbol*>(link->child) : nullptr;
}

// A hash of the names of p's contents symbols, in order.
unsigned long long digest_of(sequence* p) {
  unsigned long long hash = 14695981039346656037ull;
  for (const symbol* s : p->children<symbol>()) {
    if (s->status != symbol_status::CNT) continue;
    hash = (hash ^ static_cast<unsigned>(s->name_number())) * 1099511628211ull;
  }
  return hash;
}

// The digest of a stored pattern, taken again when its list has changed
// or the symbols' statuses may have been set anew since it was taken.
unsigned long long stored_digest(sequence* q) {
  const int stamp = g_search.types_stamp;
  if (q->digest_stamp != stamp || q->digest_version != q->list_version()) {
    q->contents_digest = digest_of(q);
    q->digest_version = q->list_version();
    q->digest_stamp = stamp;
  }
  return q->contents_digest;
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
  // Patterns of other digests cannot have the same contents.
  const unsigned long long digest = digest_of(p);
  for (sequence* q : g_objects.Old->children<sequence>()) {
    if (stored_digest(q) != digest || !same_contents(p, q)) continue;
    FILE* out = report();
    std::fprintf(out, "Contents-symbol match found between ");
    p->print(print_mode::no_frequencies);
    std::fprintf(out, "%s%d%s", " and ID", q->ID, ": ");
    q->print(print_mode::no_frequencies);
    std::fprintf(out, "\n\n");
    return q;
  }
  return nullptr;
}
