/*
 * Moves a ProgressTimer's percentage from one value to another over a duration; ProgressTo takes
 * its first value from the timer.
 */
#include "eng/actions/ProgressActions.h"

#include "eng/base/Log.h"
#include "eng/ui/ProgressTimer.h"

namespace eng {

ProgressFromTo* ProgressFromTo::create(float d, float from, float to) {
  return eng::create<ProgressFromTo>(d, from, to);
}

void ProgressFromTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Any other node leaves m_timer null, and the action then runs out its time without effect.
  m_timer = dynamic_cast<ProgressTimer*>(target);
  if (!m_timer) ENG_LOGW("ProgressFromTo, the target is not a ProgressTimer");
}

void ProgressFromTo::update(float t) {
  if (m_timer) m_timer->setPercentage(m_from + (m_to - m_from) * t);
}

ProgressTo* ProgressTo::create(float d, float to) { return eng::create<ProgressTo>(d, to); }

void ProgressTo::startWithTarget(Node* target) {
  // Has to come first, as it finds m_timer.
  ProgressFromTo::startWithTarget(target);
  if (m_timer) m_from = m_timer->getPercentage();
}

}  // namespace eng
