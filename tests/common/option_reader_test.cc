// The command line as option_reader gives it: options named in full only,
// operands in their places, "--", missing values.
#include "common/option_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The ids show up in the expected texts: kHelp is 'h', 104 in ASCII, hence "o104", and kOut
// follows kBrief as 2.
enum : int { kHelp = 'h', kBrief = 1, kOut };
// The row of nulls marks the end of the table, as getopt_long has it.
const option kOptions[] = {{"help", no_argument, nullptr, kHelp},
                           {"brief", no_argument, nullptr, kBrief},
                           {"out", required_argument, nullptr, kOut},
                           {nullptr, 0, nullptr, 0}};

// The words read from the command line "prog" + words, from its first word
// on, each as "o<id>=<value>", "a:<operand>", "--", "?<word>" or "!<word>"
// (a missing value); the reading stops after "?" and "!".
std::string read(const std::vector<std::string>& words, bool joined_values, int first = 1) {
  // All words are stored before any pointer to them is taken, because a vector that grows later
  // could move the strings and leave argv dangling.
  std::vector<std::string> storage = {"prog"};
  storage.insert(storage.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& w : storage) argv.push_back(w.data());
  // The closing null is there as in main's argv, but is not counted in the size passed on.
  argv.push_back(nullptr);
  option_reader reader(static_cast<int>(storage.size()), argv.data(), first, kOptions, "h",
                       joined_values);
  std::string out;
  command_word w;
  while (reader.next(w)) {
    if (!out.empty()) out += ' ';
    switch (w.what) {
      case command_word::kind::option:
        // An option without a value has a null one, which must not be added to a string; it reads
        // as "o1=".
        out += "o" + std::to_string(w.id) + "=" + (w.value != nullptr ? w.value : "");
        break;
      case command_word::kind::operand:
        out += std::string("a:") + w.value;
        break;
      case command_word::kind::end_of_options:
        out += "--";
        break;
      case command_word::kind::unknown:
        return out + "?" + w.word;
      case command_word::kind::missing_value:
        return out + "!" + w.word;
    }
  }
  return out;
}

// The cases pin down that "--out" takes even "-x" as its value, that shortened names are unknown,
// and that after the first "--" everything is an operand, a second "--" included.
TEST(OptionReader, ReadsTheWordsInTheirPlaces) {
  const struct {
    std::vector<std::string> words;
    bool joined_values;
    const char* read;
  } cases[] = {
      {{"a", "--brief", "b", "--out", "-x", "c"}, false, "a:a o1= a:b o2=-x a:c"},
      {{"-", "", "-h"}, false, "a:- a: o104="},
      {{"--out=d"}, true, "o2=d"},
      {{"--out=d"}, false, "?--out=d"},
      {{"--brief=1"}, true, "?--brief=1"},
      {{"--bri"}, false, "?--bri"},
      {{"--o", "d"}, true, "?--o"},
      {{"-hx"}, false, "?-hx"},
      {{"-x"}, false, "?-x"},
      {{"a", "--out"}, false, "a:a !--out"},
      {{"--ou"}, false, "?--ou"},
      {{"a", "--", "--brief", "--", "-x"}, false, "a:a -- a:--brief a:-- a:-x"},
      {{"--=x"}, true, "?--=x"},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.words, c.joined_values), c.read);
}

// Starting at 2 skips "run". The repeated call shows that a new reader begins afresh, and the last
// pair that a rejected "-hx" leaves nothing behind for the next reading.
TEST(OptionReader, StartsAtTheFirstWordGivenAndCanReadTwice) {
  EXPECT_EQ(read({"run", "--brief", "a"}, false, 2), "o1= a:a");
  EXPECT_EQ(read({"run", "--brief", "a"}, false, 2), "o1= a:a");
  EXPECT_EQ(read({"-hx"}, false), "?-hx");
  EXPECT_EQ(read({"-h", "b"}, false), "o104= a:b");
}

}  // namespace
