/*
 * Maps controller buttons and stick positions to the game's keys. stickDirection() keeps no state:
 * the caller passes in the direction held so far, and the answer depends on it.
 */
#include "GamepadKeys.h"

#include <algorithm>
#include <cstdlib>

namespace host {
namespace {

// The gap between these thresholds keeps a stick resting near one of them from switching on and
// off.
constexpr int kPress = 16384;    // half the travel
constexpr int kRelease = 10923;  // a third

// How far the stick points `key`'s way.
int along(eng::KeyCode key, int x, int y) {
  switch (key) {
    case eng::KeyCode::Left: return -x;
    case eng::KeyCode::Right: return x;
    case eng::KeyCode::Up: return -y;
    case eng::KeyCode::Down: return y;
    default: return 0;
  }
}

}  // namespace

eng::KeyCode gamepadKey(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return eng::KeyCode::Enter;
    case SDL_CONTROLLER_BUTTON_B: return eng::KeyCode::Back;
    case SDL_CONTROLLER_BUTTON_X: return eng::KeyCode::B;
    case SDL_CONTROLLER_BUTTON_Y: return eng::KeyCode::C;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return eng::KeyCode::S;
    case SDL_CONTROLLER_BUTTON_START: return eng::KeyCode::P;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return eng::KeyCode::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return eng::KeyCode::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return eng::KeyCode::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return eng::KeyCode::Down;
    default: return eng::KeyCode::None;
  }
}

eng::KeyCode stickDirection(int x, int y, eng::KeyCode held) {
  // -32768 counts as -32767, so both ways have the same travel.
  x = std::clamp(x, -32767, 32767);
  y = std::clamp(y, -32767, 32767);
  // An exact diagonal counts as sideways.
  const bool sideways = std::abs(x) >= std::abs(y);
  const eng::KeyCode strongest =
      sideways ? (x < 0 ? eng::KeyCode::Left : eng::KeyCode::Right) : (y < 0 ? eng::KeyCode::Up : eng::KeyCode::Down);
  const int strength = std::max(std::abs(x), std::abs(y));
  // Held Right at 12000,0 stays, though a new press would need 16384. At 20000,24000 it also
  // stays, since 100000 is at least 96000; at 20000,26000 Down wins, 100000 being less than
  // 104000.
  if (held != eng::KeyCode::None && along(held, x, y) >= kRelease) {
    // Another way wins only clearly.
    if (strongest == held || strength < kPress || along(held, x, y) * 5 >= strength * 4) return held;
  }
  // Reached with nothing held, with the held way fallen below kRelease, or with another way
  // clearly stronger.
  return strength >= kPress ? strongest : eng::KeyCode::None;
}

}  // namespace host
