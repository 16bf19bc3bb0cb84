#pragma once
// UTF-8 to UTF-16 and back, for platform strings (a Java VM's strings are
// UTF-16).
//
// Both directions handle every code point: characters beyond U+FFFF become
// surrogate pairs and back, U+0000 is a plain zero unit and byte (never the
// two-byte form some platforms use). Malformed input is not an error: a byte
// that starts no well-formed UTF-8 sequence, and a UTF-16 surrogate without
// its partner, each become U+FFFD.
#include <string>
#include <string_view>

namespace eng {

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace eng
