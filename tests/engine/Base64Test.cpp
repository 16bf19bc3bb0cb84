/*
 * Checks that base64Decode takes padded, unpadded and spaced text, and refuses damaged text and
 * the URL-safe characters.
 */
#include <gtest/gtest.h>

#include "eng/base/Base64.h"

TEST(Base64, DecodesPaddedUnpaddedAndSpacedText) {
  const std::pair<const char*, std::string> cases[] = {
      {"", ""},        {"QQ==", "A"},        {"QQ", "A"},          {"QUI=", "AB"},       {"QUI", "AB"},
      {"QUJD", "ABC"}, {" QU\nJD\t", "ABC"}, {"QUJDRA==", "ABCD"}, {"+/8=", "\xfb\xff"},
  };
  for (const auto& [text, expected] : cases) {
    std::vector<uint8_t> out;
    ASSERT_TRUE(eng::base64Decode(text, out)) << text;
    EXPECT_EQ(std::string(out.begin(), out.end()), expected) << text;
  }
}

TEST(Base64, RejectsDamagedText) {
  for (const char* text : {"Q", "QUJDR", "QQ=A", "QQ===", "Q===", "QUJD=", "QU-D", "QU_D", "Q\x80JD"}) {
    // The vector starts with two bytes, so finding it empty afterwards shows that a failed decode
    // clears its output.
    std::vector<uint8_t> out{1, 2};
    EXPECT_FALSE(eng::base64Decode(text, out)) << text;
    EXPECT_TRUE(out.empty()) << text;
  }
}
