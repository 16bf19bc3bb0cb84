/*
 * Paints the incoming scene whole, then the outgoing scene clipped to the part the fold has not
 * reached, then a shadow strip and a plain rectangle for the page's back. This order is needed
 * because each step covers part of what was drawn before it.
 */
#include "scene/transition/TransitionEffects.h"

#include <algorithm>

#include "eng/render/Renderer.h"

namespace eng {
namespace {
constexpr Color4B kPageBack{232, 228, 220, 255};
constexpr Color4B kShadow{0, 0, 0, 72};
constexpr float kShadowWidth = 24;
}  // namespace

PageTurnTransition::PageTurnTransition(TransitionKind kind, float duration, Scene* incoming)
    : TransitionScene(kind, duration, incoming), m_forward(kind == TransitionKind::PageTurnForward) {}

void PageTurnTransition::drawEffect(Renderer& r, const AffineTransform& toWorld, float t) {
  const Size& s = getContentSize();
  const float w = s.width, h = s.height;
  drawSceneThrough(getInScene(), r, toWorld, AffineTransform());
  // The fold runs from the turning edge across the page; what has been turned
  // over lies mirrored on the still-flat side of the fold.
  const float fold = m_forward ? w * (1 - t) : w * t;
  // With w = 800, going forward, t = 0.25 gives fold 600, turned 200 and a back from 400 to 600.
  // At t = 0.75 the fold is at 200, so the back is cut to 0..200.
  const float turned = m_forward ? w - fold : fold;  // width already lifted
  Rect flat = m_forward ? Rect(0, 0, fold, h) : Rect(fold, 0, w - fold, h);
  Rect back = m_forward ? Rect(std::max(0.0f, fold - turned), 0, std::min(turned, fold), h)
                        : Rect(fold, 0, std::min(turned, w - fold), h);
  Rect shadow = m_forward ? Rect(fold, 0, std::min(kShadowWidth, w - fold), h)
                          : Rect(std::max(0.0f, fold - kShadowWidth), 0, std::min(kShadowWidth, fold), h);
  // At t = 1 nothing flat is left, so the outgoing scene is not drawn.
  if (flat.size.width > 0) {
    pushLocalClip(r, toWorld, flat);
    drawSceneThrough(getOutScene(), r, toWorld, AffineTransform());
    r.popClip();
  }
  if (shadow.size.width > 0 && back.size.width > 0)
    r.drawRect(toWorld.concat(translation(shadow.minX(), 0)), shadow.size, kShadow);
  if (back.size.width > 0) r.drawRect(toWorld.concat(translation(back.minX(), 0)), back.size, kPageBack);
}

}  // namespace eng
