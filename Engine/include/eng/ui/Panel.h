#pragma once
// A solid rectangle over the widget's content box (dimmers, plates). The fill
// is tinted by the node's colour and faded by its opacity like any drawing.
#include "eng/ui/Widget.h"

namespace eng {

class Panel : public Widget {
 public:
  static Panel* create();
  static Panel* create(const Size& size, const Color4B& fill);

  void setFillColor(const Color4B& fill) { m_fill = fill; }
  const Color4B& getFillColor() const { return m_fill; }

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) override;

 protected:
  Widget* createCloneInstance() const override { return Panel::create(); }
  void copySpecialProperties(const Widget& source) override;

 private:
  Color4B m_fill{0, 0, 0, 0};
};

}  // namespace eng
