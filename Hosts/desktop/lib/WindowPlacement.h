#pragma once
// Where the desktop window opens and how big. The first time: the design
// size times the desktop's scale factor, made smaller (keeping 9:16) until it
// fits the display's usable area less a margin for the title bar and
// panels, centred there. After that: the window as the player last left it,
// while it still lies wholly on a display. Sizes are SDL's window units:
// pixels on X11, points where SDL scales itself (Wayland).
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace host {

// What the window was when the game last ended: where its frame's top-left
// corner was (the window manager's decoration included), the size inside
// the frame, the frame's borders, and whether it filled a display.
struct KeptWindow {
  enum class State { Normal, Maximized, Fullscreen };
  int x = 0, y = 0;           // the frame's top-left corner
  int width = 0, height = 0;  // inside the frame
  int top = 0, left = 0, bottom = 0, right = 0;
  State state = State::Normal;
  // The frame's rectangle, on the desktop.
  SDL_Rect frame() const { return {x, y, width + left + right, height + top + bottom}; }
};

struct WindowPlacement {
  SDL_Rect rect;  // x, y: the frame's top-left corner; w, h: inside the frame
  int minimumWidth = 0, minimumHeight = 0;
  KeptWindow::State state = KeptWindow::State::Normal;
};

// The whole number a desktop asks its windows to scale by on X11: GDK_SCALE
// when it holds one (1 to 8), else 2 on a screen of at least 192 dots per
// inch and 1200 rows (the HiDPI rule GNOME applies), else 1. `gdkScale` is
// the variable's value or null; `dpi` is 0 when the display does not say.
int desktopScale(const char* gdkScale, float dpi, int displayHeight);

// The first window on a display whose usable area is `usable`: `design`
// size times `scale`, shrunk to fit as said above; the minimum size is
// `minimum` times `scale`, or the fitted size when the display is too small
// for that.
WindowPlacement fittedPlacement(const SDL_Rect& usable, SDL_Point design, SDL_Point minimum, int scale);

// Whether the kept window's frame lies wholly inside one of the usable areas.
bool fitsADisplay(const KeptWindow& kept, const std::vector<SDL_Rect>& usableAreas);

// What the placement depends on: the displays' usable areas (the first is
// where a new window goes) and the scale factor SDL leaves to the program.
struct Desktop {
  std::vector<SDL_Rect> usableAreas;
  int scale = 1;
};

// Asks SDL (video started). The scale is desktopScale()'s on X11; 1 where
// SDL scales windows itself or shows none.
Desktop thisDesktop();

// The kept window while it fits a display, else the fitted one on the first
// display.
WindowPlacement choosePlacement(const std::optional<KeptWindow>& kept, const Desktop& desktop, SDL_Point design,
                                SDL_Point minimum);

// A window of exactly `size` points (times the scale), centred on the first
// display, for a player who said how big.
WindowPlacement exactPlacement(const Desktop& desktop, SDL_Point size, SDL_Point minimum);

}  // namespace host
