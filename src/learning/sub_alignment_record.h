// The record of one matched stretch, which the extraction of an alignment
// keeps.
#ifndef NOVRIC_LEARNING_SUB_ALIGNMENT_RECORD_H_
#define NOVRIC_LEARNING_SUB_ALIGNMENT_RECORD_H_

class symbol;

// One matched stretch of an alignment: where it begins and ends among the
// alignment's columns, and its first and last symbols in the New and the
// Old pattern.
struct sub_alignment_record {
  symbol* first_column = nullptr;
  symbol* last_column = nullptr;  // the last one holding an Old contents symbol
  symbol* new_first = nullptr;
  symbol* new_last = nullptr;
  symbol* old_first = nullptr;
  symbol* old_last = nullptr;
};

#endif  // NOVRIC_LEARNING_SUB_ALIGNMENT_RECORD_H_
