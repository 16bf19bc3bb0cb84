#pragma once
// The pairs of triangles that make an upright rectangle on the target
// showing an upright part of a picture, the right way round, mirrored or
// turned by a quarter (a tile map's flips): two triangles (a, b, c) and
// (a, c, d) sharing the diagonal from a to c, either diagonal, one colour.
// Such a quad is copied as a rectangle, every texel of an n-texel span on
// one of n pixels as a GPU's nearest sampling shows it, instead of
// rasterised (which SDL does as if the span were n - 1 wide). SDL itself
// copies only those wound from the top-left or bottom-right corner, the
// right way round.
#include <SDL.h>

#include <cstdint>

namespace eng::detail {

// How the picture part lies on the rectangle: the target's pixel at
// fractions (fx, fy) of it (x right, y down) shows the part's point at
// fractions (a, b) = (fy, fx) when kSwapAxes is set, else (fx, fy); then
// kMirrorU takes 1 - a, kMirrorV 1 - b.
namespace QuadTurn {
constexpr uint8_t kSwapAxes = 1;
constexpr uint8_t kMirrorU = 2;
constexpr uint8_t kMirrorV = 4;
}  // namespace QuadTurn

struct UprightQuad {
  float left = 0, top = 0, right = 0, bottom = 0;  // target pixels, y down
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;            // the picture part, u0 < u1 and v0 < v1
  SDL_Color color{};
  uint8_t turn = 0;  // QuadTurn bits; 0: upright, the right way round
  bool sdlCopies = false;  // one SDL's software renderer would copy too
};

// `v` holds the vertices in target pixels, `pair` the six indices.
bool findUprightQuad(const SDL_Vertex* v, const int* pair, UprightQuad& out);

}  // namespace eng::detail
