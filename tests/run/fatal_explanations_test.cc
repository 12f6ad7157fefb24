// The table of fatal explanations against the code and the README: every
// message the code raises has a row, and the README lists every row.
#include "run/fatal_explanations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "base/table_limits.h"
#include "support/report_capture.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string rather than an error, so callers notice it
// only by what they then fail to find in the text.
std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The calls that take a fatal message, and the argument (from 0) that holds it.
const std::map<std::string, int> kMessageArgument = {
    {"fatal_error", 0}, {"check_capacity", 2}, {"check_row", 1},    {"next_required", 0},
    {"sort_by_cd", 0},  {"open_input", 2},     {"open_or_fail", 2}, {"word_reader words", 1},
};

// Reads the string literal that starts at text[i] ('"'), unescaped; i ends
// past it.
std::string read_literal(const std::string& text, std::size_t& i) {
  std::string value;
  // The first ++i steps over the opening quote. A literal that never closes ends with the text
  // instead of running on.
  for (++i; i < text.size() && text[i] != '"'; ++i) {
    if (text[i] != '\\') {
      value += text[i];
      continue;
    }
    const char c = text[++i];
    value += c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  ++i;
  return value;
}

// The arguments of the call whose "(" is at text[open], as source text.
std::vector<std::string> arguments(const std::string& text, std::size_t open) {
  // The list starts with one empty argument, so a call with nothing between its brackets yields
  // one empty string, not an empty list.
  std::vector<std::string> args(1);
  int depth = 0;
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    // A literal is copied whole, with its quotes and escapes, so that commas and brackets inside
    // it neither split arguments nor change the depth. message_of decodes it later.
    if (c == '"') {
      const std::size_t start = i;
      read_literal(text, i);
      args.back() += text.substr(start, i - start);
      // read_literal leaves i past the closing quote, and the loop adds one more; without this
      // step back the comma or bracket right after a literal would be lost.
      --i;
      continue;
    }
    if (c == '(' || c == '{' || c == '[') ++depth;
    if (c == ')' || c == '}' || c == ']') {
      // A closing bracket at depth 0 is the call's own. For f(a, g(b, c)) the result is "a" and "
      // g(b, c)": the inner comma is at depth 1, and the blank after the outer one is kept.
      if (depth == 0) return args;
      --depth;
    }
    if (c == ',' && depth == 0) {
      args.emplace_back();
      continue;
    }
    args.back() += c;
  }
  return args;
}

// The message an argument gives: its adjacent literals joined, or the
// literal of the named constant of the file; empty for a variable.
std::string message_of(const std::string& arg,
                       const std::map<std::string, std::string>& constants) {
  std::string message;
  // Set once a literal has been read. From then on names are no longer looked up, and a + ends the
  // message: "no row for " + name gives just "no row for ".
  bool literal = false;
  for (std::size_t i = 0; i < arg.size();) {
    if (arg[i] == '"') {
      message += read_literal(arg, i);
      literal = true;
    } else if (!literal && (std::isalpha(static_cast<unsigned char>(arg[i])) || arg[i] == '_')) {
      std::size_t end = i;
      while (end < arg.size() &&
             (std::isalnum(static_cast<unsigned char>(arg[end])) || arg[end] == '_'))
        ++end;
      auto found = constants.find(arg.substr(i, end - i));
      if (found != constants.end()) return found->second;
      // An unknown name is skipped as a whole, so a constant is not matched by the tail of a
      // longer name.
      i = end;
    } else if (literal && arg[i] == '+') {
      break;  // the literal is the front of a message built at run time
    } else {
      ++i;
    }
  }
  return message;
}

// One call found by the scan: its message and the file name to show on failure. The same message
// may occur more than once.
struct raised {
  std::string message;
  std::string where;
};

// Every fatal message written out in the sources of src/ (the viewer and
// the table itself aside).
std::vector<raised> messages_in_sources() {
  std::vector<raised> found;
  const fs::path src = fs::path(NOVRIC_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& path = entry.path();
    if (path.extension() != ".cc" || path.string().find("/src/view/") != std::string::npos ||
        path.filename() == "fatal_explanations.cc")
      continue;
    const std::string text = read_file(path);
    std::map<std::string, std::string> constants;
    // First pass over a file: collect its named constants, since a call may pass kName instead of
    // a literal. The map is built anew per file, so equal names in two files do not mix.
    for (const std::string prefix : {"constexpr char ", "constexpr const char* "}) {
      for (std::size_t at = text.find(prefix); at != std::string::npos;
           at = text.find(prefix, at + 1)) {
        std::size_t name = at + prefix.size();
        std::size_t end = text.find_first_of("[ =", name);
        std::size_t quote = text.find('"', end);
        // A semicolon before the next quote means the declaration holds no string; without this
        // check it would be given the text of some later literal.
        if (quote == std::string::npos || text.find(';', end) < quote) continue;
        constants[text.substr(name, end - name)] = read_literal(text, quote);
      }
    }
    for (const auto& [call, index] : kMessageArgument) {
      for (std::size_t at = text.find(call + "("); at != std::string::npos;
           at = text.find(call + "(", at + 1)) {
        // A letter, digit or underscore before the match means the tail of a longer name. A colon
        // marks a qualified name such as a member's definition, so a call written with a qualifier
        // is passed over too.
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) ||
                       text[at - 1] == '_' || text[at - 1] == ':'))
          continue;  // another name, or the definition
        std::vector<std::string> args = arguments(text, at + call.size());
        if (static_cast<int>(args.size()) <= index) continue;
        std::string message = message_of(args[index], constants);
        // An empty message comes from an argument without fixed text, such as a variable, and
        // there is nothing to look up.
        if (!message.empty()) found.push_back({message, path.filename().string()});
      }
    }
  }
  return found;
}

TEST(FatalExplanations, EveryMessageOfTheCodeHasARow) {
  std::vector<raised> found = messages_in_sources();
  // With nothing found the loop below would pass without checking anything, so a scan that has
  // stopped matching the sources must fail here.
  ASSERT_GT(found.size(), 100u) << "the scan of the sources found too few messages";
  for (const raised& r : found)
    EXPECT_NE(find_fatal_explanation(r.message), nullptr)
        << "no row for \"" << r.message << "\" of " << r.where;
}

TEST(FatalExplanations, EveryFixedTableHasAnExplanation) {
  // The walk takes the enumerators as running from 0 without gaps to rebuilt_columns; one added
  // after it would not be visited.
  for (int t = 0; t <= static_cast<int>(fixed_table::rebuilt_columns); ++t) {
    const char* message = table_limits::message(static_cast<fixed_table>(t));
    const fatal_explanation_row* row = find_fatal_explanation(message);
    ASSERT_NE(row, nullptr) << message;
    ASSERT_NE(row->explanation, nullptr) << message;
    EXPECT_NE(std::string(row->explanation).find("--no-limits"), std::string::npos) << message;
  }
}

TEST(FatalExplanations, RowsAreDistinctAndFoundByTheirOwnText) {
  std::set<std::string> seen;
  for (const fatal_explanation_row& row : fatal_explanation_rows()) {
    EXPECT_TRUE(seen.insert(row.message).second) << "twice: " << row.message;
    // Addresses are compared, not texts: the lookup must return this very row, so a message caught
    // by a different row fails.
    EXPECT_EQ(find_fatal_explanation(row.message), &row) << row.message;
    // A null explanation is allowed, an empty one is not.
    if (row.explanation != nullptr) {
      EXPECT_NE(std::string(row.explanation), "") << row.message;
    }
  }
}

TEST(FatalExplanations, LinesForMessages) {
  struct example {
    const char* message;
    const char* begins;
  };
  const example kExamples[] = {
      {"Array overflow in 'in_syntax'", "the corpus text after END_KEY holds more than 5000"},
      {"Integer value out of range for KEEP_ROWS", "the number after this keyword"},
      {"Corpus text nested more than 5000 brackets deep", "the brackets of the corpus text"},
      {"Child not found in extract_child", kInternalAnomaly},
      {"A message that no row names", kInternalAnomaly},
      {"Symbol not found in make_basic_pattern()", kInternalAnomaly},
  };
  for (const example& e : kExamples)
    EXPECT_EQ(explain_fatal(e.message).rfind(e.begins, 0), 0u) << e.message;
}

TEST(FatalExplanations, TheRaisingPlaceMayGiveItsOwnLine) {
  report_capture report;
  try {
    fatal_error("Class not found in make_basic_pattern().", "the class %N has no members");
    FAIL() << "fatal_error returned";
  } catch (const run_end& end) {
    EXPECT_TRUE(end.is_fatal());
    EXPECT_EQ(end.message(), "Class not found in make_basic_pattern().");
    // The %N comes back as it was passed in, and the report checked below holds the message
    // without the explanation.
    EXPECT_EQ(end.explanation(), "the class %N has no members");
  }
  EXPECT_EQ(report.text(), "Class not found in make_basic_pattern().\n\n");
}

// The message as the README quotes it: on one line, white space runs as one
// blank.
std::string one_line(const std::string& message) {
  std::string line;
  for (char c : message) {
    const bool blank = c == '\n' || c == '\t' || c == ' ';
    // Drops leading blanks and all but the first of a run; with the trimming at the end, "a\n\n
    // b\n" becomes "a b".
    if (blank && (line.empty() || line.back() == ' ')) continue;
    line += blank ? ' ' : c;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

TEST(FatalExplanations, TheReadmeListsEveryRow) {
  const std::string readme = read_file(fs::path(NOVRIC_SOURCE_DIR) / "README.md");
  const std::size_t start = readme.find("## Messages and what they mean");
  ASSERT_NE(start, std::string::npos) << "README.md has no section of messages";
  // A message may be wrapped over two lines of the README.
  std::string section = readme.substr(start, readme.find("\n## ", start + 1) - start);
  // After this a table row wrapped in the README can match a pattern written on one line.
  std::replace(section.begin(), section.end(), '\n', ' ');
  EXPECT_NE(section.find(kInternalAnomaly), std::string::npos) << "the shared line of anomalies";
  for (const fatal_explanation_row& row : fatal_explanation_rows()) {
    const std::string quoted = "`" + one_line(row.message) + "`";
    // A row without its own explanation needs only its quoted message somewhere in the section;
    // the others must appear as a full table line, with the explanation exactly as the table has
    // it.
    if (row.explanation == nullptr) {
      EXPECT_NE(section.find(quoted), std::string::npos) << "README.md lacks " << quoted;
      continue;
    }
    const std::string line = "| " + quoted + " | " + row.explanation + " |";
    EXPECT_NE(section.find(line), std::string::npos) << "README.md lacks the line\n" << line;
  }
}

}  // namespace
