#pragma once
// Actions that happen at once, in the step in which a sequence reaches them.
#include <functional>

#include "eng/actions/Action.h"

namespace eng {

// Calls a function. The function may start actions, stop them, remove nodes
// (its own target included) or add layers.
class CallFunc : public ActionInstant {
 public:
  explicit CallFunc(std::function<void()> fn) : m_fn(std::move(fn)) {}
  static CallFunc* create(std::function<void()> fn);
  void update(float t) override;

 private:
  std::function<void()> m_fn;
};

class Show : public ActionInstant {
 public:
  static Show* create();
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(float t) override;
};

// Removes the target from its parent with clean-up.
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create();
  void update(float t) override;
};

}  // namespace eng
