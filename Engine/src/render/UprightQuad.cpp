/*
 * Accepts two triangles only if they share a diagonal and match a rectangle's corners in both
 * position and texture, then gives back that rectangle.
 */
#include "render/UprightQuad.h"

namespace eng::detail {
namespace {

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The floats are compared exactly: a corner even slightly off belongs to a turned or bent shape.
bool at(const SDL_Vertex& v, float x, float y, float u, float t) {
  return v.position.x == x && v.position.y == y && v.tex_coord.x == u && v.tex_coord.y == t;
}

}  // namespace

bool findUprightQuad(const SDL_Vertex* v, const int* pair, UprightQuad& out) {
  // The indices must run like 0 1 2 0 2 3; equal vertices under other indices do not count.
  if (pair[3] != pair[0] || pair[4] != pair[2]) return false;
  const SDL_Vertex& a = v[pair[0]];
  const SDL_Vertex& b = v[pair[1]];
  const SDL_Vertex& c = v[pair[2]];
  const SDL_Vertex& d = v[pair[5]];
  const SDL_Vertex* tl = nullptr;
  const SDL_Vertex* br = nullptr;
  if (a.position.x < c.position.x && a.position.y < c.position.y) tl = &a, br = &c;
  else if (c.position.x < a.position.x && c.position.y < a.position.y) tl = &c, br = &a;
  else return false;
  const float x0 = tl->position.x, y0 = tl->position.y, x1 = br->position.x, y1 = br->position.y;
  const float u0 = tl->tex_coord.x, t0 = tl->tex_coord.y, u1 = br->tex_coord.x, t1 = br->tex_coord.y;
  if (!(u0 < u1 && t0 < t1)) return false;
  // Either winding will do: b may be the top-right corner and d the bottom-left, or the reverse.
  const bool corners = (at(b, x1, y0, u1, t0) && at(d, x0, y1, u0, t1)) ||
                       (at(b, x0, y1, u0, t1) && at(d, x1, y0, u1, t0));
  if (!corners || !sameColor(a.color, b.color) || !sameColor(a.color, c.color) || !sameColor(a.color, d.color))
    return false;
  out = {x0, y0, x1, y1, u0, t0, u1, t1, a.color};
  return true;
}

}  // namespace eng::detail
