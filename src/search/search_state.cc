#include "search/search_state.h"

#include "model/group.h"

search_state g_search;

void reset_search_state() {
  delete g_search.alphabet;
  delete g_search.current_alphabet;
  g_search = search_state();
}
