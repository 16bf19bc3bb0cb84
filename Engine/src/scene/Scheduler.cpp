/*
 * Calls per-frame updates and keyed timers for targets known only by address. update() runs the
 * update entries in priority order, then the timers, and purge() afterwards drops what has ended.
 * Call-backs may schedule or unschedule at will: while m_inUpdate is set, entries are only marked
 * dead and new update entries wait in m_pendingUpdates, so nothing is erased under the running
 * loops. Since targets are not owned, each must be unscheduled before it is destroyed.
 */
#include "eng/scene/Scheduler.h"

#include <algorithm>

#include "eng/base/TimeTolerance.h"

namespace eng {

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
  const int priority = entry->priority;
  // Lower numbers run first, and equal priorities run in the order in which they were added.
  auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                              [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
  m_updates.insert(pos, std::move(entry));
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback, DueQuery due) {
  for (auto& e : m_pendingUpdates) {
    if (e->target == target && !e->dead) {
      // A waiting entry is not sorted in yet, so its priority can simply be changed.
      e->priority = priority;
      e->callback = std::move(callback);
      e->due = std::move(due);
      return;
    }
  }
  for (auto& e : m_updates) {
    if (e->target == target && !e->dead) {
      if (e->priority == priority) {
        e->callback = std::move(callback);
        e->due = std::move(due);
        return;
      }
      // The list is sorted by priority, so an entry cannot change its own in place; it is retired
      // and a new one made, which takes the paused state passed in.
      e->dead = true;  // re-scheduled with another priority
      m_needsPurge = true;
    }
  }
  auto entry = std::make_unique<UpdateEntry>(
      UpdateEntry{target, priority, paused, false, m_serial, std::move(callback), std::move(due)});
  if (m_inUpdate) m_pendingUpdates.push_back(std::move(entry));
  else insertUpdate(std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
  // Marked rather than erased, because this may be called from inside the very call-back that the
  // entry holds.
  for (auto& e : m_pendingUpdates)
    if (e->target == target) e->dead = true;
  for (auto& e : m_updates)
    if (e->target == target) e->dead = true;
  m_needsPurge = true;
  if (!m_inUpdate) purge();
}

// Scheduling a live key again swaps its call-back, interval and due query, but the elapsed time,
// repeats, delay and paused state carry on. Otherwise a new timer is added with negative times
// raised to 0.
void Scheduler::schedule(const void* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                         float delay, bool paused, DueQuery due) {
  for (auto& t : m_timers) {
    if (t->target == target && t->key == key && !t->dead) {
      t->interval = interval;
      t->callback = std::move(callback);
      t->due = std::move(due);
      return;
    }
  }
  auto t = std::make_unique<Timer>();
  t->target = target;
  t->key = key;
  t->callback = std::move(callback);
  t->interval = std::max(0.0f, interval);
  t->repeatsLeft = repeat;
  t->delay = std::max(0.0f, delay);
  t->paused = paused;
  t->serial = m_serial;
  t->due = std::move(due);
  m_timers.push_back(std::move(t));
}

void Scheduler::unschedule(const void* target, const std::string& key) {
  for (auto& t : m_timers)
    if (t->target == target && t->key == key) t->dead = true;
  m_needsPurge = true;
  if (!m_inUpdate) purge();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
  for (const auto& t : m_timers)
    if (t->target == target && t->key == key && !t->dead) return true;
  return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  for (auto& e : m_pendingUpdates)
    if (e->target == target) e->dead = true;
  for (auto& e : m_updates)
    if (e->target == target) e->dead = true;
  for (auto& t : m_timers)
    if (t->target == target) t->dead = true;
  m_needsPurge = true;
  if (!m_inUpdate) purge();
}

void Scheduler::unscheduleAll() {
  for (auto& e : m_pendingUpdates) e->dead = true;
  for (auto& e : m_updates) e->dead = true;
  for (auto& t : m_timers) t->dead = true;
  m_needsPurge = true;
  if (!m_inUpdate) purge();
}

void Scheduler::pauseTarget(const void* target) {
  for (auto& e : m_pendingUpdates)
    if (e->target == target) e->paused = true;
  for (auto& e : m_updates)
    if (e->target == target) e->paused = true;
  for (auto& t : m_timers)
    if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
  for (auto& e : m_pendingUpdates)
    if (e->target == target) e->paused = false;
  for (auto& e : m_updates)
    if (e->target == target) e->paused = false;
  for (auto& t : m_timers)
    if (t->target == target) t->paused = false;
}

// The first live entry answers for the target, and a target with none counts as not paused.
bool Scheduler::isTargetPaused(const void* target) const {
  for (const auto& e : m_updates)
    if (e->target == target && !e->dead) return e->paused;
  for (const auto& t : m_timers)
    if (t->target == target && !t->dead) return t->paused;
  return false;
}

void Scheduler::update(float rawDt) {
  const float dt = rawDt * m_timeScale;
  // Entries are stamped with the serial current when they were made. One added during frame 7
  // carries 7 and is skipped there, then runs in frame 8; one added between frames runs in the
  // next.
  ++m_serial;
  m_inUpdate = true;

  // Entries added from here on carry the new serial and wait for next frame.
  for (size_t i = 0; i < m_updates.size(); ++i) {
    UpdateEntry* e = m_updates[i].get();
    if (e->dead || e->paused || e->serial >= m_serial) continue;
    e->callback(dt);
  }

  // Timers added by call-backs go to the end, beyond this count. The list may reallocate
  // meanwhile, but the timers are held by pointer and stay where they are.
  const size_t timerCount = m_timers.size();
  for (size_t i = 0; i < timerCount && i < m_timers.size(); ++i) {
    Timer* t = m_timers[i].get();
    if (t->dead || t->paused || t->serial >= m_serial) continue;
    t->elapsed += dt;
    // The delay, if there is one, replaces the interval for the first firing only.
    const double due = (!t->fired && t->delay > 0) ? t->delay : t->interval;
    if (t->elapsed + kTimeTolerance < due) continue;
    const float passed = static_cast<float>(t->elapsed);
    // The count restarts from 0 and the call-back gets the full time passed, so a long frame gives
    // one call and not several to catch up.
    t->elapsed = 0;
    if (t->fired && t->repeatsLeft != kRepeatForever) {
      if (t->repeatsLeft == 0) {
        t->dead = true;
        m_needsPurge = true;
        continue;
      }
      --t->repeatsLeft;
    }
    // The first firing uses up no repeat, so a repeat of 2 gives three calls: the count stays 2,
    // then drops to 1, then to 0.
    t->fired = true;
    // Marked dead before the call, so a call-back that schedules the same key again gets a fresh
    // timer instead of altering this one.
    if (t->repeatsLeft == 0) t->dead = m_needsPurge = true;  // this is the last firing
    t->callback(passed);
  }

  m_inUpdate = false;
  purge();
}

// Tells how long nothing needs to run: 0 when something is due now, kNotDue when nothing live is
// unpaused. An update entry without a due query counts as due at once.
double Scheduler::secondsUntilDue() const {
  double soonest = kNotDue;
  for (const auto* list : {&m_updates, &m_pendingUpdates})
    for (const auto& e : *list)
      if (!e->dead && !e->paused) soonest = std::min(soonest, e->due ? std::max(0.0, e->due()) : 0.0);
  for (const auto& t : m_timers) {
    if (t->dead || t->paused) continue;
    const double period = (!t->fired && t->delay > 0) ? t->delay : t->interval;
    const double fires = std::max(0.0, period - t->elapsed - kTimeTolerance);
    // A timer's query can only put the wake-up off, as the later of the two times counts: firing
    // in 1.5 seconds with a query of 4 gives 4.
    soonest = std::min(soonest, t->due ? std::max(fires, t->due()) : fires);
  }
  return soonest;
}

void Scheduler::purge() {
  // Most frames end no call-back: the lists are walked only when one did.
  if (!m_needsPurge && m_pendingUpdates.empty()) return;
  m_needsPurge = false;
  if (!m_inUpdate) {
    // Waiting entries are sorted in only outside update(), as an insertion would shift the list
    // that its loop is indexing.
    for (auto& e : m_pendingUpdates)
      if (!e->dead) insertUpdate(std::move(e));
    m_pendingUpdates.clear();
  }
  m_updates.erase(
      std::remove_if(m_updates.begin(), m_updates.end(), [](const std::unique_ptr<UpdateEntry>& e) { return e->dead; }),
      m_updates.end());
  m_timers.erase(
      std::remove_if(m_timers.begin(), m_timers.end(), [](const std::unique_ptr<Timer>& t) { return t->dead; }),
      m_timers.end());
}

}  // namespace eng
