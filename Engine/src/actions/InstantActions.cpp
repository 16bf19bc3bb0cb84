#include "eng/actions/InstantActions.h"

#include "eng/scene/Node.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> fn) {
  auto* a = new CallFunc(std::move(fn));
  a->autorelease();
  return a;
}

void CallFunc::update(float) {
  // Copy first: the call may drop the last reference to this action.
  auto fn = m_fn;
  if (fn) fn();
}

Show* Show::create() {
  auto* a = new Show();
  a->autorelease();
  return a;
}
void Show::update(float) { m_target->setVisible(true); }

Hide* Hide::create() {
  auto* a = new Hide();
  a->autorelease();
  return a;
}
void Hide::update(float) { m_target->setVisible(false); }

RemoveSelf* RemoveSelf::create() {
  auto* a = new RemoveSelf();
  a->autorelease();
  return a;
}
void RemoveSelf::update(float) { m_target->removeFromParentAndCleanup(true); }

}  // namespace eng
