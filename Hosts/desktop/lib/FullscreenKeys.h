#pragma once
// F11 and Alt+Enter put the window in and out of fullscreen (the desktop's
// own size, no change of display mode). Those keys go no further: the game
// never sees an Enter that came with Alt, down or up.
#include <SDL.h>

namespace host {

class WindowKeeper;

class FullscreenKeys {
 public:
  FullscreenKeys(SDL_Window* window, const WindowKeeper& keeper) : m_window(window), m_keeper(keeper) {}
  // True when the event was one of those keys.
  bool handle(const SDL_Event& event);
  // Leaving fullscreen restores the window's normal size.
  void toggle();

 private:
  SDL_Window* m_window;
  const WindowKeeper& m_keeper;
  bool m_swallowEnterUp = false;
};

}  // namespace host
