#include "render/TriangleRaster.h"

#include "render/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng::detail {

namespace {

// Positions are doubled so that pixel centres fall on whole numbers.
struct Corner {
  int64_t x = 0, y = 0;    // target, doubled
  int64_t sx = 0, sy = 0;  // source texel
};

// Twice the signed area of a, b and q: positive when q lies to the right of the edge a to b as
// seen on screen, where y grows downwards, and 0 on the edge.
int64_t orient(const Corner& a, const Corner& b, int64_t qx, int64_t qy) {
  return (b.x - a.x) * (qy - a.y) - (b.y - a.y) * (qx - a.x);
}

// C++ division truncates towards zero; this rounds down, so -48 / 64 gives -1 and leaves a
// remainder of 16 rather than -48.
int64_t floorDiv(int64_t n, int64_t d) {
  int64_t q = n / d;
  if ((n % d != 0) && ((n < 0) != (d < 0))) --q;
  return q;
}

bool usable(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

// SDL pulls the largest source coordinate of each axis in by one when the
// corners differ along it.
void pullInLargest(Corner* c, int64_t Corner::*axis) {
  // At width 64, corners at 0, 64 and 64 become 0, 63 and 63. Three corners at 64 are left alone,
  // which rasterisable() then refuses.
  const int64_t hi = std::max({c[0].*axis, c[1].*axis, c[2].*axis});
  const int64_t lo = std::min({c[0].*axis, c[1].*axis, c[2].*axis});
  if (hi == lo) return;
  for (int k = 0; k < 3; ++k)
    if (c[k].*axis == hi) --(c[k].*axis);
}

void sourcePoints(const SDL_Vertex* v[3], int w, int h, Corner* c) {
  for (int k = 0; k < 3; ++k) {
    c[k].sx = static_cast<int64_t>(v[k]->tex_coord.x * static_cast<float>(w));
    c[k].sy = static_cast<int64_t>(v[k]->tex_coord.y * static_cast<float>(h));
  }
  pullInLargest(c, &Corner::sx);
  pullInLargest(c, &Corner::sy);
}

// Steps from the row's first pixel to the first inside, and to one past the
// last, when the weights there are `w` and grow by `step` a pixel: each
// weight is linear along the row, so the pixels where all three are at
// least 0 are one run, found without visiting the ones outside. False when
// the row has none below `limit`.
bool rowRun(const int64_t w[3], const int64_t step[3], int64_t limit, int64_t& first, int64_t& end) {
  first = 0;
  end = limit;
  for (int k = 0; k < 3; ++k) {
    if (step[k] > 0) {
      if (w[k] < 0) first = std::max(first, (-w[k] + step[k] - 1) / step[k]);
    } else if (w[k] < 0) {
      return false;
    } else if (step[k] < 0) {
      end = std::min(end, w[k] / -step[k] + 1);
    }
  }
  return first < end;
}

}  // namespace

bool rasterisable(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int textureWidth, int textureHeight) {
  if (textureWidth <= 0 || textureHeight <= 0 || textureWidth > kLargestSide || textureHeight > kLargestSide)
    return false;
  const SDL_Vertex* v[3] = {&a, &b, &c};
  for (const SDL_Vertex* p : v) {
    if (p->color.r != a.color.r || p->color.g != a.color.g || p->color.b != a.color.b || p->color.a != a.color.a)
      return false;
    if (!usable(p->position.x, 1e6f) || !usable(p->position.y, 1e6f)) return false;
    if (!(p->tex_coord.x >= 0 && p->tex_coord.x <= 1 && p->tex_coord.y >= 0 && p->tex_coord.y <= 1)) return false;
  }
  int x0 = static_cast<int>(a.position.x), x1 = x0, y0 = static_cast<int>(a.position.y), y1 = y0;
  for (const SDL_Vertex* p : v) {
    x0 = std::min(x0, static_cast<int>(p->position.x));
    x1 = std::max(x1, static_cast<int>(p->position.x));
    y0 = std::min(y0, static_cast<int>(p->position.y));
    y1 = std::max(y1, static_cast<int>(p->position.y));
  }
  if (x1 - x0 > kLargestSide || y1 - y0 > kLargestSide) return false;
  // Three corners at the far edge would point past the picture.
  Corner corners[3];
  sourcePoints(v, textureWidth, textureHeight, corners);
  for (const Corner& k : corners)
    if (k.sx >= textureWidth || k.sy >= textureHeight) return false;
  return true;
}

void rasteriseTriangle(const RasterTarget& target, const PixelBox& clip, const RasterSource& source,
                       const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, BlendMode blend) {
  const SDL_Vertex* v[3] = {&a, &b, &c};
  Corner p[3];
  sourcePoints(v, source.width, source.height, p);
  for (int k = 0; k < 3; ++k) {
    p[k].x = 2 * static_cast<int64_t>(static_cast<int>(v[k]->position.x));
    p[k].y = 2 * static_cast<int64_t>(static_cast<int>(v[k]->position.y));
  }
  int64_t area = orient(p[0], p[1], p[2].x, p[2].y);
  if (area == 0) return;
  if (area < 0) {
    std::swap(p[1], p[2]);
    area = -area;
  }

  // Edge k is the one facing corner k; its weight is corner k's share.
  int64_t stepX[3], stepY[3], bias[3];
  for (int k = 0; k < 3; ++k) {
    const Corner& e0 = p[(k + 1) % 3];
    const Corner& e1 = p[(k + 2) % 3];
    const int64_t dx = e1.x - e0.x, dy = e1.y - e0.y;
    stepX[k] = -2 * dy;
    stepY[k] = 2 * dx;
    bias[k] = ((dy == 0 && dx > 0) || dy < 0) ? 0 : -1;
  }

  const PixelBox bounds = PixelBox{0, 0, target.width, target.height}.intersect(clip);
  const int64_t minX = std::min({p[0].x, p[1].x, p[2].x}) / 2, maxX = std::max({p[0].x, p[1].x, p[2].x}) / 2;
  const int64_t minY = std::min({p[0].y, p[1].y, p[2].y}) / 2, maxY = std::max({p[0].y, p[1].y, p[2].y}) / 2;
  const int x0 = static_cast<int>(std::max<int64_t>(minX, bounds.x));
  const int x1 = static_cast<int>(std::min<int64_t>(maxX, bounds.right()));
  const int y0 = static_cast<int>(std::max<int64_t>(minY, bounds.y));
  const int y1 = static_cast<int>(std::min<int64_t>(maxY, bounds.bottom()));
  if (x0 >= x1 || y0 >= y1) return;

  // Along a row the texel's numerators grow by a fixed step: whole texels
  // and a remainder carry it without a division a pixel.
  const int64_t stepNx = stepX[0] * p[0].sx + stepX[1] * p[1].sx + stepX[2] * p[2].sx;
  const int64_t stepNy = stepX[0] * p[0].sy + stepX[1] * p[1].sy + stepX[2] * p[2].sy;
  const int64_t wholeX = floorDiv(stepNx, area), restX = stepNx - wholeX * area;
  const int64_t wholeY = floorDiv(stepNy, area), restY = stepNy - wholeY * area;

  const Modulate mod{a.color.r, a.color.g, a.color.b, a.color.a};
#if defined(__SSE2__)
  const __m128i modulate =
      _mm_set_epi16(a.color.a, a.color.r, a.color.g, a.color.b, a.color.a, a.color.r, a.color.g, a.color.b);
#endif
  const int64_t qx = 2 * static_cast<int64_t>(x0) + 1;
  int64_t rowW[3];
  for (int k = 0; k < 3; ++k) rowW[k] = orient(p[(k + 1) % 3], p[(k + 2) % 3], qx, 2 * static_cast<int64_t>(y0) + 1);

  for (int y = y0; y < y1; ++y) {
    const int64_t w[3] = {rowW[0] + bias[0], rowW[1] + bias[1], rowW[2] + bias[2]};
    for (int k = 0; k < 3; ++k) rowW[k] += stepY[k];
    int64_t first = 0, end = 0;
    if (!rowRun(w, stepX, x1 - x0, first, end)) continue;
    // Unbiased weights: each is at least 0 inside, so the quotients are floors.
    const int64_t u0 = w[0] + first * stepX[0] - bias[0];
    const int64_t u1 = w[1] + first * stepX[1] - bias[1];
    const int64_t u2 = w[2] + first * stepX[2] - bias[2];
    const int64_t nx = u0 * p[0].sx + u1 * p[1].sx + u2 * p[2].sx;
    const int64_t ny = u0 * p[0].sy + u1 * p[1].sy + u2 * p[2].sy;
    int64_t tx = nx / area, rx = nx - tx * area;
    int64_t ty = ny / area, ry = ny - ty * area;
    uint32_t* out = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch;
    // Without branches: where the remainder carries is no pattern a predictor learns.
    auto stepTexel = [&] {
      rx += restX;
      const int64_t carryX = rx >= area;
      rx -= area & -carryX;
      tx += wholeX + carryX;
      ry += restY;
      const int64_t carryY = ry >= area;
      ry -= area & -carryY;
      ty += wholeY + carryY;
    };
    auto fetch = [&] {
      const uint32_t texel = source.pixels[static_cast<ptrdiff_t>(ty) * source.pitch + tx];
      stepTexel();
      return texel;
    };
    int x = x0 + static_cast<int>(first);
    const int xEnd = x0 + static_cast<int>(end);
#if defined(__SSE2__)
    for (; x + 4 <= xEnd; x += 4) {
      uint32_t texels[4];
      texels[0] = fetch();
      texels[1] = fetch();
      texels[2] = fetch();
      texels[3] = fetch();
      blendFour(texels, out + x, modulate, blend, target.unusedAlpha);
    }
#endif
    for (; x < xEnd; ++x) {
      const uint32_t texel = fetch();
      // Nothing shows where the texel is clear; SDL still writes the unused byte.
      if (texel >> 24) {
        out[x] = blendPixel(texel, out[x], mod, blend, target.unusedAlpha);
      } else if (target.unusedAlpha) {
        out[x] &= 0x00FFFFFFu;
      }
    }
  }
}

}  // namespace eng::detail
