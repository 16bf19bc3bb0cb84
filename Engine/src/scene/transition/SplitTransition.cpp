/*
 * Cuts the outgoing scene into strips that slide off over the incoming scene, which is drawn whole
 * underneath.
 */
#include "scene/transition/TransitionEffects.h"

#include "eng/render/Renderer.h"

namespace eng {

SplitTransition::SplitTransition(TransitionKind kind, float duration, Scene* incoming)
    : TransitionScene(kind, duration, incoming), m_rows(kind == TransitionKind::SplitRows) {}

void SplitTransition::drawEffect(Renderer& r, const AffineTransform& toWorld, float t) {
  drawSceneThrough(getInScene(), r, toWorld, AffineTransform());
  if (!getOutScene()) return;
  const Size& s = getContentSize();
  for (int i = 0; i < kStrips; ++i) {
    // Neighbouring strips leave in opposite directions.
    const float sign = (i % 2 == 0) ? -1.0f : 1.0f;
    const float f = static_cast<float>(i) / kStrips;
    Rect strip =
        m_rows ? Rect(0, f * s.height, s.width, s.height / kStrips) : Rect(f * s.width, 0, s.width / kStrips, s.height);
    const Vec2 shift = m_rows ? Vec2(sign * s.width * t, 0) : Vec2(0, sign * s.height * t);
    // The clip moves by the same shift as the scene, so each strip keeps showing its own slice. At
    // t = 0 the strips together cover the stage, and at 1 each has moved a full width or height.
    strip.origin += shift;
    pushLocalClip(r, toWorld, strip);
    drawSceneThrough(getOutScene(), r, toWorld, translation(shift.x, shift.y));
    r.popClip();
  }
}

}  // namespace eng
