#include "FullscreenKeys.h"

#include "WindowKeeper.h"
#include "eng/base/Log.h"

namespace host {
namespace {

bool isEnter(SDL_Keycode k) { return k == SDLK_RETURN || k == SDLK_KP_ENTER; }

}  // namespace

bool FullscreenKeys::handle(const SDL_Event& ev) {
  if (ev.type != SDL_KEYDOWN && ev.type != SDL_KEYUP) return false;
  const SDL_Keycode sym = ev.key.keysym.sym;
  const bool down = ev.type == SDL_KEYDOWN;
  if (isEnter(sym) && !down && m_swallowEnterUp) {
    m_swallowEnterUp = false;
    return true;
  }
  const bool alt = (ev.key.keysym.mod & KMOD_ALT) != 0;
  if (sym != SDLK_F11 && !(isEnter(sym) && alt)) return false;
  if (isEnter(sym)) m_swallowEnterUp = true;
  if (down && !ev.key.repeat) toggle();
  return true;
}

void FullscreenKeys::toggle() {
  const bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    ENG_LOGW("plindor: cannot %s fullscreen: %s", full ? "leave" : "go", SDL_GetError());
    return;
  }
  // Not every window manager (nor SDL without one) gives the size back; a
  // maximised window is left to the window manager.
  if (full && !(SDL_GetWindowFlags(m_window) & SDL_WINDOW_MAXIMIZED))
    SDL_SetWindowSize(m_window, m_keeper.normal().width, m_keeper.normal().height);
}

}  // namespace host
