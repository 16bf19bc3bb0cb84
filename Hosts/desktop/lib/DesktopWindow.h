#pragma once
// The desktop window: a 9:16 picture letterboxed into a resizable, high-DPI
// aware SDL window (the bars continue the picture's edge), where and as big
// as its placement says (WindowPlacement.h), no
// smaller than keeps a board cell big enough to aim at (324 x 576 points: a
// 32-point cell, or less on a screen too small for that), and the mapping of
// mouse positions to window points.
#include <SDL.h>

#include <memory>
#include <string>

#include "GlesWindow.h"
#include "RendererChoice.h"
#include "WindowPlacement.h"
#include "eng/base/Types.h"
#include "eng/render/SdlRenderer.h"

namespace host {

class DesktopWindow {
 public:
  // Smaller, a board cell would be under a third of an inch on most screens.
  static constexpr int kMinimumWidth = 324;
  static constexpr int kMinimumHeight = 576;
  // Null, with a message on stderr, when no window can be opened. The
  // renderer chosen, and why, and the placement go to the log; Gles where
  // no OpenGL ES 2 context can be made is SDL's software renderer.
  static std::unique_ptr<DesktopWindow> open(const char* title, eng::Size logical, RendererPreference renderer,
                                             const WindowPlacement& placement);
  ~DesktopWindow();

  // SDL's renderer, or the engine's OpenGL ES one (--renderer gles).
  eng::Renderer& renderer();
  // Recomputes the letterbox after a resize or a move to another display.
  void updateViewport();
  // Window coordinates of a mouse event (SDL: top-left origin) to logical
  // window points (bottom-left origin, y up). False outside the picture.
  bool toLogical(int mouseX, int mouseY, eng::Vec2& out) const;
  SDL_Window* sdlWindow() const { return m_window; }
  // Where and how it was asked to open.
  const WindowPlacement& placement() const { return m_placement; }
  void setTitle(const std::string& title);

 private:
  DesktopWindow() = default;
  // The SDL renderer chosen; false, with a message on stderr, when none.
  bool chooseSdlRenderer(RendererPreference preference, std::string why = "");
  SDL_Window* m_window = nullptr;
  std::unique_ptr<eng::SdlRenderer> m_renderer;
  std::unique_ptr<GlesWindow> m_gles;
  eng::Size m_logical;
  WindowPlacement m_placement;
  eng::Rect m_pictureInWindow;  // in window (mouse) coordinates
};

}  // namespace host
