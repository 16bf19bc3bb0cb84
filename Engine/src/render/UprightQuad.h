#pragma once
// The pairs of triangles that SDL's software renderer takes for an upright
// picture and copies as a rectangle (stretched when its size differs from
// the picture's) instead of rasterising them: two triangles (a, b, c) and
// (a, c, d) sharing the diagonal from a to c, a at the top-left or the
// bottom-right corner, the texture the right way round, one colour.
#include <SDL.h>

namespace eng::detail {

struct UprightQuad {
  float left = 0, top = 0, right = 0, bottom = 0;  // target pixels, y down
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;            // at the top-left and bottom-right corners
  SDL_Color color{};
};

// `v` holds the vertices in target pixels, `pair` the six indices.
bool findUprightQuad(const SDL_Vertex* v, const int* pair, UprightQuad& out);

}  // namespace eng::detail
