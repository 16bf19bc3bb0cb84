#pragma once
// Actions made of other actions: in a row, together, forever, eased.
#include <initializer_list>
#include <vector>

#include "eng/actions/Action.h"

namespace eng {

// Runs its actions one after another. Each starts (reads its starting
// values) when the one before it has finished; time left over in a frame
// carries into the next one, so instant steps after an action that completes
// in a frame run in that same frame.
class Sequence : public ActionInterval {
 public:
  explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void advanceTo(double elapsed) override;
  void update(float t) override;
  void stop() override;
  bool isDone() const override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> m_actions;
  std::vector<double> m_starts;
  size_t m_current = 0;
  bool m_currentStarted = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  void startWithTarget(Node* target) override;
  void advanceTo(double elapsed) override;
  void update(float t) override;
  void stop() override;

 private:
  std::vector<RefPtr<FiniteTimeAction>> m_actions;
  std::vector<bool> m_finished;
};

// Restarts its inner action whenever it finishes, carrying left-over time.
// The inner action keeps its own tag.
class RepeatForever : public Action {
 public:
  explicit RepeatForever(ActionInterval* inner);
  static RepeatForever* create(ActionInterval* inner);
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void stop() override;
  bool isDone() const override { return false; }
  ActionInterval* getInnerAction() const { return m_inner.get(); }

 private:
  RefPtr<ActionInterval> m_inner;
};

enum class EaseKind { In, Out, InOut };

// Eases the progress of an inner action: in is t^rate, out is t^(1/rate).
class Ease : public ActionInterval {
 public:
  Ease(EaseKind kind, ActionInterval* inner, float rate);
  static Ease* create(EaseKind kind, ActionInterval* inner, float rate);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  static float apply(EaseKind kind, float t, float rate);

 private:
  EaseKind m_kind;
  RefPtr<ActionInterval> m_inner;
  float m_rate;
};

inline Ease* EaseIn(ActionInterval* inner, float rate) { return Ease::create(EaseKind::In, inner, rate); }
inline Ease* EaseOut(ActionInterval* inner, float rate) { return Ease::create(EaseKind::Out, inner, rate); }
inline Ease* EaseInOut(ActionInterval* inner, float rate) { return Ease::create(EaseKind::InOut, inner, rate); }

}  // namespace eng
