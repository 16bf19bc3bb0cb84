// UTF-8 and UTF-16 both ways, for every kind of character a platform string
// may carry; malformed input in either form becomes U+FFFD.
#include <gtest/gtest.h>

#include "eng/base/Utf16.h"

using namespace std::string_literals;

TEST(Utf16, EveryCharacterGoesBothWays) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"", u""},
      {"plain", u"plain"},
      {"\xC3\xA4\xC3\xB6", u"\u00E4\u00F6"},          // two-byte
      {"\xE7\xB3\x96\xE6\x9E\x9C", u"\u7CD6\u679C"},  // three-byte
      {"a\0b"s, u"a\0b"s},                            // NUL is one zero byte, not C0 80
      {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},          // U+1F600 as a surrogate pair
      {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},          // U+10FFFF, the last one
      {"\xEF\xBF\xBF", u"\uFFFF"},                    // the last of the first plane
      {"x\xF0\x90\x80\x80y", u"x\xD800\xDC00y"},      // U+10000, the first beyond
  };
  for (const auto& [utf8, utf16] : cases) {
    EXPECT_EQ(eng::utf8ToUtf16(utf8), utf16) << utf8;
    EXPECT_EQ(eng::utf16ToUtf8(utf16), utf8) << utf8;
  }
}

TEST(Utf16, MalformedInputBecomesReplacementCharacters) {
  const std::pair<std::string, std::u16string> fromUtf8[] = {
      {"\xC0\x80", u"\uFFFD\uFFFD"},                                          // modified UTF-8's NUL is not UTF-8
      {"\xED\xA0\xBD\xED\xB8\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},  // CESU-8 surrogates
      {"a\x80z", u"a\uFFFDz"},                                                // stray continuation byte
      {"\xE7\xB3", u"\uFFFD\uFFFD"},                                          // cut short
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},                      // beyond U+10FFFF
  };
  for (const auto& [utf8, utf16] : fromUtf8) EXPECT_EQ(eng::utf8ToUtf16(utf8), utf16) << utf8;

  const std::pair<std::u16string, std::string> fromUtf16[] = {
      {u"\xD83D", "\xEF\xBF\xBD"},                    // a high surrogate at the end
      {u"\xD83Dx", "\xEF\xBF\xBDx"},                  // ... before a plain unit
      {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // the pair the wrong way round
  };
  for (const auto& [utf16, utf8] : fromUtf16) EXPECT_EQ(eng::utf16ToUtf8(utf16), utf8);
}
