#pragma once
// A renderer in front of another that hands a frame on only when it differs
// from the last one handed on. A still screen (a board waiting for a tap)
// then costs a walk of the scene and no drawing at all, which keeps an idle
// desktop window from burning a core on a software rasteriser.
//
// The comparison is exact: every triangle, colour, texture, blend and clip
// of the frame. Pictures are immutable per texture identity, so equal
// identities mean equal pixels. Call forceNextFrame() when the target lost
// its contents (a window uncovered or resized).
#include <cstdint>
#include <vector>

#include "eng/render/Renderer.h"

namespace eng {

class ChangeSkippingRenderer : public Renderer {
 public:
  explicit ChangeSkippingRenderer(Renderer& target) : m_target(target) {}

  void forceNextFrame() { m_force = true; }
  // Whether the last finished frame was the same as the one before it.
  bool lastFrameSkipped() const { return m_skipped; }
  unsigned long long framesHandedOn() const { return m_handedOn; }

  void beginFrame(Size windowSize, Color4B clearColor) override;
  void endFrame() override;
  void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount, BlendMode blend) override;
  void pushClip(const Rect& windowRect) override;
  void popClip() override;
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
    return m_target.readPixels(rgba, width, height);
  }

 private:
  enum class Op : uint8_t { Draw, PushClip, PopClip };
  struct Command {
    Op op = Op::Draw;
    BlendMode blend = BlendMode::Alpha;
    Texture* texture = nullptr;  // valid during the frame only
    uint64_t textureUid = 0;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    Rect clip;
    bool operator==(const Command& o) const;
  };
  struct Frame {
    Size size;
    Color4B clear;
    std::vector<Command> commands;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    void clearAll();
    bool operator==(const Frame& o) const;
  };
  void replay(const Frame& f);

  Renderer& m_target;
  Frame m_current, m_previous;
  bool m_force = true;
  bool m_skipped = false;
  unsigned long long m_handedOn = 0;
};

}  // namespace eng
