/*
 * Compares sha256_base64 with known digests of texts from empty to a million bytes, several of
 * them at lengths where the padding changes the number of blocks.
 */
#include "view/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace view {
namespace {

TEST(Sha256, KnownDigests) {
  struct example {
    std::string text;
    std::string base64;
  };
  // Padding takes at least 9 bytes, one marker and 8 for the length: 55 + 9 fills one block of 64,
  // 56 needs a second, and 119 + 9 fills exactly two.
  const example cases[] = {
      {"", "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="},
      {"abc", "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "JI1qYdIGOLjlwCaTDD5gOaM85Flk/yFn9uzt1BnbBsE="},
      {std::string(1000000, 'a'), "zcduXJkU+5KBocfihNc+Z/GAmkiklyAOBG05zMcRLNA="},
      // The padding and length in the last block, or in one more.
      {std::string(55, 'x'), "1eKFaDzU78AtAhpcYgFGlJWJAQBdb3HongmJ+sd+QHI="},
      {std::string(56, 'x'), "BMJiYTcO51QVSdFt7jIMcj4/0UZx5moJmv4KN3wWiI4="},
      {std::string(64, 'x'), "fOEAlx9k5wAej+WlGXPs3+HO1Cvv5+6NX9YhlQa1OTw="},
      {std::string(119, 'x'), "AAtI1O3w+nvuPGI27NJ4W6pdtO64u1Q0GwKeDZ+l+ww="},
  };
  // A failure prints the length, since a text can be a million bytes long.
  for (const example& c : cases) EXPECT_EQ(sha256_base64(c.text), c.base64) << c.text.size();
}

}  // namespace
}  // namespace view
