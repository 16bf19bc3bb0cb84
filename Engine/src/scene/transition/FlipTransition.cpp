/*
 * Squeezes the outgoing scene to a line about the middle of the stage, then opens the incoming
 * scene out from it.
 */
#include "scene/transition/TransitionEffects.h"

namespace eng {

FlipTransition::FlipTransition(TransitionKind kind, float duration, Scene* incoming)
    : TransitionScene(kind, duration, incoming), m_horizontal(kind == TransitionKind::FlipHorizontal) {}

void FlipTransition::drawEffect(Renderer& r, const AffineTransform& toWorld, float t) {
  // The scenes swap at the half, where the flip stands edge-on.
  const bool firstHalf = t < 0.5f;
  // At t = 0.25 the outgoing scene has half its size along the axis, at 0.5 nothing, and at 0.75
  // the incoming one is at half.
  const float s = firstHalf ? 1 - 2 * t : 2 * t - 1;
  const Size& size = getContentSize();
  const AffineTransform squeeze =
      scalingAbout(m_horizontal ? s : 1, m_horizontal ? 1 : s, size.width / 2, size.height / 2);
  drawSceneThrough(firstHalf ? getOutScene() : getInScene(), r, toWorld, squeeze);
}

}  // namespace eng
