#include "common/option_reader.h"

#include <cstring>

option_reader::option_reader(int argc, char** argv, int first, const option* longs,
                             const char* shorts, bool joined_values)
    : argc_(argc - first + 1),
      argv_(argv + first - 1),
      longs_(longs),
      // "+": stop at each operand instead of moving the operands to the end,
      // so that each is read in its place; ":": a missing value is told
      // from an unknown option.
      shorts_(std::string("+:") + shorts),
      joined_values_(joined_values) {
  // getopt_long starts at argv_[1], which is argv[first]; optind 0 resets
  // it for a command line of its own.
  optind = 0;
  opterr = 0;
}

int option_reader::named_option(const char* word) const {
  if (word[0] != '-') return 0;
  if (word[1] != '-') {
    const char letter = word[1];
    return letter != '\0' && letter != ':' && word[2] == '\0' &&
                   std::strchr(shorts_.c_str() + 2, letter) != nullptr
               ? letter
               : 0;
  }
  const char* name = word + 2;
  const char* equals = std::strchr(name, '=');
  const std::size_t length = equals != nullptr ? equals - name : std::strlen(name);
  for (const option* o = longs_; o->name != nullptr; ++o) {
    if (std::strlen(o->name) != length || std::strncmp(o->name, name, length) != 0) continue;
    if (equals != nullptr && (!joined_values_ || o->has_arg == no_argument)) return 0;
    return o->val;
  }
  return 0;
}

bool option_reader::next(command_word& word) {
  // The word that getopt_long reads next: it stops at each operand, and a
  // word is read whole before the caller sees it (an option that is not
  // named in full ends the reading).
  // optind is 0 until the first call, which resets getopt_long and reads
  // from argv_[1].
  const int at = optind == 0 ? 1 : optind;
  if (at >= argc_) return false;
  word = command_word();
  word.word = argv_[at];
  if (operands_only_) {
    word.value = argv_[at];
    optind = at + 1;
    return true;
  }
  const int c = getopt_long(argc_, argv_, shorts_.c_str(), longs_, nullptr);
  if (c == -1) {
    if (optind > at) {  // "--"
      operands_only_ = true;
      word.what = command_word::kind::end_of_options;
      return true;
    }
    word.value = argv_[at];
    optind = at + 1;
    return true;
  }
  const int named = c == '?' ? 0 : named_option(argv_[at]);
  if (named == 0) {
    word.what = command_word::kind::unknown;
    return true;
  }
  word.id = named;
  word.what = c == ':' ? command_word::kind::missing_value : command_word::kind::option;
  word.value = c == ':' ? nullptr : optarg;
  return true;
}
