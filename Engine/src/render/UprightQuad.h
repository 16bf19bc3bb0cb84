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
  uint8_t turn = 0;        // QuadTurn bits; 0: upright, the right way round
  bool sdlCopies = false;  // one SDL's software renderer would copy too
};

// `v` holds the vertices in target pixels, `pair` the six indices.
bool findUprightQuad(const SDL_Vertex* v, const int* pair, UprightQuad& out);

// A quad without a picture that SDL's software renderer fills as a
// rectangle: upright, one colour, wound from the top-left or bottom-right
// corner; its start and size each cut towards zero (SDL rasterises the
// others as triangles).
bool findSdlFill(const SDL_Vertex* v, const int* pair, SDL_Rect& out);

// Where an upright quad lands on the target, edges cut to whole pixels as
// the triangles' corners are (so quads that meet leave no seam), and the
// texels of its part of a picture texelsWide x texelsHigh.
struct UprightRects {
  SDL_Rect to, from;
};
UprightRects uprightRects(const UprightQuad& q, int texelsWide, int texelsHigh);

// Each texel on one pixel: the quad shows its part at its own size.
bool oneToOne(const UprightRects& r, uint8_t turn);

// Whether the software renderer copies the quad as a rectangle: SDL would
// copy it too, or it is at its own size. Stretched, the others stay
// triangles: particles growing and shrinking would make a copy each a frame.
inline bool copiedAsRectangle(const UprightQuad& q, const UprightRects& r) {
  return q.sdlCopies || oneToOne(r, q.turn);
}

}  // namespace eng::detail
