#pragma once
// Serves input to listeners in fixed-priority order (smaller first; equal
// priorities in registration order). Adding a listener gives a handle that
// removes it again when it goes (eng/input/ListenerHandle.h). Listeners may
// be added or removed from inside a handler: a removed listener gets nothing
// more, an added one is served from the next event on.
#include <memory>
#include <vector>

#include "eng/base/Types.h"
#include "eng/input/EventListener.h"
#include "eng/input/ListenerHandle.h"
#include "eng/input/Touch.h"

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// What a handler receives besides the touch or key.
class Event {
 public:
  enum class Type { Touch, Keyboard, Mouse };
  explicit Event(Type t) : m_type(t) {}
  Type getType() const { return m_type; }
  void stopPropagation() { m_stopped = true; }
  bool isStopped() const { return m_stopped; }
  TouchPhase touchPhase = TouchPhase::Began;

 private:
  Type m_type;
  bool m_stopped = false;
};

class EventDispatcher {
 public:
  EventDispatcher() = default;
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // The listener is served until the handle goes (or is reset). An empty
  // handle, with a log line, for a null listener, priority 0, or a listener
  // that is already registered.
  [[nodiscard]] ListenerHandle addEventListenerWithFixedPriority(EventListener* listener, int priority);
  void removeEventListener(EventListener* listener);
  void removeAllEventListeners();
  size_t listenerCount() const;

  // While disabled (a scene transition runs) input is dropped; touches that
  // began before are cancelled.
  void setEnabled(bool enabled);
  bool isEnabled() const { return m_enabled; }

  // Hosts report touches by id in window points. A touch that moves or ends
  // without having begun is ignored.
  void dispatchTouch(TouchPhase phase, int id, const Vec2& location);
  void dispatchKey(KeyCode code, bool pressed);
  // The pointer moved to `location` with no button pressed, or left the window.
  void dispatchMouseMove(const Vec2& location);
  void dispatchMouseLeave();
  size_t activeTouchCount() const { return m_touches.size(); }

 private:
  std::vector<RefPtr<EventListener>> snapshot(EventListener::Type type);
  void dispatchTouchEvent(TouchPhase phase, std::vector<Touch*> touches);
  // Serves `serve(listener, event)` to each enabled listener of type L in
  // order, until one stops the event.
  template <class L, class Serve>
  void serveInOrder(EventListener::Type type, const Serve& serve);
  void purgeRemoved();
  std::vector<RefPtr<EventListener>> m_listeners;  // sorted by (priority, order)
  std::vector<RefPtr<Touch>> m_touches;            // active touches
  unsigned long long m_order = 0;
  int m_dispatching = 0;
  bool m_enabled = true;
};

}  // namespace eng
