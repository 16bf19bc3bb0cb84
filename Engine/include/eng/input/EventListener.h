#pragma once
// Listeners that the event dispatcher serves. All have a fixed priority
// (smaller numbers are served first; 0 is not a valid fixed priority).
#include <functional>
#include <vector>

#include "eng/base/Ref.h"
#include "eng/base/Types.h"

namespace eng {

class Touch;
class Event;
class EventDispatcher;

// Key codes handed to keyboard listeners. The phone's back key is 6;
// letters and digits are their characters (letters lower-case).
enum class KeyCode : int {
  None = 0,
  Back = 6,
  Tab = 9,
  Enter = 13,
  Escape = 27,
  Space = 32,
  Digit0 = 48,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  B = 98,
  C = 99,
  P = 112,
  S = 115,
  F1 = 1001,
  Left = 1101,
  Right,
  Up,
  Down,
};

class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard, Mouse };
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

// A pointer that moves over the window with no button pressed (a desktop
// mouse; a phone has none): where it is, and when it leaves the window.
// While a button is held the pointer is a touch instead.
class EventListenerMouse : public EventListener {
 public:
  EventListenerMouse() : EventListener(Type::Mouse) {}
  static EventListenerMouse* create();
  std::function<void(const Vec2&, Event*)> onMouseMoved;
  std::function<void(Event*)> onMouseLeft;
};

}  // namespace eng
