#pragma once
// The node of a map's image layer or object layer: quads of pictures (the
// layer's picture, or its tile objects' tiles), built once, drawn in order,
// one draw call per run of quads sharing a picture.
#include <memory>
#include <vector>

#include "eng/scene/Node.h"
#include "render/QuadBatch.h"

namespace eng::detail {

class TMXQuadLayer : public Node {
 public:
  static TMXQuadLayer* create() { return eng::create<TMXQuadLayer>(); }

  // `box` in the layer's space (y up), as QuadBatch::addQuad takes it.
  void addQuad(Texture* picture, const Rect& box, const QuadUV& uv);
  // Corners in the layer's space, in the order of `uv`.
  void addQuad(Texture* picture, const std::array<Vec2, 4>& corners, const QuadUV& uv);
  size_t quadCount() const;

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) override;

 private:
  std::vector<std::unique_ptr<QuadBatch>> m_runs;
};

}  // namespace eng::detail
