/*
 * Turns picture rectangles into texture coordinates and gathers quads in local space, four
 * vertices and six indices each. Drawing transforms the vertices into a second list, which is
 * reused until quads are added or cleared, or another transform or colour is passed. One index
 * list serves both, because the lists match position for position. Adding and clearing mark the
 * second list stale, so the rebuild waits for the next draw.
 */
#include "render/QuadBatch.h"

#include <utility>

namespace eng::detail {
namespace {
// Compares exactly, so the smallest movement causes a rebuild.
bool sameTransform(const AffineTransform& p, const AffineTransform& q) {
  return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}
}  // namespace

QuadUV quadUV(const Texture& texture, const Rect& texRect, bool flipH, bool flipV, bool flipDiagonal) {
  const float tw = static_cast<float>(texture.pixelWidth());
  const float th = static_cast<float>(texture.pixelHeight());
  // A texture without pixels gives 0 here instead of a division by zero.
  const float u0 = tw > 0 ? texRect.minX() / tw : 0, u1 = tw > 0 ? texRect.maxX() / tw : 0;
  const float v0 = th > 0 ? texRect.minY() / th : 0, v1 = th > 0 ? texRect.maxY() / th : 0;
  // Corners as fractions of the picture rectangle, x right and y down.
  constexpr Vec2 kCorners[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  QuadUV uv;
  for (int i = 0; i < 4; ++i) {
    // The flips are undone in reverse order to find which picture corner
    // lands on this quad corner.
    Vec2 q = kCorners[i];
    if (flipV) q.y = 1 - q.y;
    if (flipH) q.x = 1 - q.x;
    // With just the diagonal flip, the bottom-left corner (0, 1) becomes (1, 0) and shows the
    // picture's top-right.
    if (flipDiagonal) std::swap(q.x, q.y);
    uv[static_cast<size_t>(i)] = {u0 + q.x * (u1 - u0), v0 + q.y * (v1 - v0)};
  }
  return uv;
}

void QuadBatch::clear() {
  m_local.clear();
  m_indices.clear();
  m_worldValid = false;
}

void QuadBatch::addQuad(const Rect& box, const QuadUV& uv) {
  addQuad({Vec2{box.minX(), box.minY()}, Vec2{box.maxX(), box.minY()}, Vec2{box.maxX(), box.maxY()},
           Vec2{box.minX(), box.maxY()}},
          uv);
}

void QuadBatch::addQuad(const std::array<Vec2, 4>& corners, const QuadUV& uv) {
  const int base = static_cast<int>(m_local.size());
  for (int i = 0; i < 4; ++i) {
    Vertex v;
    v.pos = corners[static_cast<size_t>(i)];
    v.u = uv[static_cast<size_t>(i)].x;
    v.v = uv[static_cast<size_t>(i)].y;
    m_local.push_back(v);
  }
  // Indices count on from the vertices already stored: the second quad has base 4 and adds 4, 5,
  // 6, 4, 6, 7.
  for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + i);
  m_worldValid = false;
}

void QuadBatch::draw(Renderer& r, const AffineTransform& toWorld, Color4B color, BlendMode blend) {
  if (m_local.empty() || color.a == 0) return;
  if (!m_worldValid || !sameTransform(toWorld, m_worldTransform) || !(color == m_worldColor)) {
    m_world.resize(m_local.size());
    for (size_t i = 0; i < m_local.size(); ++i) {
      m_world[i] = m_local[i];
      m_world[i].pos = toWorld.apply(m_local[i].pos);
      m_world[i].color = color;
    }
    m_worldTransform = toWorld;
    m_worldColor = color;
    m_worldValid = true;
  }
  r.drawTriangles(m_texture.get(), m_world.data(), static_cast<int>(m_world.size()), m_indices.data(),
                  static_cast<int>(m_indices.size()), blend);
}

}  // namespace eng::detail
