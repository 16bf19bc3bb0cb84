/*
 * Decodes UTF-8 in one forward pass: the lead byte sets the sequence length and the smallest code
 * point allowed for it, then continuation bytes add six bits each. A failed sequence advances by a
 * single byte, so good text right after the damage is kept.
 */
#include "base/Utf8.h"

namespace eng::detail {
namespace {
constexpr uint32_t kReplacement = 0xFFFD;
}

std::vector<uint32_t> decodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    int extra = 0;
    uint32_t cp = 0, min = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // A sequence cut short by the end of the text skips the loop, which would otherwise read past
    // it.
    bool ok = i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto b = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
      if ((b & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (b & 0x3F);
    }
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    // C0 AF, for example, decodes to 0x2F, below the two-byte minimum of 0x80, and is refused as
    // overlong.
    if (ok && extra > 0 && (cp < min || cp > 0x10FFFF || surrogate)) ok = false;
    if (!ok) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace eng::detail
