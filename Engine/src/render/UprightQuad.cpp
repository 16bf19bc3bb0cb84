#include "render/UprightQuad.h"

namespace eng::detail {
namespace {

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool atPoint(const SDL_Vertex& v, float x, float y) { return v.position.x == x && v.position.y == y; }

}  // namespace

bool findUprightQuad(const SDL_Vertex* v, const int* pair, UprightQuad& out) {
  if (pair[3] != pair[0] || pair[4] != pair[2]) return false;
  const SDL_Vertex& a = v[pair[0]];
  const SDL_Vertex& b = v[pair[1]];
  const SDL_Vertex& c = v[pair[2]];
  const SDL_Vertex& d = v[pair[5]];
  if (!sameColor(a.color, b.color) || !sameColor(a.color, c.color) || !sameColor(a.color, d.color)) return false;
  const float ax = a.position.x, ay = a.position.y, cx = c.position.x, cy = c.position.y;
  if (!(ax != cx && ay != cy)) return false;  // also refuses NaN
  // b and d are the other two corners, in either order.
  const bool bdOrder = atPoint(b, ax, cy) && atPoint(d, cx, ay);
  if (!bdOrder && !(atPoint(b, cx, ay) && atPoint(d, ax, cy))) return false;
  const SDL_Vertex& ac = bdOrder ? b : d;  // at (a.x, c.y)
  const SDL_Vertex& ca = bdOrder ? d : b;  // at (c.x, a.y)
  // Corners by place: a's column and row, c's column and row.
  const bool aLeft = ax < cx, aTop = ay < cy;
  const SDL_Vertex& tl = aLeft ? (aTop ? a : ac) : (aTop ? ca : c);
  const SDL_Vertex& tr = aLeft ? (aTop ? ca : c) : (aTop ? a : ac);
  const SDL_Vertex& bl = aLeft ? (aTop ? ac : a) : (aTop ? c : ca);
  const SDL_Vertex& br = aLeft ? (aTop ? c : ca) : (aTop ? ac : a);
  auto u = [](const SDL_Vertex& p) { return p.tex_coord.x; };
  auto t = [](const SDL_Vertex& p) { return p.tex_coord.y; };
  uint8_t turn = 0;
  float uStart = 0, uEnd = 0, vStart = 0, vEnd = 0;  // along the axis each follows
  if (u(tl) == u(bl) && u(tr) == u(br) && t(tl) == t(tr) && t(bl) == t(br)) {
    uStart = u(tl), uEnd = u(tr), vStart = t(tl), vEnd = t(bl);
  } else if (t(tl) == t(bl) && t(tr) == t(br) && u(tl) == u(tr) && u(bl) == u(br)) {
    turn |= QuadTurn::kSwapAxes;
    uStart = u(tl), uEnd = u(bl), vStart = t(tl), vEnd = t(tr);
  } else {
    return false;
  }
  if (!(uStart != uEnd && vStart != vEnd)) return false;
  if (uStart > uEnd) turn |= QuadTurn::kMirrorU;
  if (vStart > vEnd) turn |= QuadTurn::kMirrorV;
  const float u0 = uStart < uEnd ? uStart : uEnd, u1 = uStart < uEnd ? uEnd : uStart;
  const float v0 = vStart < vEnd ? vStart : vEnd, v1 = vStart < vEnd ? vEnd : vStart;
  out = {aLeft ? ax : cx, aTop ? ay : cy, aLeft ? cx : ax, aTop ? cy : ay, u0, v0, u1, v1, a.color, turn,
         turn == 0 && aLeft == aTop};
  return true;
}

}  // namespace eng::detail
