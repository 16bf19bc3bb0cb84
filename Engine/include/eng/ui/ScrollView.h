#pragma once
// A vertically scrolling view. Its content size is the visible area; an
// inner container of its own size holds the items and moves up and down
// inside it. Items go into the inner container (addChildToInner, or
// getInnerContainer()->addChild); remove them there too.
//
// Offsets are clamped so the inner container never leaves the view: when it
// is taller than the view it moves between "top edges together" and "bottom
// edges together"; when it is shorter it stays with its top at the view's top.
// Resizing the view or the inner container keeps the distance scrolled from
// the top (clamped).
//
// Drawing is clipped to the view's area (the window-space box around it).
// Touches are forwarded by the owner in window points; there is no inertia:
// the content follows the finger and stops when it is lifted.
#include "eng/base/Ref.h"
#include "eng/ui/Widget.h"

namespace eng {

class ScrollView : public Widget {
 public:
  static ScrollView* create();
  bool init() override;

  Widget* getInnerContainer() const { return m_inner.get(); }
  void setInnerContainerSize(const Size& size);
  const Size& getInnerContainerSize() const { return m_inner->getContentSize(); }
  void addChildToInner(Node* child);
  void addChildToInner(Node* child, int zOrder);
  void addChildToInner(Node* child, int zOrder, int tag);

  // The inner container's bottom-left corner in the view's space (clamped).
  Vec2 getInnerContainerPosition() const { return m_inner->getPosition(); }
  void setInnerContainerPosition(const Vec2& position);
  void scrollToTop();
  void scrollToBottom();

  void setClippingEnabled(bool clip) { m_clipping = clip; }
  bool isClippingEnabled() const { return m_clipping; }

  bool isPointInVisibleArea(const Vec2& worldPoint) const;
  // A drag starts only inside the visible area; moves and the end follow it.
  bool onTouchBegan(const Vec2& worldPoint);
  void onTouchMoved(const Vec2& worldPoint);
  void onTouchEnded(const Vec2& worldPoint);
  void onTouchCancelled() { m_dragging = false; }
  bool isDragging() const { return m_dragging; }

  void visit(const DrawContext& ctx) override;
  Node* clone() const override;

 protected:
  Widget* createCloneInstance() const override { return ScrollView::create(); }
  void copySpecialProperties(const Widget& source) override;
  void onContentSizeChanged() override { applyOffset(m_offset); }

 private:
  // `offset`: how far the inner container is scrolled up from the top.
  void applyOffset(float offset);
  RefPtr<Widget> m_inner;  // also a child; kept even if someone removes it
  float m_offset = 0;
  bool m_clipping = true;
  bool m_dragging = false;
  Vec2 m_dragStart;
  float m_dragStartOffset = 0;
};

}  // namespace eng
