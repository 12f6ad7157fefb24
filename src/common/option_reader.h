// A command line read by getopt_long, one word at a time, with the rules
// the tools keep: an option is named in full (no abbreviation), a short
// option stands alone ("-h", never "-hx"), a word that does not begin with
// '-' (or is "-" alone) is an operand wherever it stands, and after "--"
// every word is an operand. The caller decides what each word means.
#ifndef NOVRIC_COMMON_OPTION_READER_H_
#define NOVRIC_COMMON_OPTION_READER_H_

#include <getopt.h>

#include <string>

// One word of the command line, or an option with its value.
struct command_word {
  enum class kind {
    option,          // a known option, named in full; value is its value, if it takes one
    operand,         // value is the word
    end_of_options,  // "--"
    unknown,         // not a known option as written
    missing_value,   // a known option that takes a value, last on the line
  };
  kind what = kind::operand;
  int id = 0;                   // the option's val (its letter for a short option)
  const char* value = nullptr;  // the option's value or the operand
  const char* word = nullptr;   // the word of argv it was read from
};

class option_reader {
 public:
  // Reads argv[first] to argv[argc - 1] by the options longs (ended by an
  // entry of zeros) and the letters shorts (options without values). With
  // joined_values, "--name=value" gives an option its value as
  // "--name value" does; without, it is unknown. getopt's error messages
  // are off: the caller writes its own.
  option_reader(int argc, char** argv, int first, const option* longs, const char* shorts,
                bool joined_values);

  // Reads the next word into word; false after the last. The reading ends
  // at a word that is unknown or lacks its value: next is not called again.
  bool next(command_word& word);

 private:
  // The val of the option word names in full, or 0 when it names none.
  int named_option(const char* word) const;

  int argc_;
  char** argv_;
  const option* longs_;
  std::string shorts_;  // as getopt_long takes them: "+:" and the letters
  bool joined_values_;
  bool operands_only_ = false;  // after "--"
};

#endif  // NOVRIC_COMMON_OPTION_READER_H_
