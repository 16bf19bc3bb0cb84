#include "scene/transition/TransitionEffects.h"

#include <cmath>

namespace eng {

FadeTransition::FadeTransition(TransitionKind kind, float duration, Scene* incoming)
    : TransitionScene(kind, duration, incoming),
      m_color(kind == TransitionKind::FadeWhite ? Color3B::white() : Color3B::black()) {}

void FadeTransition::drawEffect(Renderer& r, const AffineTransform& toWorld, float t) {
  // The colour is fully opaque at the half, where the scenes swap.
  const bool firstHalf = t < 0.5f;
  const float cover = firstHalf ? 2 * t : 2 - 2 * t;
  drawSceneThrough(firstHalf ? getOutScene() : getInScene(), r, toWorld, AffineTransform());
  drawCover(r, toWorld, Color4B(m_color.r, m_color.g, m_color.b, static_cast<uint8_t>(std::lround(255 * cover))));
}

}  // namespace eng
