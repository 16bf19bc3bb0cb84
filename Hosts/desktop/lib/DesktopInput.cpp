#include "DesktopInput.h"

#include "DesktopWindow.h"
#include "eng/input/EventDispatcher.h"
#include "eng/scene/Director.h"

namespace host {
namespace {

// The keys the game hears; any other is dropped.
eng::KeyCode keyCode(const SDL_KeyboardEvent& k) {
  switch (k.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return eng::KeyCode::Back;
    case SDLK_p: return eng::KeyCode::P;
    default: return eng::KeyCode::None;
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
      drag(ev.motion.x, ev.motion.y);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.button == SDL_BUTTON_LEFT) release(ev.button.x, ev.button.y);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const eng::KeyCode code = keyCode(ev.key);
      const bool down = ev.type == SDL_KEYDOWN;
      if (code != eng::KeyCode::None && !(down && ev.key.repeat)) dispatcher().dispatchKey(code, down);
      return true;
    }
    default: return false;
  }
}

void DesktopInput::press(int x, int y) {
  eng::Vec2 p;
  if (!m_window.toLogical(x, y, p)) return;
  m_pressed = true;
  dispatcher().dispatchTouch(eng::TouchPhase::Began, 0, p);
}

void DesktopInput::drag(int x, int y) {
  if (!m_pressed) return;
  eng::Vec2 p;
  m_window.toLogical(x, y, p);
  dispatcher().dispatchTouch(eng::TouchPhase::Moved, 0, p);
}

void DesktopInput::release(int x, int y) {
  if (!m_pressed) return;
  eng::Vec2 p;
  m_window.toLogical(x, y, p);
  m_pressed = false;
  dispatcher().dispatchTouch(eng::TouchPhase::Ended, 0, p);
}

}  // namespace host
