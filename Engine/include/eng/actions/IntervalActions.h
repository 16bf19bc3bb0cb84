#pragma once
// Actions that change one property of their target over their duration.
// Each reads its starting value when it starts.
#include "eng/actions/Action.h"
#include "eng/base/Types.h"

namespace eng {

class MoveTo : public ActionInterval {
 public:
  MoveTo(float d, Vec2 to) : ActionInterval(d), m_to(to) {}
  static MoveTo* create(float duration, const Vec2& target);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 m_from, m_to;
};

// Moves by `delta` relative to wherever the target is on each step, so the
// move adds to changes made to the position meanwhile (the target may be
// placed after the move was started).
class MoveBy : public ActionInterval {
 public:
  MoveBy(float d, Vec2 delta) : ActionInterval(d), m_delta(delta) {}
  static MoveBy* create(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 m_delta;
  float m_done = 0;  // fraction of the delta applied so far
};

class ScaleTo : public ActionInterval {
 public:
  ScaleTo(float d, float sx, float sy) : ActionInterval(d), m_toX(sx), m_toY(sy) {}
  static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float m_fromX = 1, m_fromY = 1, m_toX, m_toY;
};

// Turns linearly from the current rotation to the given one (no wrapping).
class RotateTo : public ActionInterval {
 public:
  RotateTo(float d, float to) : ActionInterval(d), m_to(to) {}
  static RotateTo* create(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float m_from = 0, m_to;
};

class FadeTo : public ActionInterval {
 public:
  FadeTo(float d, uint8_t to) : ActionInterval(d), m_to(to) {}
  static FadeTo* create(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  uint8_t m_from = 255, m_to;
};

// Fades to full opacity from the current one.
class FadeIn : public FadeTo {
 public:
  explicit FadeIn(float d) : FadeTo(d, 255) {}
  static FadeIn* create(float duration);
};

// Fades to transparent from the current opacity.
class FadeOut : public FadeTo {
 public:
  explicit FadeOut(float d) : FadeTo(d, 0) {}
  static FadeOut* create(float duration);
};

// Toggles visibility `times` times over the duration; afterwards (or when
// stopped) the target's visibility is what it was before.
class Blink : public ActionInterval {
 public:
  Blink(float d, int times) : ActionInterval(d), m_times(times < 1 ? 1 : times) {}
  static Blink* create(float duration, int times);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  int m_times;
  bool m_originalVisible = true;
};

class DelayTime : public ActionInterval {
 public:
  explicit DelayTime(float d) : ActionInterval(d) {}
  static DelayTime* create(float duration);
};

}  // namespace eng
