/*
 * Animates node properties over a duration. The moves, scales, turns and fades towards a goal read
 * their start value from the target in startWithTarget(), so they run from wherever the node is at
 * that moment, and update() blends from there to the goal. MoveBy adds up small shares instead,
 * and Blink switches visibility.
 */
#include "eng/actions/IntervalActions.h"

#include <cmath>

#include "eng/scene/Node.h"

namespace eng {

MoveTo* MoveTo::create(float d, const Vec2& to) { return eng::create<MoveTo>(d, to); }
void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_from = target->getPosition();
}
void MoveTo::update(float t) { m_target->setPosition(m_from + (m_to - m_from) * t); }

MoveBy* MoveBy::create(float d, const Vec2& delta) { return eng::create<MoveBy>(d, delta); }
void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_done = 0;
}
void MoveBy::update(float t) {
  // Adds only the share gained since the last call, so other moves of the node in between are
  // kept. With a delta of 100, going from t = 0.2 to 0.5 moves it by 30.
  m_target->setPosition(m_target->getPosition() + m_delta * (t - m_done));
  m_done = t;
}

ScaleTo* ScaleTo::create(float d, float sx, float sy) { return eng::create<ScaleTo>(d, sx, sy); }
void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_fromX = target->getScaleX();
  m_fromY = target->getScaleY();
}
void ScaleTo::update(float t) {
  m_target->setScaleX(m_fromX + (m_toX - m_fromX) * t);
  m_target->setScaleY(m_fromY + (m_toY - m_fromY) * t);
}

RotateTo* RotateTo::create(float d, float to) { return eng::create<RotateTo>(d, to); }
void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_from = target->getRotation();
}
void RotateTo::update(float t) { m_target->setRotation(m_from + (m_to - m_from) * t); }

FadeTo* FadeTo::create(float d, uint8_t to) { return eng::create<FadeTo>(d, to); }
void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_from = target->getOpacity();
}
void FadeTo::update(float t) {
  float v = m_from + (static_cast<float>(m_to) - m_from) * t;
  // Rounded, not cut off, so 127.6 becomes 128.
  m_target->setOpacity(static_cast<uint8_t>(std::lround(v)));
}

FadeIn* FadeIn::create(float d) { return eng::create<FadeIn>(d); }
FadeOut* FadeOut::create(float d) { return eng::create<FadeOut>(d); }

Blink* Blink::create(float d, int times) { return eng::create<Blink>(d, times); }
void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_originalVisible = target->isVisible();
}
void Blink::update(float t) {
  if (t >= 1.0f) return;  // stop() restores the original look
  // Each blink is hidden in the first half of its slice and shown in the second: with 4 blinks a
  // slice is 0.25, so t = 0.1 hides and t = 0.2 shows.
  float slice = 1.0f / static_cast<float>(m_times);
  float m = std::fmod(t, slice);
  m_target->setVisible(m > slice / 2);
}
void Blink::stop() {
  if (m_target) m_target->setVisible(m_originalVisible);
  ActionInterval::stop();
}

DelayTime* DelayTime::create(float d) { return eng::create<DelayTime>(d); }

}  // namespace eng
