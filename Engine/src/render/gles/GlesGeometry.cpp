#include "render/gles/GlesGeometry.h"

#include <algorithm>
#include <cmath>

#include "render/UprightQuad.h"

namespace eng::gles {
namespace {

// Within this of its part's texel count, an upright picture is taken as
// drawn at its own size: float placement leaves such crumbs.
constexpr float kSameSize = 1.0f / 64.0f;

// As the software renderer cuts a corner to a whole pixel (towards zero),
// kept in a range an int holds.
float cut(float v) { return static_cast<float>(static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f))); }
int whole(float v) { return static_cast<int>(std::lround(std::clamp(v, -1.0e6f, 1.0e6f))); }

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

bool GlesGeometry::add(const SDL_Vertex* v, const int* indices, int count, int texelsWide, int texelsHigh) {
  if (m_vertices.size() + static_cast<size_t>(count) > kMaxVertices) return false;
  bool drawn = false;
  if (count == 6) addUpright(v, indices, texelsWide, texelsHigh, drawn);
  if (!drawn) addTriangles(v, indices, count, texelsWide, texelsHigh);
  return true;
}

void GlesGeometry::addUpright(const SDL_Vertex* v, const int* six, int texelsWide, int texelsHigh, bool& drawn) {
  detail::UprightQuad q;
  if (!detail::findUprightQuad(v, six, q)) return;
  drawn = true;
  const float tw = static_cast<float>(texelsWide), th = static_cast<float>(texelsHigh);
  const int x0 = whole(q.u0 * tw), x1 = whole(q.u1 * tw), y0 = whole(q.v0 * th), y1 = whole(q.v1 * th);
  const float width = q.right - q.left, height = q.bottom - q.top;
  const bool sameWidth = std::abs(width - static_cast<float>(x1 - x0)) < kSameSize;
  const bool sameHeight = std::abs(height - static_cast<float>(y1 - y0)) < kSameSize;
  const float w = sameWidth ? static_cast<float>(x1 - x0) : cut(width);
  const float h = sameHeight ? static_cast<float>(y1 - y0) : cut(height);
  if (w <= 0 || h <= 0 || x1 <= x0 || y1 <= y0) return;  // no whole pixel or texel: nothing shows
  const float left = cut(q.left), top = cut(q.top);
  GlVertex corner;
  corner.r = q.color.r;
  corner.g = q.color.g;
  corner.b = q.color.b;
  corner.a = q.color.a;
  corner.uMin = (static_cast<float>(x0) + 0.5f) / tw;
  corner.uMax = (static_cast<float>(x1) - 0.5f) / tw;
  corner.vMin = (static_cast<float>(y0) + 0.5f) / th;
  corner.vMax = (static_cast<float>(y1) - 0.5f) / th;
  corner.nearest = sameWidth && sameHeight ? 1.0f : 0.0f;
  const float u0 = static_cast<float>(x0) / tw, u1 = static_cast<float>(x1) / tw;
  const float v0 = static_cast<float>(y0) / th, v1 = static_cast<float>(y1) / th;
  const auto base = static_cast<uint16_t>(m_vertices.size());
  const float xs[4] = {left, left + w, left + w, left}, ys[4] = {top, top, top + h, top + h};
  const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  for (int k = 0; k < 4; ++k) {
    corner.x = xs[k];
    corner.y = ys[k];
    corner.u = us[k];
    corner.v = vs[k];
    m_vertices.push_back(corner);
  }
  for (int k : {0, 1, 2, 0, 2, 3}) m_indices.push_back(static_cast<uint16_t>(base + k));
}

void GlesGeometry::addTriangles(const SDL_Vertex* v, const int* indices, int count, int texelsWide,
                                int texelsHigh) {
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
