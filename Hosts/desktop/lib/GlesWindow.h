#pragma once
// The desktop window drawn by the engine's own OpenGL ES 2 renderer: an
// OpenGL ES 2 context made through SDL (the graphics driver's, or Mesa's),
// the renderer drawing into it, buffers swapped with vsync where the driver
// offers it. The same renderer draws a phone's screen.
#include <SDL.h>

#include <memory>
#include <string>

#include "eng/render/GlesRenderer.h"

namespace host {

class GlesWindow {
 public:
  // Asks SDL for OpenGL ES 2 contexts; before the window is made.
  static void prepareWindow();
  // Null, with `error` saying why, when no OpenGL ES 2 context can be made
  // for the window (made with SDL_WINDOW_OPENGL).
  static std::unique_ptr<GlesWindow> create(SDL_Window* window, std::string& error);
  ~GlesWindow();
  GlesWindow(const GlesWindow&) = delete;
  GlesWindow& operator=(const GlesWindow&) = delete;

  eng::GlesRenderer& renderer() { return *m_renderer; }
  // The drawable's size in pixels (a high-DPI window's is larger than its size).
  void outputSize(int& width, int& height) const;
  // The driver's name of the GPU ("llvmpipe (LLVM 15.0.6, 256 bits)", ...).
  const std::string& gpu() const { return m_gpu; }

 private:
  GlesWindow() = default;
  SDL_Window* m_window = nullptr;
  SDL_GLContext m_context = nullptr;
  std::unique_ptr<eng::GlesRenderer> m_renderer;
  std::string m_gpu;
};

}  // namespace host
