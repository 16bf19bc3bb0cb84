/*
 * Turns SDL mouse and key events into the engine's touch, hover and key events. Mouse positions
 * pass through DesktopWindow::toLogical before they go to the dispatcher. The pointer methods
 * share m_pressed: press() sets it only inside the picture, motion is a drag of touch 0 while it
 * is set and a hover otherwise, and release() clears it, so an Ended touch is sent only after a
 * Began.
 */
#include "DesktopInput.h"

#include "DesktopWindow.h"
#include "eng/input/EventDispatcher.h"
#include "eng/scene/Director.h"

namespace host {
namespace {

// The keys the game hears; any other is dropped.
eng::KeyCode keyCode(const SDL_KeyboardEvent& k) {
  const SDL_Keycode sym = k.keysym.sym;
  // SDL's digit keycodes are consecutive, so the offset carries over: SDLK_7 becomes Digit0 + 7.
  // This needs Digit0 to Digit9 to stay consecutive in eng::KeyCode too.
  if (sym >= SDLK_0 && sym <= SDLK_9)
    return static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::Digit0) + (sym - SDLK_0));
  // SDL numbers the keypad 1 to 9 and puts 0 after 9, so SDLK_KP_0 cannot join this range and has
  // its own case below.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
    return static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::Digit1) + (sym - SDLK_KP_1));
  switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return eng::KeyCode::Back;
    case SDLK_KP_0: return eng::KeyCode::Digit0;
    case SDLK_p: return eng::KeyCode::P;
    case SDLK_b: return eng::KeyCode::B;
    case SDLK_c: return eng::KeyCode::C;
    case SDLK_s: return eng::KeyCode::S;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return eng::KeyCode::Enter;
    case SDLK_SPACE: return eng::KeyCode::Space;
    case SDLK_TAB: return eng::KeyCode::Tab;
    case SDLK_LEFT: return eng::KeyCode::Left;
    case SDLK_RIGHT: return eng::KeyCode::Right;
    case SDLK_UP: return eng::KeyCode::Up;
    case SDLK_DOWN: return eng::KeyCode::Down;
    default: return eng::KeyCode::None;
  }
}

// Held down, these keys go on moving the cursor or the focus.
bool repeats(eng::KeyCode code) {
  switch (code) {
    case eng::KeyCode::Left:
    case eng::KeyCode::Right:
    case eng::KeyCode::Up:
    case eng::KeyCode::Down:
    case eng::KeyCode::Tab: return true;
    default: return false;
  }
}

eng::EventDispatcher& dispatcher() { return eng::Director::instance().getEventDispatcher(); }

}  // namespace

bool DesktopInput::handle(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.button == SDL_BUTTON_LEFT) press(ev.button.x, ev.button.y);
      return true;
    case SDL_MOUSEMOTION:
      if (m_pressed) drag(ev.motion.x, ev.motion.y);
      else hover(ev.motion.x, ev.motion.y);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.button == SDL_BUTTON_LEFT) release(ev.button.x, ev.button.y);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const eng::KeyCode code = keyCode(ev.key);
      const bool down = ev.type == SDL_KEYDOWN;
      // Only a repeated press can be dropped for a known key; its release goes through. Held down,
      // Enter sends one press, while Left sends another with each SDL repeat.
      if (code != eng::KeyCode::None && !(down && ev.key.repeat && !repeats(code)))
        dispatcher().dispatchKey(code, down);
      return true;
    }
    default: return false;
  }
}

void DesktopInput::pointerLeft() {
  // With the button held the touch goes on outside the window, so the dispatcher is not told that
  // the mouse left.
  if (!m_pressed) dispatcher().dispatchMouseLeave();
}

void DesktopInput::hover(int x, int y) {
  eng::Vec2 p;
  if (m_window.toLogical(x, y, p)) dispatcher().dispatchMouseMove(p);
  else dispatcher().dispatchMouseLeave();  // over the bars: off the picture
}

void DesktopInput::press(int x, int y) {
  eng::Vec2 p;
  if (!m_window.toLogical(x, y, p)) return;
  m_pressed = true;
  dispatcher().dispatchTouch(eng::TouchPhase::Began, 0, p);
}

void DesktopInput::drag(int x, int y) {
  eng::Vec2 p;
  // The result is ignored because toLogical can return false and still have filled p, which lets a
  // drag go on over the bars.
  m_window.toLogical(x, y, p);
  dispatcher().dispatchTouch(eng::TouchPhase::Moved, 0, p);
}

void DesktopInput::release(int x, int y) {
  // A press that began on the bars sent no Began, so there is no touch to end.
  if (!m_pressed) return;
  eng::Vec2 p;
  m_window.toLogical(x, y, p);
  m_pressed = false;
  dispatcher().dispatchTouch(eng::TouchPhase::Ended, 0, p);
  // The button is up and the pointer still there: it hovers again.
  hover(x, y);
}

}  // namespace host
