// The gold files a user writes by hand: the segmentation of each New
// pattern into words, the classes of words, and the brackets of each New
// pattern; read, recognised and checked against the corpus.
#ifndef NOVRIC_EVAL_GOLD_H_
#define NOVRIC_EVAL_GOLD_H_

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "eval/metrics.h"
#include "eval/run_data.h"

namespace eval {

enum class gold_kind { segmentation, classes, brackets };

// "segmentation", "classes" or "brackets".
const char* kind_name(gold_kind kind);

// A gold file's lines, a carriage return before each line feed dropped.
struct gold_file {
  std::string path;
  gold_kind kind = gold_kind::segmentation;
  std::vector<std::string> lines;
};

// Reads the file at path and recognises its kind; throws eval_error when
// it cannot be read.
gold_file read_gold_file(const std::string& path);

// The same for a text in memory, named path.
gold_file gold_of_text(const std::string& path, std::string_view text);

// The characters of UTF-8 text, each as its bytes (a byte that is not part
// of valid UTF-8 is a character of its own).
std::vector<std::string> characters_of(std::string_view text);

// The words of each New pattern, as the ends of its words (positions from
// 0). A line is read by its New pattern: when a blank-separated "|" is in
// it, or some symbol of the pattern is longer than one character, its
// words are separated by " | " and their symbols by blanks ("dh ax | d ao
// g"); else its words by blanks, each word its symbols written together
// ("the dog runs"). Throws eval_error naming the file and line when the
// file has another number of lines than New has patterns (blank lines at
// its end left out), or a line's symbols are not its New pattern's.
// corpus names the corpus file in the messages.
std::vector<std::vector<int>> segmentation_of(const gold_file& gold,
                                              const std::vector<new_pattern>& patterns,
                                              const std::string& corpus);

// The brackets of each New pattern, every pair of "(" and ")" one span. The
// text between the brackets is the pattern's symbols: each character apart
// from blanks when every symbol of the pattern is one character, else each
// blank-separated word ("|" left out). Throws eval_error as above, and for
// brackets that do not pair.
std::vector<std::vector<span>> brackets_of(const gold_file& gold,
                                           const std::vector<new_pattern>& patterns,
                                           const std::string& corpus);

// The gold classes: word<TAB>class[,class...] lines; blank lines are left
// out, blanks around the word and each class are dropped, and so is a
// class's leading "%" (D and %D are one class). A word given on several
// lines has the classes of all of them. Words are looked up by their
// symbols written together: blanks inside a word are dropped ("dh ax" is
// the word of the symbols dh and ax). Throws eval_error naming the file
// and line for a line without a tab, an empty word or an empty class.
struct class_gold {
  std::vector<std::string> names;                            // the classes, in order of first use
  std::unordered_map<std::string, std::vector<long>> words;  // by word: indexes into names
};
class_gold classes_of(const gold_file& gold);

// The key under which class_gold holds the word of these symbols.
std::string word_key(const std::vector<std::string>& symbols);

}  // namespace eval

#endif  // NOVRIC_EVAL_GOLD_H_
