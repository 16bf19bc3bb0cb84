/*
 * Keeps a copy of what a node tree draws, so that tests can measure it once the frame is over.
 * drawTree opens a frame and visits the node, whose draws arrive in drawTriangles; those the base
 * renderer accepts become a Call. The Call's bounds and u/v limits are then worked out from its
 * stored vertices.
 */
#include <algorithm>

#include "LayoutTestSupport.h"
#include "eng/scene/Node.h"

namespace layout_test {

namespace {
// Starts from the first vertex, so the list must not be empty.
template <class Get>
float extreme(const std::vector<eng::Vertex>& vs, Get get, bool wantMax) {
  float r = get(vs.front());
  for (const auto& v : vs) r = wantMax ? std::max(r, get(v)) : std::min(r, get(v));
  return r;
}
}  // namespace

eng::Rect RecordingRenderer::Call::bounds() const {
  auto x = [](const eng::Vertex& v) { return v.pos.x; };
  auto y = [](const eng::Vertex& v) { return v.pos.y; };
  float x0 = extreme(vertices, x, false), y0 = extreme(vertices, y, false);
  return {x0, y0, extreme(vertices, x, true) - x0, extreme(vertices, y, true) - y0};
}
float RecordingRenderer::Call::minU() const { return extreme(vertices, [](auto& v) { return v.u; }, false); }
float RecordingRenderer::Call::maxU() const { return extreme(vertices, [](auto& v) { return v.u; }, true); }
float RecordingRenderer::Call::minV() const { return extreme(vertices, [](auto& v) { return v.v; }, false); }
float RecordingRenderer::Call::maxV() const { return extreme(vertices, [](auto& v) { return v.v; }, true); }

void RecordingRenderer::drawTriangles(eng::Texture* texture, const eng::Vertex* vertices, int vertexCount,
                                      const int* indices, int indexCount, eng::BlendMode blend) {
  // The base class returns no result, so a draw counts as accepted only if its list grew.
  const size_t before = drawsThisFrame().size();
  NullRenderer::drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
  if (drawsThisFrame().size() == before) return;  // refused
  Call c;
  // Indices are resolved here; without them the vertices are taken in order.
  for (int i = 0; i < (indices ? indexCount : vertexCount); ++i)
    c.vertices.push_back(vertices[indices ? indices[i] : i]);
  c.clipped = drawsThisFrame().back().clipped;
  c.clip = drawsThisFrame().back().clip;
  calls.push_back(std::move(c));
}

// Starts from the identity transform and full opacity, so a parent's transform plays no part.
void RecordingRenderer::drawTree(eng::Node* node) {
  beginFrame({720, 1280}, {0, 0, 0, 255});
  node->visit(eng::DrawContext{this, eng::AffineTransform::identity(), 255, eng::Color3B::white()});
  endFrame();
}

}  // namespace layout_test
