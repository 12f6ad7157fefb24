/*
 * Builds the global objects from a corpus text and finds patterns and symbols by position.
 * load_test_corpus has to come first, because the pattern lookups go through g_objects.New and
 * g_objects.Old, which it sets.
 */
#include "support/test_corpus.h"

#include <gtest/gtest.h>

#include "input/corpus.h"
#include "input/input_state.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "run/run_objects.h"

namespace {

// An index past the end records a test failure but does not stop the test: the caller gets null
// and must not dereference it.
tree_element* child_at(tree_object* list, int index) {
  child_link* link = list->first_link();
  for (int i = 0; i < index && link != nullptr; ++i) link = link->next;
  if (link == nullptr) ADD_FAILURE() << "no child at " << index;
  return link != nullptr ? link->child : nullptr;
}

}  // namespace

void load_test_corpus(const std::string& text) {
  corpus_parser parser(text);
  // release() gives up the parser's ownership, so the tree outlives the local parser.
  g_input.corpus = parser.parse_element().release();
  // A failed ASSERT returns from this function only; the calling test goes on.
  ASSERT_NE(g_input.corpus, nullptr) << text;
  auto* root = static_cast<tree_object*>(g_input.corpus);
  create_global_objects();
  g_objects.New = static_cast<group*>(child_at(root, 0));
  g_objects.Old = static_cast<group*>(child_at(root, 1));
}

learning_setup test_learning_setup(const parameter_values& params) {
  return {params, g_input.corpus, g_input.id_marks_in_corpus, table_limits()};
}

sequence* new_pattern(int index) { return static_cast<sequence*>(child_at(g_objects.New, index)); }

sequence* old_pattern(int index) { return static_cast<sequence*>(child_at(g_objects.Old, index)); }

symbol* symbol_at(sequence* pattern, int index) {
  return static_cast<symbol*>(child_at(pattern, index));
}

std::string statuses_of(sequence* pattern) {
  std::string text;
  for (child_link* link = pattern->first_link(); link != nullptr; link = link->next) {
    auto* s = static_cast<symbol*>(link->child);
    if (!text.empty()) text += ' ';
    text += s->name();
    text += ':';
    text += status_name(s->status);
  }
  return text;
}
