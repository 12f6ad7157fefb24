// Test support: a corpus made from a text, as the driver leaves it before
// the learning run.
#ifndef NOVRIC_TESTS_SUPPORT_TEST_CORPUS_H_
#define NOVRIC_TESTS_SUPPORT_TEST_CORPUS_H_

#include <string>

#include "pass/learning_pass.h"

class sequence;
class symbol;

// Parses text (a corpus text such as "[[(a b)] [(a c)]]", no KEY section)
// into g_input.corpus, creates the global objects and takes New and Old from
// the root. Use inside a report_capture, which releases everything.
void load_test_corpus(const std::string& text);

// What the driver hands the learning pass for the loaded test corpus, with
// the given parameters and the fixed limits.
learning_setup test_learning_setup(const parameter_values& params = parameter_values());

// The pattern at position index of New, and of Old.
sequence* new_pattern(int index);
sequence* old_pattern(int index);

// The symbol at position index of pattern.
symbol* symbol_at(sequence* pattern, int index);

// The pattern's symbols as "name:STATUS" separated by blanks, for example
// "a:ID b:CNT".
std::string statuses_of(sequence* pattern);

#endif  // NOVRIC_TESTS_SUPPORT_TEST_CORPUS_H_
