#pragma once
// Runs actions per target. Targets are not kept alive: a node's destructor
// removes its actions. Actions are kept while they run.
//
// Adding or removing actions and targets from inside a step (a call-back) is
// safe: what is added takes its first step in the next frame, what is
// removed does not run again.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "eng/base/Ref.h"

namespace eng {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeAllActionsFromTarget(Node* target);
  void removeActionByTag(int tag, Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);

  void update(float dt);
  // Whether an action of a target that is not paused is still running and
  // not idle.
  bool hasRunningActions() const;

 private:
  struct Entry {
    Node* target;
    std::vector<RefPtr<Action>> actions;
    bool paused;
    bool dead = false;
    bool holdsCancelled = false;  // listed in m_toPurge
  };
  Entry* find(const Node* target) const;
  void markDead(Entry& e);
  void purge();
  // The action runs no more from now on; purge() lets go of it.
  static void markCancelled(Action* action);
  void cancel(Entry& e, Action* action);
  std::vector<std::unique_ptr<Entry>> m_entries;   // in order of first use
  std::unordered_map<const Node*, Entry*> m_live;  // each target's entry that is not dead
  unsigned long long m_serial = 0;
  bool m_inUpdate = false;
  std::vector<Entry*> m_toPurge;  // entries holding cancelled actions
  bool m_anyDead = false;
};

}  // namespace eng
