#include "search/search_state.h"

#include "model/group.h"
#include "model/sequence.h"

search_state g_search;

void reset_search_state() {
  if (g_search.leaf_alignments_owned) {
    for (sequence* a : g_search.leaf_alignment) delete a;
  }
  delete g_search.alphabet;
  delete g_search.current_alphabet;
  g_search = search_state();
}
