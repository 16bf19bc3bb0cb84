#include "eng/actions/ActionManager.h"

#include <algorithm>

#include "eng/actions/Action.h"

namespace eng {

ActionManager::~ActionManager() {
  for (auto& e : m_entries)
    for (Action* a : e->actions) a->release();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
  for (const auto& e : m_entries)
    if (e->target == target && !e->dead) return e.get();
  return nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  Entry* e = find(target);
  if (!e) {
    m_entries.push_back(std::make_unique<Entry>(Entry{target, {}, paused}));
    e = m_entries.back().get();
  }
  action->retain();
  action->setAddedSerial(m_serial);
  e->actions.push_back(action);
  action->startWithTarget(target);
}

void ActionManager::cancelAndDrop(Action* action) { action->cancel(); }

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Entry* e = find(action->getTarget());
  if (!e) return;
  for (Action* a : e->actions)
    if (a == action) cancelAndDrop(a);
  if (!m_inUpdate) purge();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Entry* e = find(target);
  if (!e) return;
  for (Action* a : e->actions) cancelAndDrop(a);
  e->dead = true;  // the target may be going away: never touch it again
  if (!m_inUpdate) purge();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Entry* e = find(target);
  if (!e) return;
  for (Action* a : e->actions) {
    if (!a->isCancelled() && a->getTag() == tag) {
      cancelAndDrop(a);
      break;
    }
  }
  if (!m_inUpdate) purge();
}

void ActionManager::removeAllActions() {
  for (auto& e : m_entries) {
    for (Action* a : e->actions) cancelAndDrop(a);
    e->dead = true;
  }
  if (!m_inUpdate) purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Entry* e = find(target);
  if (!e) return nullptr;
  for (Action* a : e->actions)
    if (!a->isCancelled() && a->getTag() == tag) return a;
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Entry* e = find(target);
  if (!e) return 0;
  return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(),
                                           [](Action* a) { return !a->isCancelled(); }));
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
  const size_t entryCount = m_entries.size();
  for (size_t i = 0; i < entryCount; ++i) {
    Entry* e = m_entries[i].get();
    const size_t actionCount = e->actions.size();
    for (size_t j = 0; j < actionCount && !e->dead && !e->paused; ++j) {
      Action* a = e->actions[j];
      if (a->isCancelled() || a->addedSerial() >= m_serial) continue;
      a->retain();
      a->step(dt);
      if (!a->isCancelled() && a->isDone()) {
        a->cancel();
        a->stop();
      }
      a->release();
    }
  }
  m_inUpdate = false;
  purge();
}

void ActionManager::purge() {
  for (auto& e : m_entries) {
    auto& v = e->actions;
    auto it = std::remove_if(v.begin(), v.end(), [](Action* a) {
      if (!a->isCancelled()) return false;
      a->release();
      return true;
    });
    v.erase(it, v.end());
    if (v.empty()) e->dead = true;
  }
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                 [](const std::unique_ptr<Entry>& e) { return e->dead; }),
                  m_entries.end());
}

}  // namespace eng
