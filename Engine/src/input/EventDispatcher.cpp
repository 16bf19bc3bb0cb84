/*
 * Passes touch, key and mouse input to registered listeners in ascending priority. Touches go
 * through dispatchTouch, which keeps the list of active touches, and then dispatchTouchEvent,
 * where one-by-one listeners may claim and swallow a touch before all-at-once listeners get what
 * remains. Keys and mouse share serveInOrder. Each dispatch works on a snapshot and raises
 * m_dispatching, so handlers may add or remove listeners; removed ones are only marked then, and
 * erased when the outermost dispatch ends.
 */
#include "eng/input/EventDispatcher.h"

#include <algorithm>

#include "eng/base/Log.h"
#include "eng/input/Touch.h"

namespace eng {

// The first call sets start, previous and current to the same point, so a new touch has no
// movement. After (10,10), (15,10) and (18,12), start is (10,10), previous (15,10) and current
// (18,12).
void Touch::setTouchInfo(const Vec2& location) {
  m_previous = m_started ? m_location : location;
  if (!m_started) m_start = location;
  m_started = true;
  m_location = location;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return eng::create<EventListenerTouchOneByOne>(); }

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
  return eng::create<EventListenerTouchAllAtOnce>();
}

EventListenerKeyboard* EventListenerKeyboard::create() { return eng::create<EventListenerKeyboard>(); }

EventListenerMouse* EventListenerMouse::create() { return eng::create<EventListenerMouse>(); }

EventDispatcher::~EventDispatcher() {
  // A handle can outlive the dispatcher. With the flag cleared, ListenerHandle::reset no longer
  // reaches for m_dispatcher.
  for (auto& l : m_listeners) l->m_registered = false;
}

// The list holds a reference to the listener, while the returned handle controls the registration:
// its destructor unregisters, so a caller that drops the result loses the listener at once. A
// refused listener gives an empty handle.
ListenerHandle EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  if (!listener) {
    ENG_LOGW("EventDispatcher::addEventListenerWithFixedPriority, null listener");
    return {};
  }
  if (priority == 0) {
    ENG_LOGW("EventDispatcher::addEventListenerWithFixedPriority, 0 is not a valid fixed priority");
    return {};
  }
  if (listener->m_registered) {
    ENG_LOGW("EventDispatcher::addEventListenerWithFixedPriority, listener already registered");
    return {};
  }
  listener->m_dispatcher = this;
  listener->m_registered = true;
  listener->m_removed = false;
  listener->m_priority = priority;
  listener->m_order = ++m_order;
  // upper_bound places a newcomer behind listeners of equal priority: adding 2 to -1, 2, 5 gives
  // -1, 2, 2, 5 with the new one third. Equal priorities are thus served in order of registration.
  auto pos = std::upper_bound(
      m_listeners.begin(), m_listeners.end(), listener,
      [](const EventListener* a, const RefPtr<EventListener>& b) { return a->m_priority < b->m_priority; });
  m_listeners.insert(pos, listener);
  return ListenerHandle(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (!listener || !listener->m_registered || listener->m_dispatcher != this) return;
  // The mark takes effect at once, since running dispatch loops test m_removed before each call.
  // The list entry itself stays until no dispatch is running.
  listener->m_removed = true;
  listener->m_registered = false;
  if (m_dispatching == 0) purgeRemoved();
}

// Marks the listeners instead of just clearing the list: a dispatch in progress holds its own
// snapshot and would go on calling them without the mark.
void EventDispatcher::removeAllEventListeners() {
  for (auto& l : m_listeners) {
    l->m_removed = true;
    l->m_registered = false;
  }
  if (m_dispatching == 0) purgeRemoved();
}

size_t EventDispatcher::listenerCount() const {
  return static_cast<size_t>(std::count_if(m_listeners.begin(), m_listeners.end(),
                                           [](const RefPtr<EventListener>& l) { return !l->m_removed; }));
}

void EventDispatcher::purgeRemoved() {
  std::erase_if(m_listeners, [](const RefPtr<EventListener>& l) { return l->m_removed; });
}

// The listeners a dispatch serves, kept alive while handlers run.
std::vector<RefPtr<EventListener>> EventDispatcher::snapshot(EventListener::Type type) {
  std::vector<RefPtr<EventListener>> out;
  for (const auto& l : m_listeners)
    if (l->getType() == type && !l->m_removed) out.push_back(l);
  return out;
}

void EventDispatcher::setEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  if (!enabled) {
    // The copy holds references, because the cancel handlers receive raw pointers. The touches go
    // out in one call, so an all-at-once listener sees them together.
    const std::vector<RefPtr<Touch>> active = m_touches;
    std::vector<Touch*> cancelled;
    for (const auto& t : active) cancelled.push_back(t.get());
    if (!cancelled.empty()) dispatchTouchEvent(TouchPhase::Cancelled, cancelled);
    m_touches.clear();
  }
  m_enabled = enabled;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& location) {
  if (!m_enabled) return;
  auto it = std::find_if(m_touches.begin(), m_touches.end(), [id](const RefPtr<Touch>& t) { return t->getId() == id; });
  if (phase == TouchPhase::Began) {
    if (it != m_touches.end()) {  // a lost end: close the old touch first
      // The nested call erases the entry, so `it` is invalid from here on. Cancelling at the last
      // known location makes previous and current equal.
      dispatchTouch(TouchPhase::Cancelled, id, (*it)->getLocation());
    }
    Touch* t = eng::create<Touch>(id);
    t->setTouchInfo(location);
    m_touches.emplace_back(t);
    dispatchTouchEvent(phase, {t});
    return;
  }
  // Moves and ends of an unknown id are dropped. This covers a finger still down after
  // setEnabled(false) emptied the list: it stays silent until its next Began.
  if (it == m_touches.end()) return;
  RefPtr<Touch> t = *it;  // alive for the handlers even once it leaves the list
  t->setTouchInfo(location);
  // Erased before the handlers run, since they may dispatch further touches and change m_touches,
  // which would invalidate `it`.
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) m_touches.erase(it);
  dispatchTouchEvent(phase, {t.get()});
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    // Listeners that were disabled or skipped must not keep a stale claim.
    for (const auto& l : m_listeners) {
      // Only one-by-one listeners have claims, and this test is what makes the cast below valid.
      if (l->getType() != EventListener::Type::TouchOneByOne) continue;
      auto& claimed = static_cast<EventListenerTouchOneByOne*>(l.get())->m_claimed;
      std::erase(claimed, t.get());
    }
  }
}

void EventDispatcher::dispatchTouchEvent(TouchPhase phase, std::vector<Touch*> touches) {
  ++m_dispatching;
  // Both lists are taken before any handler runs, so a listener added by a handler is first served
  // by the next dispatch.
  const auto oneByOne = snapshot(EventListener::Type::TouchOneByOne);
  const auto allAtOnce = snapshot(EventListener::Type::TouchAllAtOnce);

  std::vector<Touch*> remaining;
  for (Touch* touch : touches) {
    bool swallowed = false;
    for (const auto& base : oneByOne) {
      auto* l = static_cast<EventListenerTouchOneByOne*>(base.get());
      if (l->m_removed || !l->isEnabled()) continue;
      Event ev(Event::Type::Touch);
      ev.touchPhase = phase;
      if (phase == TouchPhase::Began) {
        // Returning true from onTouchBegan is the claim; without it the listener gets no later
        // phase of this touch. If a swallowing listener claims first, those behind it never see
        // Began and so cannot claim either.
        if (l->onTouchBegan && l->onTouchBegan(touch, &ev)) {
          l->m_claimed.push_back(touch);
          if (l->isSwallowTouches()) swallowed = true;
        }
      } else {
        auto c = std::find(l->m_claimed.begin(), l->m_claimed.end(), touch);
        if (c == l->m_claimed.end()) continue;
        // The claim lasts through moves and is given up before the end or cancel handler is
        // called.
        if (phase != TouchPhase::Moved) l->m_claimed.erase(c);
        auto& handler = phase == TouchPhase::Moved   ? l->onTouchMoved
                        : phase == TouchPhase::Ended ? l->onTouchEnded
                                                     : l->onTouchCancelled;
        if (handler) handler(touch, &ev);
        if (l->isSwallowTouches()) swallowed = true;
      }
      // Stopping the event ends only this loop. Unless the touch was also swallowed, it still
      // reaches the all-at-once listeners below.
      if (swallowed || ev.isStopped()) break;
    }
    if (!swallowed) remaining.push_back(touch);
  }

  if (!remaining.empty()) {
    for (const auto& base : allAtOnce) {
      auto* l = static_cast<EventListenerTouchAllAtOnce*>(base.get());
      if (l->m_removed || !l->isEnabled()) continue;
      Event ev(Event::Type::Touch);
      ev.touchPhase = phase;
      auto& handler = phase == TouchPhase::Began   ? l->onTouchesBegan
                      : phase == TouchPhase::Moved ? l->onTouchesMoved
                      : phase == TouchPhase::Ended ? l->onTouchesEnded
                                                   : l->onTouchesCancelled;
      if (handler) handler(remaining, &ev);
      if (ev.isStopped()) break;
    }
  }

  // A handler may start another dispatch, taking the depth from 1 to 2 and back to 1; only the
  // return to 0 erases marked listeners.
  if (--m_dispatching == 0) purgeRemoved();
}

// L must be the class that belongs to `type`, as the cast is unchecked. The enabled test sits here
// for keys and mouse; touches have theirs in dispatchTouch.
template <class L, class Serve>
void EventDispatcher::serveInOrder(EventListener::Type type, const Serve& serve) {
  if (!m_enabled) return;
  ++m_dispatching;
  const auto listeners = snapshot(type);
  for (const auto& base : listeners) {
    auto* l = static_cast<L*>(base.get());
    if (l->m_removed || !l->isEnabled()) continue;
    Event ev(type == EventListener::Type::Mouse ? Event::Type::Mouse : Event::Type::Keyboard);
    serve(*l, ev);
    if (ev.isStopped()) break;
  }
  if (--m_dispatching == 0) purgeRemoved();
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
  serveInOrder<EventListenerKeyboard>(EventListener::Type::Keyboard, [&](EventListenerKeyboard& l, Event& ev) {
    auto& handler = pressed ? l.onKeyPressed : l.onKeyReleased;
    if (handler) handler(code, &ev);
  });
}

void EventDispatcher::dispatchMouseMove(const Vec2& location) {
  serveInOrder<EventListenerMouse>(EventListener::Type::Mouse, [&](EventListenerMouse& l, Event& ev) {
    if (l.onMouseMoved) l.onMouseMoved(location, &ev);
  });
}

void EventDispatcher::dispatchMouseLeave() {
  serveInOrder<EventListenerMouse>(EventListener::Type::Mouse, [](EventListenerMouse& l, Event& ev) {
    if (l.onMouseLeft) l.onMouseLeft(&ev);
  });
}

}  // namespace eng
