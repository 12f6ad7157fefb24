/*
 * Turns the alignments and codes that learning created into retired entries, frees the objects
 * behind them, and later sorts and prints those entries. It also frees finished alignments,
 * sparing the best one. While learning, parse_new_patterns() calls both releasing functions after
 * each New pattern; the sorting and listing wait until all patterns are done.
 */
#include "pass/finished_learning.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "base/fatal.h"
#include "base/output_files.h"
#include "base/run_state.h"
#include "grammar/grammar_state.h"
#include "model/class_object.h"
#include "model/group.h"
#include "model/model_state.h"
#include "model/printing.h"
#include "model/sequence.h"
#include "search/search_state.h"

namespace {

// Entries are made while the sequences still exist. The list ends up empty, so a repeated call
// adds no entry twice.
void retire_members(group* list, retired_patterns& retired) {
  for (sequence* s : list->children<sequence>()) retired.add(s);
  list->destroy_children();
}

}  // namespace

void retire_created_patterns() {
  retire_members(g_objects.created_alignments, g_objects.retired_alignments);
  retire_members(g_objects.created_codes, g_objects.retired_codes);
}

void release_finished_alignments() {
  group* finished = g_objects.finished_alignments;
  tree_element* kept = g_search.best_alignment;
  std::unordered_set<const tree_element*> gone;
  for (tree_element* a : finished->children()) {
    if (a != kept) gone.insert(a);
  }
  // With nothing to free, the best_alignments list stays as it is.
  if (gone.empty()) return;
  // The probabilities of the pattern's best alignments have been listed.
  g_grammar.best_alignments.clear();
  for (class_object* c : g_objects.classes->children<class_object>()) {
    group* filed = c->alignments.get();
    for (child_link* link = filed->first_link(); link != nullptr;) {
      tree_element* a = link->child;
      // Step on before extracting: extract_child() releases the link that holds a.
      link = link->next;
      if (gone.count(a) > 0) filed->extract_child(a);
    }
  }
  std::vector<tree_element*> members;
  for (tree_element* a : finished->children()) members.push_back(a);
  // Emptying the list first keeps it from pointing at deleted objects; the kept alignment returns
  // only if it was a member.
  finished->unlink_all_children();
  for (tree_element* a : members) {
    if (a == kept)
      finished->add_child(a);
    else
      delete a;
  }
}

void sort_retired_by_id(retired_patterns& list) {
  constexpr int kNoID = 1000000000;
  std::vector<retired_patterns::entry>& entries = list.entries();
  for (const retired_patterns::entry& e : entries) {
    if (e.ID >= kNoID) fatal_error("No smallest ID found in sort_by_id()");
  }
  // Stable: IDs 7, 3, 7 become 3, 7, 7 with the earlier 7 still ahead.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.ID < b.ID; });
}

void list_retired(const retired_patterns& list, const char* title, pattern_kind kind) {
  FILE* out = report();
  std::fprintf(out, "%s%s", title, "\n\n");
  // Fetched once to serve every entry of the listing.
  const std::vector<const char*> names = interned_names();
  std::string line;
  for (const retired_patterns::entry& e : list.entries()) {
    if (kind != pattern_kind::none && e.kind != kind) continue;
    std::fprintf(out, "%s%d%s", "ID", e.ID, ": ");
    line.clear();
    list.add_line(line, e, names);
    std::fwrite(line.data(), 1, line.size(), out);
    flush_output(out);
  }
}
