/*
 * Groups actions by the node they run on and steps them once per update. m_entries owns the
 * groups, while m_live finds the current group of a target without a search. Removing never erases
 * in place during an update: it marks actions as cancelled and groups as dead, and purge() drops
 * them once the loop is over. Outside an update the removing call purges at once.
 */
#include "eng/actions/ActionManager.h"

#include <algorithm>

#include "eng/actions/Action.h"

namespace eng {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(const Node* target) const {
  auto it = m_live.find(target);
  return it != m_live.end() ? it->second : nullptr;
}

void ActionManager::markDead(Entry& e) {
  // After a removal during update the same target may already have a fresh group in m_live.
  // Returning here when purge() meets the old one keeps that new mapping from being erased.
  if (e.dead) return;
  e.dead = true;
  m_anyDead = true;
  m_live.erase(e.target);
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  Entry* e = find(target);
  if (!e) {
    m_entries.push_back(std::make_unique<Entry>(Entry{target, {}, paused}));
    e = m_entries.back().get();
    m_live[target] = e;
  }
  // The stamp makes an action added during an update wait for the next one. If it is added while
  // m_serial is 7, the running pass skips it because 7 >= 7, and the pass numbered 8 steps it.
  action->setAddedSerial(m_serial);
  e->actions.emplace_back(action);
  action->startWithTarget(target);
}

void ActionManager::markCancelled(Action* action) { action->cancel(); }

void ActionManager::cancel(Entry& e, Action* action) {
  markCancelled(action);
  // The flag puts a group on the purge list once, however many of its actions end in the same
  // pass.
  if (e.holdsCancelled) return;
  e.holdsCancelled = true;
  m_toPurge.push_back(&e);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Entry* e = find(action->getTarget());
  if (!e) return;
  for (const auto& a : e->actions)
    if (a.get() == action) cancel(*e, a.get());
  if (!m_inUpdate) purge();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Entry* e = find(target);
  if (!e) return;
  for (const auto& a : e->actions) cancel(*e, a.get());
  markDead(*e);  // the target may be going away: never touch it again
  if (!m_inUpdate) purge();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Entry* e = find(target);
  if (!e) return;
  for (const auto& a : e->actions) {
    if (!a->isCancelled() && a->getTag() == tag) {
      cancel(*e, a.get());
      break;
    }
  }
  if (!m_inUpdate) purge();
}

void ActionManager::removeAllActions() {
  for (auto& e : m_entries) {
    for (const auto& a : e->actions) cancel(*e, a.get());
    markDead(*e);
  }
  if (!m_inUpdate) purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Entry* e = find(target);
  if (!e) return nullptr;
  for (const auto& a : e->actions)
    if (!a->isCancelled() && a->getTag() == tag) return a.get();
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Entry* e = find(target);
  if (!e) return 0;
  return static_cast<size_t>(
      std::count_if(e->actions.begin(), e->actions.end(), [](const RefPtr<Action>& a) { return !a->isCancelled(); }));
}

void ActionManager::pauseTarget(Node* target) {
  if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Entry* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
  ++m_serial;
  m_inUpdate = true;
  // Both counts are taken before stepping, so targets and actions appended by a call-back are left
  // for the next pass. Entry pointers stay valid as m_entries grows, because each group is
  // allocated on its own.
  const size_t entryCount = m_entries.size();
  for (size_t i = 0; i < entryCount; ++i) {
    Entry* e = m_entries[i].get();
    const size_t actionCount = e->actions.size();
    for (size_t j = 0; j < actionCount && !e->dead && !e->paused; ++j) {
      // Not a reference: the step may add actions to this entry and move the
      // list. A plain pointer is enough (no retain and release per step): the
      // list keeps the action until purge(), which never runs inside update.
      Action* a = e->actions[j].get();
      if (a->isCancelled() || a->addedSerial() >= m_serial) continue;
      a->step(dt);
      // An action cancelled during its own step is not stopped here; one that ran to its end is
      // marked first and then stopped, and leaves the list in purge().
      if (!a->isCancelled() && a->isDone()) {
        cancel(*e, a);
        a->stop();
      }
    }
  }
  m_inUpdate = false;
  purge();
}

bool ActionManager::hasRunningActions() const {
  for (const auto& e : m_entries) {
    if (e->dead || e->paused) continue;
    for (const auto& a : e->actions)
      if (!a->isCancelled() && !a->isIdle()) return true;
  }
  return false;
}

void ActionManager::purge() {
  // Only the lists where something ended are walked, and the targets only
  // when one of them has no action left.
  for (Entry* e : m_toPurge) {
    e->holdsCancelled = false;
    std::erase_if(e->actions, [](const RefPtr<Action>& a) { return a->isCancelled(); });
    // This takes the target out of m_live before the group itself is freed below, so find() cannot
    // return a freed entry.
    if (e->actions.empty()) markDead(*e);
  }
  m_toPurge.clear();
  if (!m_anyDead) return;
  m_anyDead = false;
  m_entries.erase(
      std::remove_if(m_entries.begin(), m_entries.end(), [](const std::unique_ptr<Entry>& e) { return e->dead; }),
      m_entries.end());
}

}  // namespace eng
