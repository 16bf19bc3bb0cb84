#pragma once
// A headless renderer that also keeps the vertices of every draw call, so
// tests can see where each quad landed and which part of a picture it shows.
#include <vector>

#include "eng/render/NullRenderer.h"
#include "eng/render/Texture.h"

namespace testing_support {

struct RecordedQuad {
  eng::Rect box;        // window points
  eng::Vec2 uvBottomLeft, uvTopRight;
  eng::Color4B color;
};

class RecordingRenderer : public eng::NullRenderer {
 public:
  struct Call {
    uint64_t textureUid = 0;
    eng::BlendMode blend = eng::BlendMode::Alpha;
    std::vector<eng::Vertex> vertices;
    // Quads as the engine builds them: four corners counter-clockwise from
    // the bottom-left.
    std::vector<RecordedQuad> quads() const {
      std::vector<RecordedQuad> out;
      for (size_t i = 0; i + 3 < vertices.size(); i += 4) {
        const auto& bl = vertices[i];
        const auto& tr = vertices[i + 2];
        eng::Rect box(bl.pos, eng::Size(tr.pos.x - bl.pos.x, tr.pos.y - bl.pos.y));
        out.push_back({box, {bl.u, bl.v}, {tr.u, tr.v}, bl.color});
      }
      return out;
    }
  };

  void beginFrame(eng::Size windowSize, eng::Color4B clearColor) override {
    NullRenderer::beginFrame(windowSize, clearColor);
    calls.clear();
  }
  void drawTriangles(eng::Texture* texture, const eng::Vertex* vertices, int vertexCount,
                     const int* indices, int indexCount, eng::BlendMode blend) override {
    NullRenderer::drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
    calls.push_back({texture ? texture->uid() : 0, blend,
                     std::vector<eng::Vertex>(vertices, vertices + vertexCount)});
  }

  std::vector<Call> calls;
};

}  // namespace testing_support
