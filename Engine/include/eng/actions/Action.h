#pragma once
// Actions change a node over time; the action manager steps every running
// action once per frame.
//
// Timing rules (tests rely on them):
// - An action started during a frame takes its first step in the next frame,
//   and that step already counts the frame's time.
// - An interval action completes in the frame in which its elapsed time
//   reaches its duration (a tolerance absorbs float rounding of fixed frame
//   times); a sequence's later steps, including instant call-backs, run in
//   that same frame with whatever time is left over.
// - An action that is stopped, or whose target is removed with clean-up or
//   destroyed, ends quietly: nothing of it runs afterwards, call-backs
//   included.
#include "eng/base/Ref.h"
#include "eng/base/TimeTolerance.h"

namespace eng {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  // Called when the action starts running on `target`.
  virtual void startWithTarget(Node* target);
  // Called when the action has finished or is stopped.
  virtual void stop();
  // One frame: `dt` seconds have passed.
  virtual void step(float dt) = 0;
  // Applies progress `t` (0 to 1).
  virtual void update(float t) {}
  virtual bool isDone() const = 0;
  // Not done, yet its steps change nothing until something outside it does
  // (a timeline that is not playing): it asks for no frames.
  virtual bool isIdle() const { return false; }

  Node* getTarget() const { return m_target; }
  int getTag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }

  // Set by the action manager when the action is removed before it finished;
  // composite actions stop at once when they see it.
  bool isCancelled() const { return m_cancelled; }
  void cancel() { m_cancelled = true; }

  // Bookkeeping of the action manager: the frame in which it was added.
  unsigned long long addedSerial() const { return m_addedSerial; }
  void setAddedSerial(unsigned long long s) { m_addedSerial = s; }

 protected:
  Action() = default;
  Node* m_target = nullptr;

 private:
  int m_tag = kInvalidTag;
  bool m_cancelled = false;
  unsigned long long m_addedSerial = 0;
};

// An action with a duration in seconds.
class ActionInterval;

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return m_duration; }
  // The action as one that progresses over its duration, or null: what a
  // composite asks of every child every frame, cheaper than a dynamic_cast.
  virtual ActionInterval* asInterval() { return nullptr; }

 protected:
  explicit FiniteTimeAction(float duration) : m_duration(duration < 0 ? 0 : duration) {}
  float m_duration;
};

// Progresses over its duration.
class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;
  double getElapsed() const { return m_elapsed; }
  ActionInterval* asInterval() override { return this; }
  // Moves the action to `elapsed` seconds after its start and applies it.
  virtual void advanceTo(double elapsed);

 protected:
  explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
  double m_elapsed = 0;
  float progressAt(double elapsed) const;
};

// Happens at once, in the step in which it is reached.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return m_done; }

 protected:
  ActionInstant() : FiniteTimeAction(0) {}
  bool m_done = false;
};

}  // namespace eng
