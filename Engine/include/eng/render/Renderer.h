#pragma once
// Drawing behind an interface. Nodes describe what to draw in window points
// (origin bottom-left, y up); a backend maps that onto its target. Backends:
// NullRenderer (headless, counts what it is asked), SdlRenderer (SDL2,
// hardware or software, window or offscreen surface) and GlesRenderer
// (OpenGL ES 2, into the current context: a phone's screen).
// DamageRenderer stands in front of one and hands on only what changed.
#include <cstdint>
#include <vector>

#include "eng/base/Types.h"

namespace eng {

class Texture;

enum class BlendMode { Alpha, Additive };

// A rectangle of target pixels, origin at the target's top-left, y down.
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  int right() const { return x + w; }
  int bottom() const { return y + h; }
  PixelBox intersect(const PixelBox& o) const;
  bool operator==(const PixelBox& o) const = default;
};

struct Vertex {
  Vec2 pos;            // window points, y up
  Color4B color;       // modulates the texture (or is the fill without one)
  float u = 0, v = 0;  // texture coordinates, 0..1, v = 0 at the picture's top
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // `windowSize` is the size in points that the frame covers.
  virtual void beginFrame(Size windowSize, Color4B clearColor) = 0;
  virtual void endFrame() = 0;

  // Triangles given by index triples; with `indices` null the vertices are
  // taken three at a time. `texture` may be null: a solid fill. A call with an
  // index out of range or a count that is not a multiple of 3 is refused with
  // a log line and draws nothing.
  virtual void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, BlendMode blend) = 0;

  // Axis-aligned clipping in window points; nested clips intersect.
  virtual void pushClip(const Rect& windowRect) = 0;
  virtual void popClip() = 0;

  // The last finished frame as RGBA rows, top row first. False when the
  // backend keeps no pixels.
  virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) { return false; }

  // ---- repainting part of a frame ----------------------------------------
  // A target whose pixels outlive endFrame() can repaint only the parts of a
  // frame that changed: beginKeptFrame() starts a frame over the last one's
  // pixels, repaintRegion() clears one region to the clear colour and makes
  // it the outermost clip of the draws that follow, endKeptFrame() shows the
  // regions repainted (and only those).
  virtual bool keepsPixels() const { return false; }
  virtual void beginKeptFrame(Size windowSize, Color4B clearColor) { beginFrame(windowSize, clearColor); }
  virtual void repaintRegion(const PixelBox& region) {}
  virtual void endKeptFrame(const std::vector<PixelBox>& regions) { endFrame(); }
  // The target pixels a frame of `windowSize` points may touch when drawing
  // inside `windowRect` (rounded outwards), within the picture's area; and
  // that area itself. Meaningful for targets that keep pixels.
  virtual PixelBox pixelsCovering(Size windowSize, const Rect& windowRect) const { return {}; }
  virtual PixelBox pictureBox(Size windowSize) const { return {}; }
  // A target that keeps pixels may keep a copy of the frame as drawn so far
  // (true when it did), and start a region from that copy rather than from
  // the clear colour.
  virtual bool keepUnderlay() { return false; }
  virtual void repaintRegionFromUnderlay(const PixelBox& region) { repaintRegion(region); }
  // Makes the target's own copy of a picture before it is first drawn.
  // True when that took work now, false when there was nothing to do.
  virtual bool prepare(Texture* texture) { return false; }

  // A textured quad of `size` points whose local origin (0, 0) is its
  // bottom-left corner, placed by `transform`. `texRect` is in the picture's
  // pixels with the origin at its top-left corner.
  void drawQuad(Texture* texture, const Rect& texRect, const AffineTransform& transform, Size size, Color4B color,
                BlendMode blend = BlendMode::Alpha);
  // A solid rectangle in local space.
  void drawRect(const AffineTransform& transform, Size size, Color4B color);

  int drawCallsThisFrame() const { return m_drawCalls; }

 protected:
  // Triangles in a drawTriangles call, or -1 (logged) when the call is malformed.
  static int triangleCount(int vertexCount, const int* indices, int indexCount);

  int m_drawCalls = 0;
};

}  // namespace eng
