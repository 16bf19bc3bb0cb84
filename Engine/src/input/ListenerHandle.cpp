#include "eng/input/ListenerHandle.h"

#include "eng/input/EventDispatcher.h"

namespace eng {

ListenerHandle& ListenerHandle::operator=(ListenerHandle&& other) noexcept {
  if (this != &other) {
    reset();
    m_listener = std::move(other.m_listener);
  }
  return *this;
}

ListenerHandle::~ListenerHandle() { reset(); }

void ListenerHandle::reset() {
  // Moved out first: removal may run handlers that look at this handle.
  RefPtr<EventListener> listener = std::move(m_listener);
  if (listener && listener->isRegistered()) listener->m_dispatcher->removeEventListener(listener.get());
}

}  // namespace eng
