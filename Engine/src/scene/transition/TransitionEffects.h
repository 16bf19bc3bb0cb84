#pragma once
// The effect families behind createTransition(); private to the engine.
#include "eng/scene/Transition.h"

namespace eng {

// Kinds 1-8: the new scene comes in from an edge; the slide kinds push the
// old scene out the other side, the move-in kinds cover it.
class SlideTransition : public TransitionScene {
 public:
  SlideTransition(TransitionKind kind, float duration, Scene* incoming);

 protected:
  void drawEffect(Renderer& r, const AffineTransform& toWorld, float t) override;

 private:
  Vec2 m_from;  // where the new scene starts, in units of the scene's size
  bool m_pushesOut;
};

// Kinds 9-10: the old scene shrinks to a line through the centre, the new
// one grows back out of it.
class FlipTransition : public TransitionScene {
 public:
  FlipTransition(TransitionKind kind, float duration, Scene* incoming);

 protected:
  void drawEffect(Renderer& r, const AffineTransform& toWorld, float t) override;

 private:
  bool m_horizontal;
};

// Kinds 11-12: a fold line crosses the old scene; the part behind it shows
// the page's pale back, the new scene lies underneath.
class PageTurnTransition : public TransitionScene {
 public:
  PageTurnTransition(TransitionKind kind, float duration, Scene* incoming);

 protected:
  void drawEffect(Renderer& r, const AffineTransform& toWorld, float t) override;

 private:
  bool m_forward;
};

// Kinds 13-16: the old scene is drawn tile by tile; a wave crossing the
// grid fades the tiles out over the new scene.
class TilesTransition : public TransitionScene {
 public:
  static constexpr int kColumns = 8;
  // Share of the duration that one tile takes to fade.
  static constexpr float kFadeSpan = 0.35f;
  // Share of a tile's delay that does not follow the wave.
  static constexpr float kScatter = 0.15f;
  TilesTransition(TransitionKind kind, float duration, Scene* incoming);

 protected:
  void drawEffect(Renderer& r, const AffineTransform& toWorld, float t) override;

 private:
  // Where the wave reaches a point (fractions of the size) first: 0 .. 1.
  float waveDelay(float u, float v) const;
};

// Kinds 17-18: the old scene is cut into strips that slide apart.
class SplitTransition : public TransitionScene {
 public:
  static constexpr int kStrips = 6;
  SplitTransition(TransitionKind kind, float duration, Scene* incoming);

 protected:
  void drawEffect(Renderer& r, const AffineTransform& toWorld, float t) override;

 private:
  bool m_rows;
};

// Kinds 19-20: the old scene fades to a colour in the first half, the new
// scene fades in from it in the second.
class FadeTransition : public TransitionScene {
 public:
  FadeTransition(TransitionKind kind, float duration, Scene* incoming);

 protected:
  void drawEffect(Renderer& r, const AffineTransform& toWorld, float t) override;

 private:
  Color3B m_color;
};

// Local-space helpers shared by the effects.
AffineTransform translation(float x, float y);
// Scales about the point (cx, cy).
AffineTransform scalingAbout(float sx, float sy, float cx, float cy);

}  // namespace eng
