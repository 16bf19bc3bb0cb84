/*
 * Answers glyph and kerning lookups, with null for a missing glyph and 0 for a missing pair.
 */
#include "eng/ui/BitmapFontData.h"

namespace eng {

namespace {
// The first id fills the upper 32 bits, so order matters: (1, 2) gives 0x100000002 and (2, 1)
// gives 0x200000001.
uint64_t pairKey(uint32_t first, uint32_t second) { return uint64_t(first) << 32 | second; }
}  // namespace

const BitmapFontGlyph* BitmapFontData::glyph(uint32_t id) const {
  auto it = glyphs.find(id);
  return it == glyphs.end() ? nullptr : &it->second;
}

int BitmapFontData::kerning(uint32_t first, uint32_t second) const {
  auto it = m_kernings.find(pairKey(first, second));
  return it == m_kernings.end() ? 0 : it->second;
}

void BitmapFontData::setKerning(uint32_t first, uint32_t second, int amount) {
  m_kernings[pairKey(first, second)] = amount;
}

}  // namespace eng
