#include "WindowKeeper.h"

namespace host {
namespace {

KeptWindow::State stateOf(SDL_Window* w) {
  const Uint32 flags = SDL_GetWindowFlags(w);
  if (flags & SDL_WINDOW_FULLSCREEN) return KeptWindow::State::Fullscreen;  // either kind
  if (flags & SDL_WINDOW_MAXIMIZED) return KeptWindow::State::Maximized;
  return KeptWindow::State::Normal;
}

}  // namespace

WindowKeeper::WindowKeeper(SDL_Window* window, const WindowPlacement& placed) : m_window(window) {
  m_normal.x = placed.rect.x;
  m_normal.y = placed.rect.y;
  m_normal.width = placed.rect.w;
  m_normal.height = placed.rect.h;
  note();
}

void WindowKeeper::note() {
  if (stateOf(m_window) != KeptWindow::State::Normal) return;
  KeptWindow k;
  int x = 0, y = 0;
  SDL_GetWindowPosition(m_window, &x, &y);
  SDL_GetWindowSize(m_window, &k.width, &k.height);
  // Without a window manager (or before it has framed the window) there are no borders.
  if (SDL_GetWindowBordersSize(m_window, &k.top, &k.left, &k.bottom, &k.right) != 0)
    k.top = k.left = k.bottom = k.right = 0;
  // Asked for a position, window managers place the frame there.
  k.x = x - k.left;
  k.y = y - k.top;
  if (k.width > 0 && k.height > 0) m_normal = k;
}

KeptWindow WindowKeeper::kept() const {
  KeptWindow k = m_normal;
  k.state = stateOf(m_window);
  return k;
}

}  // namespace host
