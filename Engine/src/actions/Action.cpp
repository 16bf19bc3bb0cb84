/*
 * Basic timing for actions: an interval turns its elapsed seconds into progress from 0 to 1 and
 * hands that to update(), while an instant calls update(1) and is done after one step.
 */
#include "eng/actions/Action.h"

#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target) { m_target = target; }
void Action::stop() {}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_elapsed = 0;
}

void ActionInterval::step(float dt) { advanceTo(m_elapsed + dt); }

void ActionInterval::advanceTo(double elapsed) {
  m_elapsed = elapsed;
  update(progressAt(elapsed));
}

bool ActionInterval::isDone() const { return m_elapsed + kTimeTolerance >= m_duration; }

float ActionInterval::progressAt(double elapsed) const {
  // A zero duration counts as complete, which also keeps the division below from dividing by zero.
  if (m_duration <= 0 || elapsed + kTimeTolerance >= m_duration) return 1.0f;
  return static_cast<float>(std::clamp(elapsed / m_duration, 0.0, 1.0));
}

void ActionInstant::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_done = false;
}

void ActionInstant::step(float) {
  m_done = true;
  update(1.0f);
}

}  // namespace eng
