#pragma once
// Actions that move a ProgressTimer's percentage. On a target that is no
// ProgressTimer they log once when they start and change nothing.
#include "eng/actions/Action.h"

namespace eng {

class ProgressTimer;

class ProgressFromTo : public ActionInterval {
 public:
  ProgressFromTo(float d, float from, float to) : ActionInterval(d), m_from(from), m_to(to) {}
  static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  ProgressTimer* m_timer = nullptr;
  float m_from, m_to;
};

// From the timer's percentage when it starts to `toPercent`.
class ProgressTo : public ProgressFromTo {
 public:
  ProgressTo(float d, float to) : ProgressFromTo(d, 0, to) {}
  static ProgressTo* create(float duration, float toPercent);
  void startWithTarget(Node* target) override;
};

}  // namespace eng
