#pragma once
// SDL's software arithmetic for a textured pixel of one colour: modulate,
// premultiply below full alpha, then blend (alpha or additive), as its
// triangles and its modulated blits give it, for one pixel and, with SSE2,
// for four at once with the very same results.
#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "eng/render/Renderer.h"

namespace eng::detail {

struct Modulate {
  uint32_t r, g, b, a;
};

// SDL's arithmetic: modulate, premultiply below full alpha, then blend.
inline uint32_t blendPixel(uint32_t texel, uint32_t dst, const Modulate& m, BlendMode blend, bool unusedAlpha) {
  const uint32_t mA = (texel >> 24) * m.a / 255;
  uint32_t r = ((texel >> 16) & 255) * m.r / 255;
  uint32_t g = ((texel >> 8) & 255) * m.g / 255;
  uint32_t b = (texel & 255) * m.b / 255;
  if (mA < 255) {
    r = r * mA / 255;
    g = g * mA / 255;
    b = b * mA / 255;
  }
  const uint32_t dA = dst >> 24, dR = (dst >> 16) & 255, dG = (dst >> 8) & 255, dB = dst & 255;
  uint32_t oA;
  if (blend == BlendMode::Additive) {
    r = std::min(255u, r + dR);
    g = std::min(255u, g + dG);
    b = std::min(255u, b + dB);
    oA = dA;
  } else {
    const uint32_t keep = 255 - mA;
    r += keep * dR / 255;
    g += keep * dG / 255;
    b += keep * dB / 255;
    oA = mA + keep * dA / 255;
  }
  if (unusedAlpha) oA = 0;
  return (oA << 24) | (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
// floor(x / 255) in each 16-bit lane, exact for x up to 65280 (a product of
// two channels is at most 65025).
inline __m128i div255(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// blendPixel for four pixels at once, lane for lane the same arithmetic. A
// full alpha's premultiply (c * 255 / 255) and a clear texel's blend (the
// target comes back as it was) are exact, so no pixel needs a branch.
inline void blendFour(const uint32_t* texels, uint32_t* out, __m128i modulate, BlendMode blend, bool unusedAlpha) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i full = _mm_set1_epi16(255);
  const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
  const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
  __m128i halves[2];
  for (int h = 0; h < 2; ++h) {
    const __m128i t16 = h ? _mm_unpackhi_epi8(t, zero) : _mm_unpacklo_epi8(t, zero);
    const __m128i d16 = h ? _mm_unpackhi_epi8(d, zero) : _mm_unpacklo_epi8(d, zero);
    const __m128i m = div255(_mm_mullo_epi16(t16, modulate));  // b g r and the modulated alpha
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, 0xFF), 0xFF);
    const __m128i c = div255(_mm_mullo_epi16(m, alpha));
    __m128i o;
    if (blend == BlendMode::Additive) {
      const __m128i sum = _mm_min_epi16(_mm_add_epi16(c, d16), full);
      o = _mm_or_si128(_mm_andnot_si128(alphaLanes, sum), _mm_and_si128(alphaLanes, d16));
    } else {
      const __m128i kept = div255(_mm_mullo_epi16(_mm_sub_epi16(full, alpha), d16));
      o = _mm_add_epi16(_mm_or_si128(_mm_andnot_si128(alphaLanes, c), _mm_and_si128(alphaLanes, m)), kept);
    }
    if (unusedAlpha) o = _mm_andnot_si128(alphaLanes, o);
    halves[h] = o;
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(halves[0], halves[1]));
}
#endif

}  // namespace eng::detail
