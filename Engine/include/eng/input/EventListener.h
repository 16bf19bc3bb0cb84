#pragma once
// Listeners that the event dispatcher serves. All have a fixed priority
// (smaller numbers are served first; 0 is not a valid fixed priority).
#include <functional>
#include <vector>

#include "eng/base/Ref.h"

namespace eng {

class Touch;
class Event;
class EventDispatcher;

// Key codes handed to keyboard listeners. The phone's back key is 6.
enum class KeyCode : int {
  None = 0,
  Back = 6,
  Escape = 27,
  Enter = 13,
  Space = 32,
  P = 112,  // the letter key, by its lower-case character
  F1 = 1001,
};

class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard };
  Type getType() const { return m_type; }
  bool isEnabled() const { return m_enabled; }
  void setEnabled(bool e) { m_enabled = e; }
  int getFixedPriority() const { return m_priority; }
  bool isRegistered() const { return m_registered; }

 protected:
  explicit EventListener(Type t) : m_type(t) {}

 private:
  friend class EventDispatcher;
  friend class ListenerHandle;
  Type m_type;
  EventDispatcher* m_dispatcher = nullptr;  // the one it is registered with
  bool m_enabled = true;
  bool m_registered = false;
  bool m_removed = false;
  int m_priority = 0;
  unsigned long long m_order = 0;
};

// Serves one touch at a time. A listener claims a touch by returning true
// from onTouchBegan; only then does it get that touch's moves, end and
// cancellation. With swallowing on, a claimed touch is withheld from every
// listener served after it (all-at-once listeners included).
class EventListenerTouchOneByOne : public EventListener {
 public:
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
  static EventListenerTouchOneByOne* create();
  void setSwallowTouches(bool s) { m_swallow = s; }
  bool isSwallowTouches() const { return m_swallow; }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

 private:
  friend class EventDispatcher;
  bool m_swallow = false;
  std::vector<Touch*> m_claimed;  // not retained; the dispatcher owns touches
};

// Gets every touch of an event that nobody swallowed. Cannot swallow.
class EventListenerTouchAllAtOnce : public EventListener {
 public:
  EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
  static EventListenerTouchAllAtOnce* create();
  using Handler = std::function<void(const std::vector<Touch*>&, Event*)>;
  Handler onTouchesBegan, onTouchesMoved, onTouchesEnded, onTouchesCancelled;
};

class EventListenerKeyboard : public EventListener {
 public:
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}
  static EventListenerKeyboard* create();
  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace eng
