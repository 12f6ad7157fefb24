// The sweep's table of keywords against the parameters reader's own table
// (src/input/parameters.cc), read from its source: the same keywords, each
// with a value of the same kind, so that a keyword added to the program is
// not refused by the sweep, nor checked as the wrong kind.
#include "sweep/keywords.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

// The keywords of the reader's table with the kind of their value, the
// sweep's names for the kinds.
std::map<std::string, sweep::value_kind> reader_keywords() {
  std::ifstream in(std::string(NOVRIC_SOURCE_DIR) + "/src/input/parameters.cc");
  std::stringstream text;
  text << in.rdbuf();
  const std::string source = text.str();
  const std::map<std::string, sweep::value_kind> kinds = {
      {"flag", sweep::value_kind::flag},
      {"abbreviations", sweep::value_kind::abbreviations},
      {"format", sweep::value_kind::format},
      {"orientation", sweep::value_kind::orientation},
      {"integer", sweep::value_kind::integer},
      {"real", sweep::value_kind::real},
      {"minimum_font", sweep::value_kind::real},
      {"maximum_font", sweep::value_kind::real},
      {"figure_id", sweep::value_kind::figure_id},
  };
  std::map<std::string, sweep::value_kind> found;
  const std::regex row(R"re(\{"([A-Z_]+)",\s*value_kind::([a-z_]+))re");
  for (auto m = std::sregex_iterator(source.begin(), source.end(), row);
       m != std::sregex_iterator(); ++m) {
    const std::string kind = (*m)[2];
    if (kind == "comment" || kind == "last_item") continue;
    const auto k = kinds.find(kind);
    EXPECT_NE(k, kinds.end()) << "a kind of value the sweep does not know: " << kind;
    if (k != kinds.end()) found[(*m)[1]] = k->second;
  }
  return found;
}

TEST(SweepKeywords, AreThoseOfTheParametersReader) {
  const std::map<std::string, sweep::value_kind> reader = reader_keywords();
  ASSERT_GT(reader.size(), 25u) << "the scan of the reader's table found too few keywords";
  for (const auto& [name, kind] : reader) {
    const sweep::keyword_info* kw = sweep::find_keyword(name);
    ASSERT_NE(kw, nullptr) << name << " is missing from the sweep's keywords";
    EXPECT_EQ(kw->kind, kind) << name;
  }
  EXPECT_EQ(sweep::find_keyword("LAST_ITEM"), nullptr);
  EXPECT_EQ(sweep::find_keyword("/*"), nullptr);
}

}  // namespace
