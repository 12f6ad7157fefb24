// Tests of the text buffer: its bytes are those fprintf writes with "%s" and
// "%d", handed on in order.
#include "base/text_buffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

// The text written to a temporary stream by write.
template <typename Write>
std::string written(Write write) {
  FILE* f = std::tmpfile();
  write(f);
  std::fflush(f);
  std::rewind(f);
  std::string text;
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) text += static_cast<char>(c);
  std::fclose(f);
  return text;
}

TEST(TextBuffer, WritesIntegersAsPercentD) {
  for (int value : {0, 1, -1, 9, 10, -10, 12345, INT_MAX, INT_MIN, INT_MIN + 1}) {
    const std::string expected = written([&](FILE* f) { std::fprintf(f, "%s%d", "ID", value); });
    const std::string got = written([&](FILE* f) {
      text_buffer out(f);
      out.add("ID").add(value);
    });
    EXPECT_EQ(got, expected) << value;
  }
}

TEST(TextBuffer, KeepsTheOrderWithOtherWritesAcrossFlushes) {
  const std::string got = written([](FILE* f) {
    {
      text_buffer out(f);
      out.add("a");
      out.flush();
      std::fprintf(f, "b");
      out.add("c");
    }
    std::fprintf(f, "d");
  });
  EXPECT_EQ(got, "abcd");
  // More than one buffer's worth arrives whole.
  const std::string many = written([](FILE* f) {
    text_buffer out(f);
    for (int i = 0; i < 30000; ++i) out.add(i).add(", ");
  });
  std::string expected;
  for (int i = 0; i < 30000; ++i) expected += std::to_string(i) + ", ";
  EXPECT_EQ(many, expected);
  // So does one text longer than the buffer, between shorter ones.
  const std::string longest(100000, 'x');
  const std::string around = written([&](FILE* f) {
    text_buffer out(f);
    out.add("<").add(longest.c_str()).add(">");
  });
  EXPECT_EQ(around, "<" + longest + ">");
}

}  // namespace
