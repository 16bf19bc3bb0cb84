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

// The channels at `shift` and `shift` + 16 of a pixel, 32 bits apart, so one
// multiplication weighs two (each weighed sum fits in 22 bits).
uint64_t lanes(uint32_t pixel, int shift) {
  return ((pixel >> shift) & 0xFFu) | (static_cast<uint64_t>((pixel >> (shift + 16)) & 0xFFu) << 32);
}

const uint32_t* row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                           static_cast<ptrdiff_t>(y) * s->pitch);
}

// One source row weighed across the window's columns, kept while the rows
// below sample it again (a picture grown tall reads each row many times).
struct WeighedRow {
  int source = -1;
  std::vector<uint64_t> low, high;  // channels 0 and 16, 8 and 24
};

void weigh(WeighedRow& r, const uint32_t* pixels, int source, const std::vector<Sample>& columns) {
  if (r.source == source) return;
  r.source = source;
  r.low.resize(columns.size());
  r.high.resize(columns.size());
  for (size_t x = 0; x < columns.size(); ++x) {
    const Sample& c = columns[x];
    const uint64_t left = static_cast<uint64_t>(128 - c.weight), right = static_cast<uint64_t>(c.weight);
    r.low[x] = lanes(pixels[c.index], 0) * left + lanes(pixels[c.next], 0) * right;
    r.high[x] = lanes(pixels[c.index], 8) * left + lanes(pixels[c.next], 8) * right;
  }
}

}  // namespace

// The four neighbours weigh (128 - wx)(128 - wy), wx(128 - wy), (128 - wx)wy
// and wx wy, summed before the one shift: weighing the rows first and then
// between them is the same sum.
void stretchWindow(const SDL_Surface* from, const SDL_Rect& part, int width, int height, const SDL_Rect& window,
                   SDL_Surface* to) {
  if (width <= 0 || height <= 0 || part.w <= 0 || part.h <= 0) return;
  const int stepX = static_cast<int>((static_cast<long long>(part.w) << 16) / width);
  const int stepY = static_cast<int>((static_cast<long long>(part.h) << 16) / height);
  std::vector<Sample> columns(static_cast<size_t>(window.w));
  for (int x = 0; x < window.w; ++x) columns[static_cast<size_t>(x)] = sampleAt(window.x + x, stepX, part.w);
  WeighedRow rows[2];
  for (int y = 0; y < window.h; ++y) {
    const Sample sy = sampleAt(window.y + y, stepY, part.h);
    // The row asked for may be the one weighed for the line before, in either slot.
    WeighedRow* top = rows[0].source == sy.index ? &rows[0] : &rows[1];
    WeighedRow* bottom = top == &rows[0] ? &rows[1] : &rows[0];
    weigh(*top, row(from, part.y + sy.index) + part.x, sy.index, columns);
    weigh(*bottom, row(from, part.y + sy.next) + part.x, sy.next, columns);
    const uint64_t up = static_cast<uint64_t>(128 - sy.weight), down = static_cast<uint64_t>(sy.weight);
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + static_cast<ptrdiff_t>(y) * to->pitch);
    for (size_t x = 0; x < columns.size(); ++x) {
      const uint64_t low = top->low[x] * up + bottom->low[x] * down;
      const uint64_t high = top->high[x] * up + bottom->high[x] * down;
      out[x] = static_cast<uint32_t>((low >> 14) & 0xFF) | static_cast<uint32_t>(((high >> 14) & 0xFF) << 8) |
               static_cast<uint32_t>(((low >> 46) & 0xFF) << 16) | static_cast<uint32_t>(((high >> 46) & 0xFF) << 24);
    }
  }
}

}  // namespace eng
