#pragma once
// The registration of one listener with the event dispatcher, as an object:
// destroying the handle (or reset()) removes the listener, so whoever adds a
// listener cannot forget to take it away. Move-only. detach() lets go of
// the listener without removing it; the dispatcher then keeps it until it is
// removed by hand or the dispatcher goes. Safe in any order: after the
// dispatcher is gone, or from inside one of the listener's own handlers.
#include "eng/base/Ref.h"

namespace eng {

class EventListener;

class ListenerHandle {
 public:
  ListenerHandle() = default;
  ListenerHandle(ListenerHandle&& other) noexcept = default;
  ListenerHandle& operator=(ListenerHandle&& other) noexcept;
  ListenerHandle(const ListenerHandle&) = delete;
  ListenerHandle& operator=(const ListenerHandle&) = delete;
  ~ListenerHandle();

  // Removes the listener now; the handle is empty afterwards.
  void reset();
  // Empties the handle and leaves the listener registered.
  void detach() { m_listener.reset(); }

  EventListener* get() const { return m_listener.get(); }
  explicit operator bool() const { return static_cast<bool>(m_listener); }

 private:
  friend class EventDispatcher;
  explicit ListenerHandle(EventListener* listener) : m_listener(listener) {}
  RefPtr<EventListener> m_listener;
};

}  // namespace eng
