/*
 * Combines actions into larger ones: in a row, side by side, endlessly, or along a changed time
 * curve. Sequence and Spawn turn their own elapsed time into a local time for each child and pass
 * it on through advanceChild(), whereas Ease passes an eased fraction and RepeatForever passes
 * time steps. Children get the same target as their parent. Starting or advancing a child may run
 * a call-back that cancels the parent, so Sequence, Spawn and RepeatForever test isCancelled()
 * before they go on.
 */
#include "eng/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

using Steps = std::vector<RefPtr<FiniteTimeAction>>;

float totalDuration(const Steps& actions) {
  float sum = 0;
  for (const auto& a : actions) sum += a->getDuration();
  return sum;
}

float longestDuration(const Steps& actions) {
  float m = 0;
  for (const auto& a : actions) m = std::max(m, a->getDuration());
  return m;
}

// Null entries are left out.
Steps kept(const std::vector<FiniteTimeAction*>& in) {
  Steps out;
  out.reserve(in.size());
  for (auto* a : in)
    if (a) out.emplace_back(a);
  return out;
}

// Brings one child to `local` seconds after its own start. True when it has finished.
bool advanceChild(FiniteTimeAction* child, double local) {
  if (ActionInterval* iv = child->asInterval()) {
    iv->advanceTo(std::max(0.0, local));
    return iv->isDone();
  }
  // A child that is not an interval takes no time: it is stepped with 0 unless already done, and
  // counts as finished either way, so the parent moves on in the same call.
  if (!child->isDone()) child->step(0);
  return true;
}

}  // namespace

// ---- Sequence ------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return eng::create<Sequence>(actions); }

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(0), m_actions(kept(actions)) {
  m_duration = totalDuration(m_actions);
  double t = 0;
  m_starts.reserve(m_actions.size());
  // Each start is the sum of the durations before it. Durations 1, 0 and 2 give starts 0, 1 and 1
  // and a total of 3.
  for (const auto& a : m_actions) {
    m_starts.push_back(t);
    t += a->getDuration();
  }
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_current = 0;
  m_currentStarted = false;
}

// One call may finish several children, so no time is lost between them. With children of 1 and 2
// seconds, an elapsed time of 1.5 brings the first to its end and starts the second at 0.5.
// m_current only moves forward, so a smaller elapsed time later does not run finished children
// again.
void Sequence::advanceTo(double elapsed) {
  m_elapsed = elapsed;
  while (m_current < m_actions.size()) {
    FiniteTimeAction* a = m_actions[m_current].get();
    if (!m_currentStarted) {
      m_currentStarted = true;
      a->startWithTarget(m_target);
    }
    bool finished = advanceChild(a, elapsed - m_starts[m_current]);
    if (isCancelled()) return;  // a call-back stopped us or removed the target
    if (!finished) return;
    a->stop();
    ++m_current;
    m_currentStarted = false;
  }
}

void Sequence::update(float t) { advanceTo(static_cast<double>(t) * m_duration); }

void Sequence::stop() {
  if (m_currentStarted && m_current < m_actions.size()) m_actions[m_current]->stop();
  m_currentStarted = false;
  ActionInterval::stop();
}

// Goes by the children and not by elapsed time, so a zero-length child at the end still runs
// before the sequence counts as done. An empty sequence is done at once.
bool Sequence::isDone() const { return m_current >= m_actions.size(); }

// ---- Spawn ---------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return eng::create<Spawn>(std::vector<FiniteTimeAction*>(actions));
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : ActionInterval(0), m_actions(kept(actions)) {
  m_duration = longestDuration(m_actions);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Clears the marks of an earlier run. Before the first start the list is empty, which is why
  // stop() checks its size.
  m_finished.assign(m_actions.size(), false);
  for (const auto& a : m_actions) {
    a->startWithTarget(target);
    if (isCancelled()) return;
  }
}

void Spawn::advanceTo(double elapsed) {
  m_elapsed = elapsed;
  for (size_t i = 0; i < m_actions.size(); ++i) {
    // A finished child has already been stopped, so it is neither advanced nor stopped again while
    // longer ones go on.
    if (m_finished[i]) continue;
    bool done = advanceChild(m_actions[i].get(), elapsed);
    if (isCancelled()) return;
    if (done) {
      m_finished[i] = true;
      m_actions[i]->stop();
    }
  }
}

void Spawn::update(float t) { advanceTo(static_cast<double>(t) * m_duration); }

void Spawn::stop() {
  for (size_t i = 0; i < m_actions.size(); ++i)
    if (i < m_finished.size() && !m_finished[i]) m_actions[i]->stop();
  ActionInterval::stop();
}

// ---- RepeatForever ---------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* inner) {
  if (!inner) return nullptr;
  return eng::create<RepeatForever>(inner);
}

RepeatForever::RepeatForever(ActionInterval* inner) : m_inner(inner) {}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  m_inner->step(dt);
  // Bounded so a pass far shorter than a frame cannot spin forever.
  for (int guard = 0; guard < 1000 && !isCancelled() && m_inner->isDone(); ++guard) {
    // The time beyond the end goes into the next pass, so the loop does not drift. An inner action
    // of 0.5 seconds that stands at 0.75 restarts and is stepped by 0.25 at once. An inner action
    // without length restarts once per step.
    double over = m_inner->getElapsed() - m_inner->getDuration();
    m_inner->stop();
    m_inner->startWithTarget(m_target);
    if (isCancelled() || m_inner->getDuration() <= 0 || over <= kTimeTolerance) return;
    m_inner->step(static_cast<float>(over));
  }
}

void RepeatForever::stop() {
  m_inner->stop();
  Action::stop();
}

// ---- Ease ------------------------------------------------------------------

Ease* Ease::create(EaseKind kind, ActionInterval* inner, float rate) {
  if (!inner) return nullptr;
  return eng::create<Ease>(kind, inner, rate);
}

// Reads the duration from the inner action, so that must not be null; create() checks it first.
Ease::Ease(EaseKind kind, ActionInterval* inner, float rate)
    : ActionInterval(inner->getDuration()), m_kind(kind), m_inner(inner), m_rate(rate) {}

void Ease::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void Ease::update(float t) { m_inner->update(apply(m_kind, t, m_rate)); }

void Ease::stop() {
  m_inner->stop();
  ActionInterval::stop();
}

// Maps a fraction of time to a fraction of progress. At rate 2, a time of 0.25 gives 0.0625 with
// In, 0.5 with Out and 0.125 with InOut. The two halves of InOut meet at 0.5.
float Ease::apply(EaseKind kind, float t, float rate) {
  if (rate <= 0) return t;  // no meaningful curve: stay linear
  switch (kind) {
    case EaseKind::In: return std::pow(t, rate);
    case EaseKind::Out: return std::pow(t, 1.0f / rate);
    case EaseKind::InOut: {
      float u = t * 2;
      if (u < 1) return 0.5f * std::pow(u, rate);
      return 1.0f - 0.5f * std::pow(2.0f - u, rate);
    }
  }
  return t;
}

}  // namespace eng
