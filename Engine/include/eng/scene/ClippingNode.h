#pragma once
// A node that lets its subtree draw only inside a rectangle of its own space.
// The clip is axis-aligned in the window: under rotation it is the box
// around the turned rectangle. Without a rectangle it draws as a plain node.
#include <optional>

#include "eng/scene/Node.h"

namespace eng {

class ClippingNode : public Node {
 public:
  static ClippingNode* create() { return eng::create<ClippingNode>(); }

  void setClipRect(const Rect& rect) { m_clip = rect; }
  void clearClip() { m_clip.reset(); }
  const std::optional<Rect>& getClipRect() const { return m_clip; }

  void visit(const DrawContext& ctx) override;

 private:
  std::optional<Rect> m_clip;
};

}  // namespace eng
