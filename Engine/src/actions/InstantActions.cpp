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

Show* Show::create() { return eng::create<Show>(); }
void Show::update(float) { m_target->setVisible(true); }

Hide* Hide::create() { return eng::create<Hide>(); }
void Hide::update(float) { m_target->setVisible(false); }

RemoveSelf* RemoveSelf::create() { return eng::create<RemoveSelf>(); }
void RemoveSelf::update(float) { m_target->removeFromParentAndCleanup(true); }

}  // namespace eng
