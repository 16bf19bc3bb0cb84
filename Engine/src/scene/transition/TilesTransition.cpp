/*
 * Draws the new scene whole, then lays the old scene over it once per grid tile, each time clipped
 * to that tile and at the tile's own opacity. waveDelay turns a tile's centre into its turn in the
 * wave, and drawEffect turns that and t into the opacity.
 */
#include "scene/transition/TransitionEffects.h"

#include <algorithm>
#include <cmath>

#include "eng/render/Renderer.h"

namespace eng {

TilesTransition::TilesTransition(TransitionKind kind, float duration, Scene* incoming)
    : TransitionScene(kind, duration, incoming) {}

float TilesTransition::waveDelay(float u, float v) const {
  switch (getKind()) {
    case TransitionKind::TilesFadeUp: return v;
    case TransitionKind::TilesFadeDown: return 1 - v;
    case TransitionKind::TilesFadeTopRight: return (u + v) / 2;
    default: return 1 - (u + v) / 2;
  }
}

void TilesTransition::drawEffect(Renderer& r, const AffineTransform& toWorld, float t) {
  drawSceneThrough(getInScene(), r, toWorld, AffineTransform());
  if (!getOutScene()) return;
  const Size& s = getContentSize();
  if (s.width <= 0 || s.height <= 0) return;
  // Roughly square tiles whatever the window's shape.
  const int rows = std::max(1, static_cast<int>(std::lround(kColumns * s.height / s.width)));
  const float tw = s.width / kColumns, th = s.height / static_cast<float>(rows);
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      const float u = (static_cast<float>(col) + 0.5f) / kColumns;
      const float v = (static_cast<float>(row) + 0.5f) / static_cast<float>(rows);
      // A fixed scatter keeps neighbours of one wave front apart, so the
      // tiles show as tiles; every tile is gone at t = 1.
      const float scatter = static_cast<float>((col * 7 + row * 3) % 5) / 4;
      const float delay = waveDelay(u, v) * (1 - kScatter) + scatter * kScatter;
      // The delay is scaled by 0.65 so that the last tile still has its full fade: delay 0.5 fades
      // from t = 0.325 to 0.675, delay 1 from 0.65 to 1.
      const float p = std::clamp((t - delay * (1 - kFadeSpan)) / kFadeSpan, 0.0f, 1.0f);
      const auto opacity = static_cast<uint8_t>(std::lround(255 * (1 - p)));
      if (opacity == 0) continue;
      pushLocalClip(r, toWorld, Rect(static_cast<float>(col) * tw, static_cast<float>(row) * th, tw, th));
      drawSceneThrough(getOutScene(), r, toWorld, AffineTransform(), opacity);
      r.popClip();
    }
  }
}

}  // namespace eng
