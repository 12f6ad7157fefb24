// What novric-eval reads of a result file (format novric-result/1): the
// corpus's New patterns, and for the New patterns the best grammar
// explains the segments and constituents of the alignment that encodes
// each, and the words its learned basic patterns hold with their classes.
#ifndef NOVRIC_EVAL_RUN_DATA_H_
#define NOVRIC_EVAL_RUN_DATA_H_

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "eval/metrics.h"

namespace eval {

// A file that cannot be read or does not fit: what() is the whole message,
// naming the file (and the line, for a gold file).
class eval_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct new_pattern {
  int number = 0;                    // from 1, in the order of New
  long line = 0;                     // its line in the corpus file; 0 when unknown
  std::vector<std::string> symbols;  // the names of its symbols
};

// A New pattern the best grammar explains, as the grammar cuts it.
struct explained_pattern {
  int number = 0;                  // the New pattern's number
  std::vector<int> ends;           // the end of each segment: the predicted words
  std::vector<span> constituents;  // every constituent's span, nested ones included
};

// A word a learned basic pattern of the best grammar holds (a pattern
// learning made of symbols only, no reference to a class), with the class
// it is counted in.
struct learned_word {
  std::vector<std::string> symbols;  // the pattern's contents
  std::string class_name;            // its first class, as renamed ("%2")
  int pattern = 0;                   // the pattern's ID as formed
};

struct run_data {
  std::string path;    // the result file as named
  std::string status;  // how the run ended ("complete", "interrupted", ...)
  std::string corpus;  // the corpus file as the run named it
  std::vector<new_pattern> new_patterns;
  std::vector<explained_pattern> explained;  // in the order of New
  std::vector<learned_word> words;           // in the order of the classes
};

// Reads the result file text (named path in messages). The predicted words
// of an explained New pattern are its alignment's segments (the maximal
// runs of New symbols one Old pattern matches), its predicted brackets the
// spans of its constituents, nested ones included. The words come from the
// classes of the best grammar: each member that learning made (its
// pattern has a kind: basic, from a stretch that did not match, or
// abstract, from one that did) and that holds no reference to a class (no
// "<", ">" or "%" name among its contents) holds its contents as a word,
// counted in the first class (in the order of the classes) that has it; a
// word two patterns hold is counted once, in the first. Members from the
// corpus (a lexicon's words) are given, not learned, and are left out. Throws eval_error when the
// text is no result file of this format, or has no best grammar.
run_data read_run_data(std::string_view text, const std::string& path);

// Reads the whole file at path (a regular file, FIFO or device, not a
// folder), then its data; throws eval_error when it cannot be read.
run_data read_run_file(const std::string& path);

}  // namespace eval

#endif  // NOVRIC_EVAL_RUN_DATA_H_
