/*
 * Checks that any bytes come out of escaped() as text that can stand in an HTML page, and that the
 * link and element builders escape the text they are given. Fixed cases pin the exact output for
 * each kind of bad input, while a long pseudo-random string is judged only by the rules in
 * fit_for_page.
 */
#include "view/html.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace view {
namespace {

const std::string R(kReplacement);

TEST(Html, EscapesMarkupAndReplacesWhatIsNotText) {
  struct example {
    std::string in;
    std::string out;
  };
  const example cases[] = {
      {"(< %S 0 a >)", "(&lt; %S 0 a &gt;)"},
      {"a&b\"c'd", "a&amp;b&quot;c&#39;d"},
      {"tab\tand\nline", "tab\tand\nline"},
      {std::string("nul\0end", 7), "nul" + R + "end"},
      {"cr\r\n", "cr" + R + "\n"},
      {"\x01\x1f\x7f", R + R + R},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"\xC2\x85", R},                      // C1 control
      {"\xEF\xBF\xBE", R},                  // noncharacter U+FFFE
      {"\xE2\x82", R},                      // cut short at the end: one replacement
      {"\xE2\x82x", R + "x"},               // cut short before ASCII
      {"\xC0\xAF", R + R},                  // overlong
      {"\xED\xA0\x80", R + R + R},          // surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
      {"\xFF\xFE", R + R},
      {"\x80", R},
  };
  for (const example& c : cases) EXPECT_EQ(escaped(c.in), c.out) << c.in;
}

// A result is fit for a page: valid UTF-8, no control character but tab
// and newline, and no markup character outside a character reference.
bool fit_for_page(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) return false;
      if (c == '<' || c == '>' || c == '"' || c == '\'') return false;
      if (c == '&') {
        // An ampersand passes only if a semicolon follows within 6 bytes; the reference for a
        // double quote, for example, has it 5 bytes on.
        const std::size_t semicolon = text.find(';', i);
        if (semicolon == std::string::npos || semicolon - i > 6) return false;
      }
      ++i;
      continue;
    }
    // Bytes 80 to C1 cannot begin a character: they are continuation bytes or leads of overlong
    // forms, so they give length 0.
    const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (int k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

TEST(Html, RandomBytesComeOutFitForAPage) {
  std::uint32_t state = 12345;
  std::string bytes;
  for (int i = 0; i < 200000; ++i) {
    // The fixed seed makes every run test the same bytes. The top byte is taken because the low
    // bits of such a generator repeat after short periods.
    state = state * 1664525u + 1013904223u;
    bytes += static_cast<char>(state >> 24);
  }
  const std::string out = escaped(bytes);
  EXPECT_TRUE(fit_for_page(out));
  // fit_for_page accepts an empty string, so the size is checked as well.
  EXPECT_GE(out.size(), bytes.size());
}

TEST(Html, LinksAndElementsEscapeTheirText) {
  std::string out;
  append_link(out, "p1-best", "ID<9>");
  append_element(out, "td", "num", "1 & 2");
  // An empty class name leaves out the class attribute altogether.
  append_element(out, "dt", "", "'x'");
  EXPECT_EQ(out,
            "<a href=\"#p1-best\">ID&lt;9&gt;</a><td class=\"num\">1 &amp; 2</td>"
            "<dt>&#39;x&#39;</dt>");
}

}  // namespace
}  // namespace view
