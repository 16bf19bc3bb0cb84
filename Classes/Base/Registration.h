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
// The value is held in place, so reading it costs what reading a member does.
template <class T>
class Registered {
 public:
  Registered() = default;
  Registered(const Registered&) = delete;
  Registered& operator=(const Registered&) = delete;

  Registration Set(T value) {
    m_Value = std::move(value);
    const uint64_t id = ++m_LastId;
    m_Owner = id;
    return Registration([self = std::weak_ptr<Registered*>(m_Self), id] {
      const std::shared_ptr<Registered*> alive = self.lock();
      if (!alive || (*alive)->m_Owner != id) return;
      Registered& place = **alive;
      place.m_Owner = 0;
      T gone = std::exchange(place.m_Value, T());  // dropped last: it may hold what called this
      (void)gone;
    });
  }
  const T& Get() const { return m_Value; }

 private:
  T m_Value{};
  uint64_t m_Owner = 0;  // the id of the registration that set the value
  uint64_t m_LastId = 0;
  // Registrations reach the place through this, and not once it is gone.
  std::shared_ptr<Registered*> m_Self = std::make_shared<Registered*>(this);
};
