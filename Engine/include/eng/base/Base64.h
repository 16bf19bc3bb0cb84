#pragma once
// Standard base64 (RFC 4648 alphabet, '+' and '/') decoding.
//
// Supported: ASCII whitespace anywhere in the input (ignored), '=' padding,
// and a final group without its padding (2 or 3 characters).
// Not supported: the URL-safe alphabet, text after padding, a final group of
// a single character. Any of those makes the decode fail.
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

// Replaces `out` with the decoded bytes. False (and `out` empty) on bad input.
bool base64Decode(std::string_view text, std::vector<uint8_t>& out);

}  // namespace eng
