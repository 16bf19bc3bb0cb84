#pragma once
// The headless backend: draws nothing and remembers what it was asked to
// draw in the current frame, for the sim host and for tests. Keeps no pixels
// (readPixels is false). Recording reuses its storage, so a steady frame
// allocates nothing.
#include <vector>

#include "eng/render/Renderer.h"

namespace eng {

class NullRenderer : public Renderer {
 public:
  struct DrawRecord {
    uint64_t textureUid = 0;  // 0 for a solid fill
    int triangles = 0;
    BlendMode blend = BlendMode::Alpha;
    Rect bounds;           // box around the vertices, window points
    Color4B color;         // of the first vertex
    bool clipped = false;  // a clip was active
    Rect clip;             // the intersected clip, when `clipped`
  };

  void beginFrame(Size windowSize, Color4B clearColor) override;
  void endFrame() override;
  void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                     BlendMode blend) override;
  void pushClip(const Rect& windowRect) override;
  void popClip() override;

  int trianglesThisFrame() const { return m_triangles; }
  const std::vector<DrawRecord>& drawsThisFrame() const { return m_draws; }
  int framesFinished() const { return m_framesFinished; }
  Size windowSize() const { return m_windowSize; }
  Color4B clearColor() const { return m_clearColor; }
  int clipDepth() const { return static_cast<int>(m_clips.size()); }

 private:
  int m_triangles = 0;
  int m_framesFinished = 0;
  Size m_windowSize;
  Color4B m_clearColor;
  std::vector<DrawRecord> m_draws;
  std::vector<Rect> m_clips;
};

}  // namespace eng
