/*
 * Moves the incoming scene in from one side of the stage, either over a resting outgoing scene or
 * pushing it out. The two matrix helpers at the top also serve other effects.
 */
#include "scene/transition/TransitionEffects.h"

namespace eng {

AffineTransform translation(float x, float y) {
  AffineTransform m;
  m.tx = x;
  m.ty = y;
  return m;
}

AffineTransform scalingAbout(float sx, float sy, float cx, float cy) {
  AffineTransform m;
  m.a = sx;
  m.d = sy;
  // Keeps the point (cx, cy) in place: with cx = 50 and sx = 0.5, tx is 25 and 0.5 * 50 + 25 = 50.
  m.tx = cx * (1 - sx);
  m.ty = cy * (1 - sy);
  return m;
}

namespace {
Vec2 startOffset(TransitionKind kind) {
  switch (kind) {
    case TransitionKind::SlideInLeft:
    case TransitionKind::MoveInLeft: return {-1, 0};
    case TransitionKind::SlideInRight:
    case TransitionKind::MoveInRight: return {1, 0};
    case TransitionKind::SlideInTop:
    case TransitionKind::MoveInTop: return {0, 1};  // y grows upward
    default: return {0, -1};
  }
}
}  // namespace

// m_pushesOut compares enum numbers, so the kinds that push must be numbered up to SlideInBottom
// and the others after it.
SlideTransition::SlideTransition(TransitionKind kind, float duration, Scene* incoming)
    : TransitionScene(kind, duration, incoming),
      m_from(startOffset(kind)),
      m_pushesOut(static_cast<int>(kind) <= static_cast<int>(TransitionKind::SlideInBottom)) {}

void SlideTransition::drawEffect(Renderer& r, const AffineTransform& toWorld, float t) {
  const Size& s = getContentSize();
  const Vec2 start(m_from.x * s.width, m_from.y * s.height);
  // When pushing, the scenes stay one stage apart: from the left at width 800 and t = 0.25, the
  // outgoing one is at 200 and the incoming at -600.
  const Vec2 out = m_pushesOut ? start * -t : Vec2();
  const Vec2 in = start * (1 - t);
  drawSceneThrough(getOutScene(), r, toWorld, translation(out.x, out.y));
  drawSceneThrough(getInScene(), r, toWorld, translation(in.x, in.y));
}

}  // namespace eng
