#pragma once
// UTF-8 to code points for the text that nodes lay out themselves.
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng::detail {

// A byte that does not start a well-formed sequence (stray continuation,
// overlong form, surrogate, beyond U+10FFFF, cut short) gives one U+FFFD and
// decoding goes on with the next byte.
std::vector<uint32_t> decodeUtf8(std::string_view text);

}  // namespace eng::detail
