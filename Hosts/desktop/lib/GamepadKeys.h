#pragma once
// What a gamepad says to the game, as the keys the game already plays with:
// the stick and the pad are the arrows, A is Enter, B the back key, X, Y and
// either shoulder the bomb, the brush and the shuffle (B, C, S), Start the
// pause key (P). A held direction repeats as a held arrow key does.
#include <SDL.h>

#include <algorithm>

#include "eng/input/EventListener.h"

namespace host {

// The key a controller button stands for; None for the others.
eng::KeyCode gamepadKey(SDL_GameControllerButton button);

// The arrow a stick at (x, y) points to (SDL's axes: -32768 to 32767, y
// down). A direction begins past half the travel and lasts until the stick
// falls back below a third of it that way, or points more another way, so a
// stick resting near a threshold or a diagonal does not chatter.
eng::KeyCode stickDirection(int x, int y, eng::KeyCode held);

// The one direction held at a time, from the stick or the pad, and its
// repeats: the first 0.35 s after the press, then every 0.1 s.
class HeldDirection {
 public:
  static constexpr double kFirstRepeat = 0.35;
  static constexpr double kRepeat = 0.1;
  // What changes is handed to `send(key, pressed)`: a new direction lets the
  // old one go first.
  template <class Send>
  void hold(eng::KeyCode key, double now, Send&& send) {
    if (key == m_key) return;
    if (m_key != eng::KeyCode::None) send(m_key, false);
    m_key = key;
    m_due = now + kFirstRepeat;
    if (m_key != eng::KeyCode::None) send(m_key, true);
  }
  // Lets `key` go if it is the one held.
  template <class Send>
  void release(eng::KeyCode key, double now, Send&& send) {
    if (key == m_key) hold(eng::KeyCode::None, now, send);
  }
  // The repeat due by `now`, as a press without a release (as a keyboard's).
  // One at most: after a stall the cursor does not race to catch up.
  template <class Send>
  void repeat(double now, Send&& send) {
    if (m_key == eng::KeyCode::None || now < m_due) return;
    send(m_key, true);
    m_due += kRepeat;
    if (m_due <= now) m_due = now + kRepeat;
  }
  // Seconds from `now` to the next repeat; negative when none is coming.
  double secondsUntilRepeat(double now) const { return m_key == eng::KeyCode::None ? -1 : std::max(m_due - now, 0.0); }
  eng::KeyCode key() const { return m_key; }

 private:
  eng::KeyCode m_key = eng::KeyCode::None;
  double m_due = 0;
};

}  // namespace host
