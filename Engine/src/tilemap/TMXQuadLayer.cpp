/*
 * Collects quads into runs that share a picture and draws the runs in the order they were added.
 */
#include "tilemap/TMXQuadLayer.h"

namespace eng::detail {

void TMXQuadLayer::addQuad(Texture* picture, const Rect& box, const QuadUV& uv) {
  // The corners go round from bottom-left to bottom-right, top-right and top-left.
  addQuad(picture,
          {Vec2{box.minX(), box.minY()}, Vec2{box.maxX(), box.minY()}, Vec2{box.maxX(), box.maxY()},
           Vec2{box.minX(), box.maxY()}},
          uv);
}

void TMXQuadLayer::addQuad(Texture* picture, const std::array<Vec2, 4>& corners, const QuadUV& uv) {
  // Only the last run is open to new quads; joining an older one would change which quad covers
  // which.
  if (m_runs.empty() || m_runs.back()->texture() != picture) m_runs.push_back(std::make_unique<QuadBatch>(picture));
  m_runs.back()->addQuad(corners, uv);
}

size_t TMXQuadLayer::quadCount() const {
  size_t n = 0;
  for (const auto& run : m_runs) n += run->quadCount();
  return n;
}

void TMXQuadLayer::draw(Renderer& r, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) {
  const Color4B tint(color.r, color.g, color.b, opacity);
  for (auto& run : m_runs) run->draw(r, toWorld, tint);
}

}  // namespace eng::detail
