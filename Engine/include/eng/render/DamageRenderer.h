#pragma once
// A renderer in front of another that hands on only what changed since the
// last frame it handed on. The frame's draw list is kept and compared with
// the last one: the draws found in only one of the two mark the target
// pixels they cover as damaged. On a target that keeps its pixels only the
// damaged regions are cleared and drawn again (each draw that touches one,
// clipped to it) and shown; other targets get a frame that differs whole.
// A still screen costs a walk of the scene and a comparison, and nothing
// reaches the target.
//
// Exact: a pixel outside every damaged region is covered by the same draws,
// in the same order, as in the frame before, so it keeps its value, and the
// target's draws give the same pixels clipped as unclipped. Pictures are
// immutable per texture identity, so equal identities mean equal pixels.
//
// Leading draws that stay the same frame after frame (the backdrop, a tile
// map) are drawn once and kept by the target as an underlay; a region
// starts from its pixels and draws only what lies above.
//
// What nobody can see is not drawn: the draws before the last one that
// covers the whole window with an opaque picture (a full-screen opaque
// layer) are neither compared nor handed on; their pictures are handed to
// the target to prepare, one a frame, so they are ready when they show.
//
// Call forceFullFrame() when the target lost its contents (a window resized).
// A steady frame allocates nothing: the lists keep their storage.
#include <array>
#include <cstdint>
#include <vector>

#include "eng/render/Renderer.h"

namespace eng {

class DamageRenderer : public Renderer {
 public:
  explicit DamageRenderer(Renderer& target) : m_target(target) {}

  // The next frame goes to the target whole, changed or not.
  void forceFullFrame() { m_force = true; }

  // Frames in which anything reached the target.
  unsigned long long framesHandedOn() const { return m_handedOn; }
  // The last frame was the same as the one before: nothing was handed on.
  bool lastFrameSkipped() const { return m_skipped; }
  // The regions repainted by the last frame handed on in parts; empty when
  // it went whole.
  const std::vector<PixelBox>& lastRegions() const { return m_regions; }
  // Leading draws the target keeps drawn as an underlay now (0: none).
  size_t underlayDraws() const { return m_underlayDraws; }
  // Whole frames drawn over the kept underlay instead of from nothing.
  unsigned long long wholeFramesOverUnderlay() const { return m_wholeOverUnderlay; }
  // Draws of the last frame that were hidden under a full-window opaque one.
  int hiddenDrawsLastFrame() const { return static_cast<int>(m_previous.firstShown); }

  void beginFrame(Size windowSize, Color4B clearColor) override;
  void endFrame() override;
  void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                     BlendMode blend) override;
  void pushClip(const Rect& windowRect) override;
  void popClip() override;
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
    return m_target.readPixels(rgba, width, height);
  }

 private:
  struct Draw {
    Texture* texture = nullptr;  // valid during its frame only
    uint64_t textureUid = 0;
    BlendMode blend = BlendMode::Alpha;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // no indices: 0
    bool clipped = false;
    Rect clip;        // window points, the clips in force intersected
    Rect bounds;      // of the vertices
    PixelBox pixels;  // what it may touch on the target, filled when needed
  };
  struct Frame {
    Size size;
    Color4B clear;
    std::vector<Draw> draws;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<size_t> covers;  // draws over the whole window, maybe opaque
    size_t firstShown = 0;       // draws before it are hidden
    void reset();
    void findFirstShown();
  };

  bool sameDraw(const Draw& a, const Frame& fa, const Draw& b, const Frame& fb) const;
  bool coversWindow(const Draw& d, const Frame& f) const;
  void prepareHidden(const Frame& f);
  // Marks what the draws found in one frame only cover; false when the two
  // frames show the same.
  bool findDamage();
  void markDamaged(const Draw& d, const Frame& f);
  PixelBox pixelsOf(const Draw& d, const Frame& f, const Rect& part) const;
  void markBox(const PixelBox& box);
  void collectRegions();
  void handOnWhole(const Frame& f, size_t underlay);
  void handOnWholeOverUnderlay(const Frame& f, size_t underlay);
  void replayFrom(const Frame& f, size_t first, size_t underlay);
  size_t underlayToKeep() const;
  void notePrefix(size_t prefix);
  void handOnRegions(Frame& f);
  void replay(const Frame& f, const Draw& d);

  Renderer& m_target;
  Frame m_current, m_previous;
  std::vector<Rect> m_clipStack;
  bool m_force = true;
  bool m_skipped = false;
  unsigned long long m_handedOn = 0;
  // Damage is gathered on a grid of tiles over the picture.
  static constexpr int kTile = 32;
  PixelBox m_picture;
  int m_columns = 0, m_rows = 0;
  std::vector<uint8_t> m_tiles;
  bool m_anyDamage = false;
  std::vector<PixelBox> m_regions;
  // Leading draws this frame shares with the last one, and how many of them
  // the target keeps drawn as an underlay (0: none).
  size_t m_commonPrefix = 0;
  size_t m_underlayDraws = 0;
  // The common prefixes of the last frames, oldest overwritten first.
  std::array<size_t, 16> m_recentPrefixes{};
  size_t m_nextRecent = 0;
  unsigned long long m_wholeOverUnderlay = 0;
  std::vector<PixelBox> m_wholePicture;  // the one region of a whole frame over the underlay
  // A clip the replay pushed on the target and has not popped yet.
  bool m_replayClipped = false;
  Rect m_replayClip;
};

}  // namespace eng
