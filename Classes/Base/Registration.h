#pragma once
// A registration (a host's handler, a hook, whoever answers a seam) as an
// object, as the engine's listener handles are: destroying it, or Reset(),
// takes the registration back, so whoever registers writes no clean-up and
// nothing a registered function captured is called after its owner is gone.
// Move-only. Safe in any order: after the registry is gone, or once a newer
// registration has taken the place (the newer one is left alone then).
// Detach() leaves the registration in place for as long as its registry lives.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class [[nodiscard]] Registration {
 public:
  Registration() = default;
  explicit Registration(std::function<void()> undo) : m_Undo(std::move(undo)) {}
  Registration(Registration&& other) noexcept : m_Undo(std::exchange(other.m_Undo, nullptr)) {}
  Registration& operator=(Registration&& other) noexcept {
    if (this != &other) {
      Reset();
      m_Undo = std::exchange(other.m_Undo, nullptr);
    }
    return *this;
  }
  Registration(const Registration&) = delete;
  Registration& operator=(const Registration&) = delete;
  ~Registration() { Reset(); }

  // Takes the registration back now; the handle is empty afterwards.
  void Reset() {
    if (std::function<void()> undo = std::exchange(m_Undo, nullptr)) undo();
  }
  void Detach() { m_Undo = nullptr; }
  explicit operator bool() const { return static_cast<bool>(m_Undo); }

 private:
  std::function<void()> m_Undo;
};

// A place for one registered value at a time (the host of a seam, a hook):
// Set() puts a value there and hands out the Registration that empties the
// place again, unless a later Set() has replaced the value meanwhile.
template <class T>
class Registered {
 public:
  Registered() : m_Slot(std::make_shared<Slot>()) {}
  Registered(const Registered&) = delete;
  Registered& operator=(const Registered&) = delete;

  Registration Set(T value) {
    m_Slot->value = std::move(value);
    const uint64_t id = ++m_Slot->lastId;
    m_Slot->owner = id;
    return Registration([slot = std::weak_ptr<Slot>(m_Slot), id] {
      const std::shared_ptr<Slot> s = slot.lock();
      if (!s || s->owner != id) return;
      s->owner = 0;
      T gone = std::exchange(s->value, T());  // dropped last: it may hold what called this
      (void)gone;
    });
  }
  const T& Get() const { return m_Slot->value; }

 private:
  struct Slot {
    T value{};
    uint64_t owner = 0;  // the id of the registration that set the value
    uint64_t lastId = 0;
  };
  std::shared_ptr<Slot> m_Slot;
};
