/*
 * Scrolls a taller inner container vertically behind a view the size of this node. The whole
 * scroll state is m_offset, the distance scrolled down from the top, and position setters, jumps
 * and drags all go through applyOffset, which clamps it and places the container. A drag remembers
 * its starting point and offset, and each move is computed from those. Drawing can be clipped to
 * the view's bounds.
 */
#include "eng/ui/ScrollView.h"

#include <algorithm>

#include "eng/render/Renderer.h"

namespace eng {

ScrollView* ScrollView::create() { return eng::create<ScrollView>(); }

bool ScrollView::init() {
  m_inner.reset(Widget::create());
  // applyOffset positions the container by its bottom left corner, which needs this anchor.
  m_inner->setAnchorPoint({0, 0});
  addChild(m_inner.get(), 0);
  applyOffset(0);
  return true;
}

void ScrollView::setInnerContainerSize(const Size& size) {
  m_inner->setContentSize({std::max(0.0f, size.width), std::max(0.0f, size.height)});
  // A smaller container may leave the old offset out of range, so it is clamped again.
  applyOffset(m_offset);
}

void ScrollView::addChildToInner(Node* child) { m_inner->addChild(child); }
void ScrollView::addChildToInner(Node* child, int zOrder) { m_inner->addChild(child, zOrder); }
void ScrollView::addChildToInner(Node* child, int zOrder, int tag) { m_inner->addChild(child, zOrder, tag); }

void ScrollView::applyOffset(float offset) {
  const float view = getContentSize().height, inner = m_inner->getContentSize().height;
  const float range = std::max(0.0f, inner - view);
  m_offset = offset > 0 ? std::min(offset, range) : 0;  // NaN gives 0
  // Local y grows upward. View 100, inner 300: offset 0 gives y = -200, top edges aligned; offset
  // 200 gives y = 0, bottom edges aligned. An inner height of 60 has no range and stays at y = 40,
  // against the top.
  m_inner->setPosition(0, view - inner + m_offset);
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
  // Inverts applyOffset's formula; x is ignored. With view 100 and inner 300, y = -150 becomes
  // offset 50.
  applyOffset(position.y - (getContentSize().height - m_inner->getContentSize().height));
}

void ScrollView::scrollToTop() { applyOffset(0); }

void ScrollView::scrollToBottom() { applyOffset(m_inner->getContentSize().height - getContentSize().height); }

bool ScrollView::isPointInVisibleArea(const Vec2& worldPoint) const {
  return Rect({0, 0}, getContentSize()).containsPoint(convertToNodeSpace(worldPoint));
}

bool ScrollView::onTouchBegan(const Vec2& worldPoint) {
  m_dragging = isPointInVisibleArea(worldPoint);
  if (m_dragging) {
    // Measured in this node's space, which stays still while the container moves under the finger.
    m_dragStart = convertToNodeSpace(worldPoint);
    m_dragStartOffset = m_offset;
  }
  return m_dragging;
}

void ScrollView::onTouchMoved(const Vec2& worldPoint) {
  if (!m_dragging) return;
  applyOffset(m_dragStartOffset + (convertToNodeSpace(worldPoint).y - m_dragStart.y));
}

void ScrollView::onTouchEnded(const Vec2& worldPoint) {
  // Applies the final point before the drag ends, because onTouchMoved does nothing once
  // m_dragging is false.
  onTouchMoved(worldPoint);
  m_dragging = false;
}

void ScrollView::visit(const DrawContext& ctx) {
  if (!isVisible()) return;
  if (!m_clipping || !ctx.renderer) {
    Widget::visit(ctx);
    return;
  }
  const AffineTransform toWorld = ctx.parentToWorld.concat(getNodeToParentTransform());
  ctx.renderer->pushClip(transformedBounds(toWorld, getContentSize()));
  Widget::visit(ctx);
  // Each pushClip needs this matching pop, or the clip would carry over to nodes drawn later.
  ctx.renderer->popClip();
}

Node* ScrollView::clone() const {
  ScrollView* s = ScrollView::create();
  s->copyNodeFrom(*this);
  s->copySpecialProperties(*this);
  for (const Node* c : getChildren())
    if (c != m_inner.get())
      if (Node* copy = c->clone()) s->addChild(copy, c->getLocalZOrder());
  return s;
}

void ScrollView::copySpecialProperties(const Widget& source) {
  const auto& o = static_cast<const ScrollView&>(source);
  m_clipping = o.m_clipping;
  m_inner->removeAllChildren();
  for (const Node* c : o.m_inner->getChildren())
    if (Node* copy = c->clone()) m_inner->addChild(copy, c->getLocalZOrder());
  m_inner->setContentSize(o.m_inner->getContentSize());
  // Comes after the container's size is set, since the clamping depends on it.
  applyOffset(o.m_offset);
}

}  // namespace eng
