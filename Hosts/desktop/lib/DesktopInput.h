#pragma once
// The player's hands on a desktop: the left mouse button as the one touch
// (pressed inside the picture, followed wherever it goes until released),
// the mouse with no button held as the pointer that hovers, Escape and the
// Android back key as the phone's back key, and the keys the game plays
// with (arrows, Tab, Enter, Space, B, C, S, P, digits; arrows and Tab
// repeat while held).
#include <SDL.h>

namespace host {

class DesktopWindow;

class DesktopInput {
 public:
  explicit DesktopInput(const DesktopWindow& window) : m_window(window) {}
  // Hands a mouse or key event on to the game; false for any other event.
  bool handle(const SDL_Event& event);
  // The pointer left the window.
  void pointerLeft();

 private:
  void hover(int x, int y);
  void press(int x, int y);
  void drag(int x, int y);
  void release(int x, int y);
  const DesktopWindow& m_window;
  bool m_pressed = false;
};

}  // namespace host
