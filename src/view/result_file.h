// Reading a result file (format "novric-result/1", written by novric
// --result): how the run ended, the sizes of its best and naive grammars,
// the New patterns it explains, the rows of the alignments it encodes them
// with, and its classes. The file is read as a stream of JSON events, and
// only these facts are kept, so that memory grows with the grammar and
// the number of alignment rows, never with the rest of the file.
#ifndef NOVRIC_VIEW_RESULT_FILE_H_
#define NOVRIC_VIEW_RESULT_FILE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "view/input_file.h"

namespace view {

inline constexpr std::string_view kResultFormat = "novric-result/1";
// A result file larger than this is refused.
inline constexpr std::size_t kMostResultBytes = std::size_t{1} << 30;
// Alignment rows kept, over all alignments; a file with more is refused.
inline constexpr std::size_t kMostResultRows = std::size_t{1} << 24;

// One member of a class: the pattern as the best grammar was formed, its
// cleaned copy, and the names of its contents symbols.
struct class_member {
  long long pattern = 0;          // 0 when not known
  long long cleaned_pattern = 0;  // 0 when not known
  std::vector<std::string> contents;
};

// A class of the best grammar's cleaned copy.
struct learned_class {
  std::string name;         // after the renaming ("%3")
  std::string formed_name;  // before it ("%D", "%38"); empty when not known
  std::string given_name;   // the name the user gave it in Old; empty when none
  std::vector<class_member> members;
};

// The New pattern (numbered from 1) one alignment of the best grammar
// encodes, and the patterns in its rows below row 0.
struct encoding {
  long long new_pattern = 0;
  std::vector<long long> row_patterns;
};

struct result_facts {
  std::string status;  // "complete", "fatal", "write failed", "interrupted", "running"
  std::string message;
  bool has_best = false;  // best_grammar is not null
  long long best_id = 0;
  double best_g = 0, best_e = 0, best_total = 0, naive_total = 0;  // NaN when null
  long long first_explained = 0, last_explained = 0;               // 0 when none
  std::vector<long long> best_patterns;  // the IDs of its patterns as formed
  bool has_cleaned = false;
  bool cleaned_renamed = false;
  long long cleaned_id = 0;
  std::vector<encoding> encodings;
  std::vector<learned_class> classes;
};

// True when the first bytes of a file begin as a JSON object does: the
// first byte that is not white space is '{'.
bool begins_as_json(std::string_view first_bytes);

// Reads a result file; name stands for it in messages. Throws input_error
// when it cannot be read, is larger than kMostResultBytes, is not JSON, or
// is JSON without "format": "novric-result/1".
result_facts read_result_file(const byte_source& file, std::string_view name);

}  // namespace view

#endif  // NOVRIC_VIEW_RESULT_FILE_H_
