// Test support: a corpus made from a text, as the driver leaves it before
// the learning run.
#ifndef NOVRIC_TESTS_SUPPORT_TEST_CORPUS_H_
#define NOVRIC_TESTS_SUPPORT_TEST_CORPUS_H_

#include <memory>
#include <string>

#include "pass/learning_pass.h"

class sequence;
class symbol;
class tree_element;

// A corpus made from a text (a corpus text such as "[[(a b)] [(a c)]]", no
// KEY section), as the driver leaves it before the learning run: the global
// objects are created and New and Old taken from the root. It owns the
// root; when it goes (or is assigned another), the global objects are
// destroyed first, since they may link the corpus's patterns. Use inside a
// report_capture, which releases everything else.
class test_corpus {
 public:
  test_corpus() = default;
  explicit test_corpus(const std::string& text);
  test_corpus(test_corpus&& other) noexcept = default;
  test_corpus& operator=(test_corpus&& other) noexcept;
  ~test_corpus();

  tree_element* root() const { return root_.get(); }
  bool id_marks() const { return id_marks_; }

  // What the driver hands the learning pass for this corpus, with the given
  // parameters and the fixed limits.
  learning_setup setup(const parameter_values& params = parameter_values()) const;

 private:
  void release();

  std::unique_ptr<tree_element> root_;
  bool id_marks_ = false;
};

// The corpus of text; see test_corpus.
[[nodiscard]] test_corpus load_test_corpus(const std::string& text);

// The pattern at position index of New, and of Old.
sequence* new_pattern(int index);
sequence* old_pattern(int index);

// The symbol at position index of pattern.
symbol* symbol_at(sequence* pattern, int index);

// The pattern's symbols as "name:STATUS" separated by blanks, for example
// "a:ID b:CNT".
std::string statuses_of(sequence* pattern);

#endif  // NOVRIC_TESTS_SUPPORT_TEST_CORPUS_H_
