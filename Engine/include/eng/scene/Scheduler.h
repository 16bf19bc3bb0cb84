#pragma once
// Per-frame updates and interval timers.
//
// Updates run every frame in priority order (smaller first; equal priorities
// in the order they were scheduled). Timers fire when their interval has
// passed (a small tolerance absorbs float rounding of fixed frame times) and
// receive the time since they last fired. Everything scheduled during an
// update first runs in the next frame; anything unscheduled during an update
// does not run again, not even later in the same frame.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  // Seconds from now until the call-back next has work; kNotDue for not
  // until something else (input, another call-back) asks for it.
  using DueQuery = std::function<double()>;
  static constexpr double kNotDue = std::numeric_limits<double>::infinity();
  static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
  static constexpr int kSystemPriority = std::numeric_limits<int>::min();

  // Without a due query an update has work every frame.
  void scheduleUpdate(const void* target, int priority, bool paused, Callback callback, DueQuery due = {});
  void unscheduleUpdate(const void* target);

  // Fires after `delay`, then every `interval`, `repeat` more times
  // (kRepeatForever: until unscheduled). A key already in use for the
  // target gets the new interval and keeps its elapsed time. Without a due
  // query a timer has work each time it fires; with one, not before the
  // query says so either.
  void schedule(const void* target, const std::string& key, Callback callback, float interval, unsigned repeat,
                float delay, bool paused, DueQuery due = {});
  void unschedule(const void* target, const std::string& key);
  bool isScheduled(const void* target, const std::string& key) const;
  void unscheduleAllForTarget(const void* target);
  void unscheduleAll();

  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;

  // Scales every dt handed out (1 = real time).
  void setTimeScale(float s) { m_timeScale = s; }
  float getTimeScale() const { return m_timeScale; }

  void update(float dt);

  // Seconds until the first scheduled call-back that is not paused has
  // work: 0 for the next frame, kNotDue when none has any.
  double secondsUntilDue() const;

 private:
  struct UpdateEntry {
    const void* target;
    int priority;
    bool paused;
    bool dead = false;
    uint64_t serial;
    Callback callback;
    DueQuery due;
  };
  struct Timer {
    const void* target;
    std::string key;
    Callback callback;
    float interval;
    unsigned repeatsLeft;  // after the first firing
    float delay;
    bool paused;
    bool dead = false;
    bool fired = false;
    double elapsed = 0;
    uint64_t serial;
    DueQuery due;
  };
  void purge();
  // Entries are heap-held so call-backs may schedule while one runs.
  std::vector<std::unique_ptr<UpdateEntry>> m_updates;  // sorted by priority, stable
  std::vector<std::unique_ptr<Timer>> m_timers;         // in scheduling order
  // Updates scheduled while updates run join the sorted list afterwards.
  std::vector<std::unique_ptr<UpdateEntry>> m_pendingUpdates;
  void insertUpdate(std::unique_ptr<UpdateEntry> entry);
  uint64_t m_serial = 0;  // incremented at each update
  bool m_inUpdate = false;
  bool m_needsPurge = false;  // an entry died since the last purge
  float m_timeScale = 1.0f;
};

}  // namespace eng
