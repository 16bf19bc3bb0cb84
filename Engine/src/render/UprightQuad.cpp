/*
 * Recognises two triangles that form an upright rectangle of one colour and works out the whole
 * pixels and texels it covers. uprightCorners tests the shape and sorts the corners by place;
 * findUprightQuad adds the test of the texture coordinates, while findSdlFill adds only one on the
 * winding. uprightRects turns a found quad into integer rectangles, which oneToOne compares. No
 * state is kept between calls, and both find functions write `out` only when they return true.
 */
#include "render/UprightQuad.h"

#include <algorithm>
#include <cmath>

namespace eng::detail {
namespace {

bool sameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool atPoint(const SDL_Vertex& v, float x, float y) { return v.position.x == x && v.position.y == y; }

// Kept in a range an int holds.
int floorToInt(float v) { return static_cast<int>(std::floor(std::clamp(v, -1.0e6f, 1.0e6f))); }
int roundToInt(float v) { return static_cast<int>(std::lround(std::clamp(v, -1.0e6f, 1.0e6f))); }

// The corners of an upright one-colour rectangle by place, and where its
// corner a is; false when the two triangles make none.
struct Corners {
  const SDL_Vertex *tl, *tr, *bl, *br;
  bool aLeft, aTop;
};

bool uprightCorners(const SDL_Vertex* v, const int* pair, Corners& out) {
  // The indices must read a, b, c, a, c, d: 0, 1, 2, 0, 2, 3 passes, while 0, 1, 2, 2, 3, 0 is
  // refused though it covers the same area.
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
  // With a at (10, 20) and c at (4, 8) both flags are false: c is the top-left, ac at (10, 8) the
  // top-right, ca at (4, 20) the bottom-left and a the bottom-right.
  out = {aLeft ? (aTop ? &a : &ac) : (aTop ? &ca : &c),
         aLeft ? (aTop ? &ca : &c) : (aTop ? &a : &ac),
         aLeft ? (aTop ? &ac : &a) : (aTop ? &c : &ca),
         aLeft ? (aTop ? &c : &ca) : (aTop ? &ac : &a),
         aLeft,
         aTop};
  return true;
}

}  // namespace

bool findUprightQuad(const SDL_Vertex* v, const int* pair, UprightQuad& out) {
  Corners k{};
  if (!uprightCorners(v, pair, k)) return false;
  const SDL_Vertex &tl = *k.tl, &tr = *k.tr, &bl = *k.bl, &br = *k.br;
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
  // The range is stored in rising order and the mirror bit keeps its direction: 0.75 to 0.25
  // becomes 0.25 to 0.75 with kMirrorU.
  const float u0 = uStart < uEnd ? uStart : uEnd, u1 = uStart < uEnd ? uEnd : uStart;
  const float v0 = vStart < vEnd ? vStart : vEnd, v1 = vStart < vEnd ? vEnd : vStart;
  out = {tl.position.x,
         tl.position.y,
         br.position.x,
         br.position.y,
         u0,
         v0,
         u1,
         v1,
         tl.color,
         turn,
         turn == 0 && k.aLeft == k.aTop};
  return true;
}

bool findSdlFill(const SDL_Vertex* v, const int* pair, SDL_Rect& out) {
  Corners k{};
  if (!uprightCorners(v, pair, k) || k.aLeft != k.aTop) return false;
  auto cut = [](float f) { return static_cast<int>(std::clamp(f, -1.0e6f, 1.0e6f)); };
  const SDL_FPoint &tl = k.tl->position, &br = k.br->position;
  // The width is cut from the difference, not taken between cut edges: from 0.6 to 2.4 it is 1,
  // where uprightRects gives 2.
  out = {cut(tl.x), cut(tl.y), cut(br.x - tl.x), cut(br.y - tl.y)};
  return true;
}

UprightRects uprightRects(const UprightQuad& q, int texelsWide, int texelsHigh) {
  const float tw = static_cast<float>(texelsWide), th = static_cast<float>(texelsHigh);
  // Rounding absorbs the error of an edge stored as a fraction: 2.9999 and 3.0001 both give texel
  // 3, where a floor would give 2 for the first.
  const int x0 = roundToInt(q.u0 * tw), y0 = roundToInt(q.v0 * th);
  const int left = floorToInt(q.left), top = floorToInt(q.top);
  return {{left, top, floorToInt(q.right) - left, floorToInt(q.bottom) - top},
          {x0, y0, roundToInt(q.u1 * tw) - x0, roundToInt(q.v1 * th) - y0}};
}

// A quarter turn swaps the sides: a part 16 wide and 8 high is at its own size on 8 by 16 pixels.
// Mirroring changes no size.
bool oneToOne(const UprightRects& r, uint8_t turn) {
  const bool swap = (turn & QuadTurn::kSwapAxes) != 0;
  return r.to.w == (swap ? r.from.h : r.from.w) && r.to.h == (swap ? r.from.w : r.from.h);
}

}  // namespace eng::detail
