#include "render/StretchWindow.h"

#include <cstdint>
#include <vector>

namespace eng {
namespace {

// Where target pixel i samples a run of n source pixels stretched to
// `size`: the pixel at its left (or top) and the weight of the next one,
// out of 128. Positions are 16.16 fixed point from each target pixel's
// centre, the first rounded up; the edges hold their pixel.
struct Sample {
  int index;
  int next;
  int weight;
};

Sample sampleAt(int i, int step, int n) {
  long long pos = static_cast<long long>(i) * step + ((static_cast<long long>(step) - 0x10000 + 1) >> 1);
  if (pos < 0) pos = 0;
  int index = static_cast<int>(pos >> 16);
  int weight = static_cast<int>((pos & 0xFFFF) >> 9);
  if (index >= n - 1) {
    index = n - 1;
    weight = 0;
  }
  return {index, index + 1 < n ? index + 1 : index, weight};
}

const uint32_t* row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

}  // namespace

void stretchWindow(const SDL_Surface* from, const SDL_Rect& part, int width, int height, const SDL_Rect& window,
                   SDL_Surface* to) {
  if (width <= 0 || height <= 0 || part.w <= 0 || part.h <= 0) return;
  const int stepX = static_cast<int>((static_cast<long long>(part.w) << 16) / width);
  const int stepY = static_cast<int>((static_cast<long long>(part.h) << 16) / height);
  std::vector<Sample> columns(static_cast<size_t>(window.w));
  for (int x = 0; x < window.w; ++x) columns[static_cast<size_t>(x)] = sampleAt(window.x + x, stepX, part.w);
  for (int y = 0; y < window.h; ++y) {
    const Sample sy = sampleAt(window.y + y, stepY, part.h);
    const uint32_t* top = row(from, part.y + sy.index) + part.x;
    const uint32_t* bottom = row(from, part.y + sy.next) + part.x;
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + static_cast<ptrdiff_t>(y) * to->pitch);
    const int wy = sy.weight;
    for (int x = 0; x < window.w; ++x) {
      const Sample& sx = columns[static_cast<size_t>(x)];
      const uint32_t a = top[sx.index], b = top[sx.next], c = bottom[sx.index], d = bottom[sx.next];
      const int wa = (128 - sx.weight) * (128 - wy), wb = sx.weight * (128 - wy), wc = (128 - sx.weight) * wy,
                wd = sx.weight * wy;
      uint32_t pixel = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const int v = (static_cast<int>((a >> shift) & 0xFF) * wa + static_cast<int>((b >> shift) & 0xFF) * wb +
                       static_cast<int>((c >> shift) & 0xFF) * wc + static_cast<int>((d >> shift) & 0xFF) * wd) >>
                      14;
        pixel |= static_cast<uint32_t>(v) << shift;
      }
      out[x] = pixel;
    }
  }
}

}  // namespace eng
