/*
 * Draws a rectangle of the node's content size in a fill colour, multiplied by the inherited
 * colour and opacity.
 */
#include "eng/ui/Panel.h"

#include "eng/render/Renderer.h"

namespace eng {

Panel* Panel::create() { return eng::create<Panel>(); }

Panel* Panel::create(const Size& size, const Color4B& fill) {
  Panel* p = create();
  p->setContentSize(size);
  p->setFillColor(fill);
  return p;
}

void Panel::draw(Renderer& r, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) {
  const Size& box = getContentSize();
  // Channels multiply as fractions of 255: a fill alpha of 128 at opacity 128 gives 64. Very low
  // products truncate to 0 and skip the draw.
  const auto alpha = static_cast<uint8_t>(m_fill.a * opacity / 255);
  if (alpha == 0 || box.width <= 0 || box.height <= 0) return;
  Color4B c(static_cast<uint8_t>(m_fill.r * color.r / 255), static_cast<uint8_t>(m_fill.g * color.g / 255),
            static_cast<uint8_t>(m_fill.b * color.b / 255), alpha);
  r.drawRect(toWorld, box, c);
}

void Panel::copySpecialProperties(const Widget& source) { m_fill = static_cast<const Panel&>(source).m_fill; }

}  // namespace eng
