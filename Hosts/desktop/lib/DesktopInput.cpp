#include "DesktopInput.h"

#include "DesktopWindow.h"
#include "eng/input/EventDispatcher.h"
#include "eng/scene/Director.h"

namespace host {
namespace {

bool isBackKey(const SDL_KeyboardEvent& k) {
  return k.keysym.sym == SDLK_ESCAPE || k.keysym.sym == SDLK_AC_BACK;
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
      if (isBackKey(ev.key) && !ev.key.repeat) dispatcher().dispatchKey(eng::KeyCode::Back, true);
      return true;
    case SDL_KEYUP:
      if (isBackKey(ev.key)) dispatcher().dispatchKey(eng::KeyCode::Back, false);
      return true;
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
