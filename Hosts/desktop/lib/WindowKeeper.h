#pragma once
// Follows the window's place and size as the player changes them, so the
// next start can open it the same way: the last geometry it had while
// neither maximised nor fullscreen (what leaving those goes back to), and
// the state it is in.
#include <SDL.h>

#include "WindowPlacement.h"

namespace host {

class WindowKeeper {
 public:
  // The window opened as `placed` says; its normal geometry is that until
  // the window shows one of its own (a window that opens maximised or
  // fullscreen has shown none yet).
  WindowKeeper(SDL_Window* window, const WindowPlacement& placed);
  // After the window moved, was resized or changed state.
  void note();
  // The normal geometry with the state the window is in now.
  KeptWindow kept() const;
  const KeptWindow& normal() const { return m_normal; }

 private:
  SDL_Window* m_window;
  KeptWindow m_normal;
};

}  // namespace host
