#pragma once
// The desktop's event pump: closing the window ends the loop, minimising and
// restoring it send the game to the background and back, a resized or
// uncovered window is drawn afresh, F11 and Alt+Enter toggle fullscreen,
// and the player's input (mouse, keys, gamepads) goes to the game. Where the
// window is and how big is followed, for the next start.
#include <SDL.h>

#include "DesktopGamepad.h"
#include "DesktopInput.h"
#include "FullscreenKeys.h"
#include "WindowKeeper.h"

namespace eng {
class DamageRenderer;
}

namespace host {

class DesktopWindow;
class FramePacer;

class DesktopEvents {
 public:
  DesktopEvents(DesktopWindow& window, eng::DamageRenderer& renderer, FramePacer& pacer);
  // Handles every waiting event; while minimised, waits for one first rather
  // than drawing frames nobody sees.
  void pump();
  // Sleeps until an event is waiting (true; pump() handles it) or `seconds`
  // have passed (false). A negative time waits for as long as it takes.
  bool waitForEvent(double seconds);
  // Waits out what is left of a frame, `seconds`, unless something the game
  // answers comes first (a press or release, a key, the window, quitting):
  // true then, and pump() hands it on. The pointer moving with nothing
  // pressed is handed on as it comes and waits for the frame that is due.
  bool waitForAnswerable(double seconds);
  // What the first frame need not wait for, once it is on screen: the
  // gamepads, and the window's icon.
  void firstFrameShown();
  void requestQuit() { m_quit = true; }
  bool quitRequested() const { return m_quit; }
  bool minimized() const { return m_minimized; }
  // The window as it is now, to keep for the next start.
  KeptWindow keptWindow() const { return m_keeper.kept(); }

 private:
  void onWindowEvent(const SDL_WindowEvent& e);
  void enterBackground();
  void enterForeground();
  DesktopWindow& m_window;
  eng::DamageRenderer& m_renderer;
  FramePacer& m_pacer;
  DesktopInput m_input;
  WindowKeeper m_keeper;
  FullscreenKeys m_fullscreen;
  DesktopGamepad m_gamepad;
  bool m_quit = false;
  bool m_minimized = false;
  bool m_shown = false;
};

}  // namespace host
