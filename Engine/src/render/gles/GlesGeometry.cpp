#include "render/gles/GlesGeometry.h"

#include <algorithm>

#include "render/UprightQuad.h"

namespace eng::gles {
namespace {

// As the software renderer cuts a triangle's corner to a whole pixel
// (towards zero), kept in a range an int holds.
float cut(float v) { return static_cast<float>(static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f))); }

void pullInLargest(int c[3]) {
  const int hi = std::max({c[0], c[1], c[2]}), lo = std::min({c[0], c[1], c[2]});
  if (hi == lo) return;
  for (int k = 0; k < 3; ++k)
    if (c[k] == hi) --c[k];
}

GlVertex vertexOf(const SDL_Vertex& s) {
  GlVertex g;
  g.x = s.position.x;
  g.y = s.position.y;
  g.r = s.color.r;
  g.g = s.color.g;
  g.b = s.color.b;
  g.a = s.color.a;
  g.u = s.tex_coord.x;
  g.v = s.tex_coord.y;
  return g;
}

}  // namespace

void GlesGeometry::clear() {
  m_vertices.clear();
  m_indices.clear();
}

bool GlesGeometry::add(const SDL_Vertex* v, const int* indices, int count, int texelsWide, int texelsHigh,
                       QuadRule rule) {
  if (m_vertices.size() + static_cast<size_t>(count) > kMaxVertices) return false;
  SDL_Rect fill;
  if (count == 6 && rule == QuadRule::Fill && detail::findSdlFill(v, indices, fill)) {
    if (fill.w > 0 && fill.h > 0) addRectangle(fill, {0, 0, 1, 1}, 0, v[indices[0]].color, true, 1, 1);
  } else if (count != 6 || rule != QuadRule::Picture || !addUpright(v, indices, texelsWide, texelsHigh)) {
    addTriangles(v, indices, count, texelsWide, texelsHigh);
  }
  return true;
}

bool GlesGeometry::addUpright(const SDL_Vertex* v, const int* six, int texelsWide, int texelsHigh) {
  detail::UprightQuad q;
  if (!detail::findUprightQuad(v, six, q)) return false;
  const detail::UprightRects r = detail::uprightRects(q, texelsWide, texelsHigh);
  if (!detail::copiedAsRectangle(q, r)) return false;
  // No whole pixel or texel: nothing shows, as in software.
  if (r.to.w > 0 && r.to.h > 0 && r.from.w > 0 && r.from.h > 0)
    addRectangle(r.to, r.from, q.turn, q.color, detail::oneToOne(r, q.turn), texelsWide, texelsHigh);
  return true;
}

bool GlesGeometry::addRectangle(const SDL_Rect& to, const SDL_Rect& from, uint8_t turn, SDL_Color color, bool nearest,
                                int texelsWide, int texelsHigh) {
  if (m_vertices.size() + 4 > kMaxVertices) return false;
  const float tw = static_cast<float>(texelsWide), th = static_cast<float>(texelsHigh);
  GlVertex corner;
  corner.r = color.r;
  corner.g = color.g;
  corner.b = color.b;
  corner.a = color.a;
  corner.uMin = (static_cast<float>(from.x) + 0.5f) / tw;
  corner.uMax = (static_cast<float>(from.x + from.w) - 0.5f) / tw;
  corner.vMin = (static_cast<float>(from.y) + 0.5f) / th;
  corner.vMax = (static_cast<float>(from.y + from.h) - 0.5f) / th;
  corner.nearest = nearest ? 1.0f : 0.0f;
  const bool swap = (turn & detail::QuadTurn::kSwapAxes) != 0;
  const bool mirrorU = (turn & detail::QuadTurn::kMirrorU) != 0, mirrorV = (turn & detail::QuadTurn::kMirrorV) != 0;
  const auto base = static_cast<uint16_t>(m_vertices.size());
  // Clockwise from the top-left; (fx, fy) is the corner's place on the
  // rectangle, (a, b) the place on the part it shows.
  static constexpr int kFx[4] = {0, 1, 1, 0}, kFy[4] = {0, 0, 1, 1};
  for (int k = 0; k < 4; ++k) {
    int a = swap ? kFy[k] : kFx[k], b = swap ? kFx[k] : kFy[k];
    if (mirrorU) a = 1 - a;
    if (mirrorV) b = 1 - b;
    corner.x = static_cast<float>(to.x + kFx[k] * to.w);
    corner.y = static_cast<float>(to.y + kFy[k] * to.h);
    corner.u = static_cast<float>(from.x + a * from.w) / tw;
    corner.v = static_cast<float>(from.y + b * from.h) / th;
    m_vertices.push_back(corner);
  }
  for (int k : {0, 1, 2, 0, 2, 3}) m_indices.push_back(static_cast<uint16_t>(base + k));
  return true;
}

void GlesGeometry::addTriangles(const SDL_Vertex* v, const int* indices, int count, int texelsWide, int texelsHigh) {
  for (int t = 0; t + 3 <= count; t += 3) addTriangle(v, indices + t, texelsWide, texelsHigh);
}

// As SDL's software triangles: corners cut to whole pixels, each corner's
// texel cut from its texture coordinate and, where the corners differ, the
// largest pulled in by one; a pixel takes the texel below the point its
// centre interpolates.
void GlesGeometry::addTriangle(const SDL_Vertex* v, const int* three, int texelsWide, int texelsHigh) {
  const float tw = static_cast<float>(texelsWide), th = static_cast<float>(texelsHigh);
  int s[3], t[3];
  for (int k = 0; k < 3; ++k) {
    s[k] = static_cast<int>(std::clamp(v[three[k]].tex_coord.x * tw, -1.0e6f, 1.0e6f));
    t[k] = static_cast<int>(std::clamp(v[three[k]].tex_coord.y * th, -1.0e6f, 1.0e6f));
  }
  pullInLargest(s);
  pullInLargest(t);
  const int s0 = std::min({s[0], s[1], s[2]}), s1 = std::max({s[0], s[1], s[2]});
  const int t0 = std::min({t[0], t[1], t[2]}), t1 = std::max({t[0], t[1], t[2]});
  for (int k = 0; k < 3; ++k) {
    GlVertex g = vertexOf(v[three[k]]);
    g.x = cut(g.x);
    g.y = cut(g.y);
    g.u = static_cast<float>(s[k]) / tw;
    g.v = static_cast<float>(t[k]) / th;
    g.uMin = (static_cast<float>(s0) + 0.5f) / tw;
    g.uMax = (static_cast<float>(s1) + 0.5f) / tw;
    g.vMin = (static_cast<float>(t0) + 0.5f) / th;
    g.vMax = (static_cast<float>(t1) + 0.5f) / th;
    m_indices.push_back(static_cast<uint16_t>(m_vertices.size()));
    m_vertices.push_back(g);
  }
}

}  // namespace eng::gles
