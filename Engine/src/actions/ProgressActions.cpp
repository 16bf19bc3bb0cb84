#include "eng/actions/ProgressActions.h"

#include "eng/base/Log.h"
#include "eng/ui/ProgressTimer.h"

namespace eng {

ProgressFromTo* ProgressFromTo::create(float d, float from, float to) {
  auto* a = new ProgressFromTo(d, from, to);
  a->autorelease();
  return a;
}

void ProgressFromTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_timer = dynamic_cast<ProgressTimer*>(target);
  if (!m_timer) ENG_LOGW("ProgressFromTo, the target is not a ProgressTimer");
}

void ProgressFromTo::update(float t) {
  if (m_timer) m_timer->setPercentage(m_from + (m_to - m_from) * t);
}

ProgressTo* ProgressTo::create(float d, float to) {
  auto* a = new ProgressTo(d, to);
  a->autorelease();
  return a;
}

void ProgressTo::startWithTarget(Node* target) {
  ProgressFromTo::startWithTarget(target);
  if (m_timer) m_from = m_timer->getPercentage();
}

}  // namespace eng
