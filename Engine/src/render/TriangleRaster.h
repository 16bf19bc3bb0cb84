#pragma once
// Textured triangles of one colour drawn straight into a 32-bit target with
// the very pixels SDL's software renderer gives them: corners cut to whole
// pixels, pixel centres tested against the edges with the top-left rule,
// the texel the nearest-below of the interpolated source point (whose
// largest corner SDL pulls in by one), and SDL's own modulate and blend
// arithmetic, in about two fifths of the instructions SDL's general
// rasteriser takes on the small spinning sparks that fill the busiest
// frames. Only the cases checked equal to SDL are taken; the caller hands
// the others to SDL.
#include <SDL.h>

#include <cstdint>

#include "eng/render/Renderer.h"

namespace eng::detail {

// Beyond about a thousand pixels SDL's own arithmetic gives other results.
inline constexpr int kLargestSide = 512;

struct RasterTarget {
  uint32_t* pixels = nullptr;
  int pitch = 0;  // in pixels
  int width = 0, height = 0;
  bool unusedAlpha = false;  // XRGB: SDL writes 0 into the unused byte of each pixel it draws
};

struct RasterSource {
  const uint32_t* pixels = nullptr;  // ARGB8888
  int pitch = 0;                     // in pixels
  int width = 0, height = 0;
};

// Whether the triangle is one drawn here exactly as SDL would: one colour,
// texture coordinates within the picture, at most kLargestSide pixels
// across, from a picture no larger than that on a side.
bool rasterisable(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int textureWidth, int textureHeight);

// Draws the triangle where it lies within `clip` (target pixels); the
// vertices are in target pixels and their colour modulates the texture.
void rasteriseTriangle(const RasterTarget& target, const PixelBox& clip, const RasterSource& source,
                       const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, BlendMode blend);

}  // namespace eng::detail
