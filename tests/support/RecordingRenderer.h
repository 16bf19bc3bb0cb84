#pragma once
// A headless renderer that also keeps every draw call it accepts: the
// picture, the blend mode, the clip and each triangle's vertices, so tests
// can see where each quad landed and which part of a picture it shows.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "eng/render/NullRenderer.h"
#include "eng/render/Texture.h"
#include "eng/scene/Node.h"

namespace testing_support {

struct RecordedQuad {
  eng::Rect box;  // window points
  eng::Vec2 uvBottomLeft, uvTopRight;
  eng::Color4B color;
};

class RecordingRenderer : public eng::NullRenderer {
 public:
  struct Call {
    uint64_t textureUid = 0;
    eng::BlendMode blend = eng::BlendMode::Alpha;
    std::vector<eng::Vertex> vertices;  // three per triangle
    bool clipped = false;
    eng::Rect clip;

    // Quads as the engine builds them: two triangles over four corners
    // counter-clockwise from the bottom-left, the first and third corner
    // being the bottom-left and the top-right.
    std::vector<RecordedQuad> quads() const {
      std::vector<RecordedQuad> out;
      for (size_t i = 0; i + 5 < vertices.size(); i += 6) {
        const eng::Vertex& bl = vertices[i];
        const eng::Vertex& tr = vertices[i + 2];
        eng::Rect box(bl.pos, eng::Size(tr.pos.x - bl.pos.x, tr.pos.y - bl.pos.y));
        out.push_back({box, {bl.u, bl.v}, {tr.u, tr.v}, bl.color});
      }
      return out;
    }
    eng::Rect bounds() const {
      auto x = [](const eng::Vertex& v) { return v.pos.x; };
      auto y = [](const eng::Vertex& v) { return v.pos.y; };
      const float x0 = extreme(x, false), y0 = extreme(y, false);
      return {x0, y0, extreme(x, true) - x0, extreme(y, true) - y0};
    }
    // Range of the texture coordinates used.
    float minU() const {
      return extreme([](const eng::Vertex& v) { return v.u; }, false);
    }
    float maxU() const {
      return extreme([](const eng::Vertex& v) { return v.u; }, true);
    }
    float minV() const {
      return extreme([](const eng::Vertex& v) { return v.v; }, false);
    }
    float maxV() const {
      return extreme([](const eng::Vertex& v) { return v.v; }, true);
    }

   private:
    template <class Get>
    float extreme(Get get, bool wantMax) const {
      float r = get(vertices.front());
      for (const auto& v : vertices) r = wantMax ? std::max(r, get(v)) : std::min(r, get(v));
      return r;
    }
  };

  void beginFrame(eng::Size windowSize, eng::Color4B clearColor) override {
    NullRenderer::beginFrame(windowSize, clearColor);
    calls.clear();
  }

  // A call with nothing to draw is refused by the null renderer and not kept.
  void drawTriangles(eng::Texture* texture, const eng::Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount, eng::BlendMode blend) override {
    const size_t before = drawsThisFrame().size();
    NullRenderer::drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
    if (drawsThisFrame().size() == before) return;
    Call c;
    c.textureUid = texture ? texture->uid() : 0;
    c.blend = blend;
    for (int i = 0; i < (indices ? indexCount : vertexCount); ++i)
      c.vertices.push_back(vertices[indices ? indices[i] : i]);
    c.clipped = drawsThisFrame().back().clipped;
    c.clip = drawsThisFrame().back().clip;
    calls.push_back(std::move(c));
  }

  // Draws `node`'s subtree as if it were a child of a 720 x 1280 window.
  void drawTree(eng::Node* node) {
    beginFrame({720, 1280}, {0, 0, 0, 255});
    node->visit(eng::DrawContext{this, eng::AffineTransform::identity(), 255, eng::Color3B::white()});
    endFrame();
  }

  std::vector<Call> calls;
};

}  // namespace testing_support
