#pragma once
// Draws part of a sprite's picture by a percentage (0 to 100).
//
// Radial: a sweep around the midpoint that starts at 12 o'clock and grows
// clockwise with the percentage (counter-clockwise when reversed). Mirroring
// the node with setRotationSkewY(180) mirrors the sweep as well.
// Bar: along each axis whose change rate is 1 the shown part grows with the
// percentage, starting from the midpoint's side (midpoint 0: from the left
// or bottom edge, 1: from the right or top edge, 0.5: from the centre); an
// axis with rate 0 is always shown whole. Reversal does not apply to bars.
//
// The timer keeps its own reference to the sprite (it is not a child) and
// draws the sprite's texture rectangle with the sprite's colour and opacity
// on top of its own. Its content size is the sprite's.
#include "eng/base/Ref.h"
#include "eng/ui/Widget.h"

namespace eng {

class Sprite;

enum class ProgressTimerType { Radial, Bar };
// Shortcuts that set the midpoint and the change rate of a bar.
enum class ProgressBarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class ProgressTimer : public Widget {
 public:
  // A null sprite gives a timer that draws nothing until one is set.
  static ProgressTimer* create(Sprite* sprite);

  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return m_sprite.get(); }
  void setType(ProgressTimerType type) { m_type = type; }
  ProgressTimerType getType() const { return m_type; }
  // Clamped to 0..100 (anything that is not a number counts as 0).
  void setPercentage(float percent);
  float getPercentage() const { return m_percent; }
  void setReverseDirection(bool reverse) { m_reverse = reverse; }
  bool isReverseDirection() const { return m_reverse; }
  // Fractions of the content size, each clamped to 0..1. Default (0.5, 0.5).
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return m_midpoint; }
  // Per axis 0 (fixed) to 1 (follows the percentage). Default (1, 0).
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return m_rate; }
  void setBarDirection(ProgressBarDirection direction);

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) override;

 protected:
  Widget* createCloneInstance() const override { return ProgressTimer::create(nullptr); }
  void copySpecialProperties(const Widget& source) override;

 private:
  void drawBar(Renderer& r, const AffineTransform& toWorld, Color4B color);
  void drawRadial(Renderer& r, const AffineTransform& toWorld, Color4B color);
  RefPtr<Sprite> m_sprite;
  ProgressTimerType m_type = ProgressTimerType::Radial;
  float m_percent = 0;
  bool m_reverse = false;
  Vec2 m_midpoint{0.5f, 0.5f};
  Vec2 m_rate{1, 0};
};

}  // namespace eng
