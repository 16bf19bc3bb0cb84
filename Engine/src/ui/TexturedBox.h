#pragma once
// Maps points of a node's content box onto a picture rectangle, so widgets
// that draw only part of a picture (bars, timers, atlas glyphs) can emit
// vertices whose texture coordinates follow their positions.
#include "eng/render/Renderer.h"
#include "eng/render/Texture.h"

namespace eng {

class TexturedBox {
 public:
  // `texRect` is in picture pixels, origin at the picture's top-left; it is
  // shown stretched over a box of `box` local points.
  TexturedBox(const Texture& texture, const Rect& texRect, Size box)
      : m_tw(static_cast<float>(texture.pixelWidth())),
        m_th(static_cast<float>(texture.pixelHeight())),
        m_rect(texRect),
        m_box(box) {}

  // Draws the part of the box inside `local` (a rectangle in box points).
  void drawPart(Renderer& r, Texture* texture, const Rect& local, const AffineTransform& toWorld, Color4B color) const {
    const Vertex quad[4] = {
        vertex({local.minX(), local.minY()}, toWorld, color), vertex({local.maxX(), local.minY()}, toWorld, color),
        vertex({local.maxX(), local.maxY()}, toWorld, color), vertex({local.minX(), local.maxY()}, toWorld, color)};
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    r.drawTriangles(texture, quad, 4, kIndices, 6, BlendMode::Alpha);
  }

  bool drawable() const { return m_tw > 0 && m_th > 0 && m_box.width > 0 && m_box.height > 0; }

  Vertex vertex(Vec2 local, const AffineTransform& toWorld, Color4B color) const {
    Vertex v;
    v.pos = toWorld.apply(local);
    v.color = color;
    v.u = (m_rect.minX() + local.x / m_box.width * m_rect.size.width) / m_tw;
    // Local y grows upward, picture rows downward.
    v.v = (m_rect.minY() + (1.0f - local.y / m_box.height) * m_rect.size.height) / m_th;
    return v;
  }

 private:
  float m_tw, m_th;
  Rect m_rect;
  Size m_box;
};

// Colour a widget draws a picture with: its displayed colour and opacity.
inline Color4B tint(const Color3B& color, uint8_t opacity) { return {color.r, color.g, color.b, opacity}; }

}  // namespace eng
