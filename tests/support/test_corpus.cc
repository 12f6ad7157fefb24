/*
 * Parses a corpus text into a tree, makes the global objects and takes New and Old from the root's
 * first two children. The pattern accessors then walk those lists from the globals, not from a
 * test_corpus, so they need a loaded corpus that is still alive.
 */
#include "support/test_corpus.h"

#include <gtest/gtest.h>

#include "input/corpus.h"
#include "model/global_objects.h"
#include "model/group.h"
#include "model/sequence.h"
#include "model/symbol.h"
#include "run/run_objects.h"

namespace {

tree_element* child_at(tree_object* list, int index) {
  child_link* link = list->first_link();
  for (int i = 0; i < index && link != nullptr; ++i) link = link->next;
  // ADD_FAILURE records the failure without ending the test, so the caller gets null back.
  if (link == nullptr) ADD_FAILURE() << "no child at " << index;
  return link != nullptr ? link->child : nullptr;
}

}  // namespace

test_corpus::test_corpus(const std::string& text) {
  corpus_parser parser(text);
  root_ = parser.parse_element();
  id_marks_ = parser.id_marks();
  EXPECT_NE(root_, nullptr) << text;
  // EXPECT_NE does not stop the constructor, so a text that gives no root must leave here, before
  // anything global is made.
  if (root_ == nullptr) return;
  auto* root = static_cast<tree_object*>(root_.get());
  create_global_objects();
  g_objects.New = static_cast<group*>(child_at(root, 0));
  g_objects.Old = static_cast<group*>(child_at(root, 1));
}

test_corpus& test_corpus::operator=(test_corpus&& other) noexcept {
  if (this != &other) {
    release();
    root_ = std::move(other.root_);
    id_marks_ = other.id_marks_;
  }
  return *this;
}

test_corpus::~test_corpus() { release(); }

void test_corpus::release() {
  // A root stands for global objects that exist. A default-made or moved-from corpus has none, and
  // must not destroy those of another.
  if (root_ == nullptr) return;
  destroy_global_objects();
  root_.reset();
}

learning_setup test_corpus::setup(const parameter_values& params) const {
  return {params, root_.get(), id_marks_, table_limits()};
}

test_corpus load_test_corpus(const std::string& text) { return test_corpus(text); }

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
