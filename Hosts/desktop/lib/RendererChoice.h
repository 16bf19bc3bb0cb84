#pragma once
// Which SDL renderer draws the desktop window, and why. An accelerated
// renderer pays for itself only on a real graphics device: on a software
// OpenGL rasteriser (llvmpipe, softpipe, swrast) it loads a large library,
// costs start-up time and redraws whole frames, where SDL's software
// renderer keeps the window's pixels and repaints only what changed.
#include <SDL.h>

#include <memory>
#include <string>

#include "eng/render/SdlRenderer.h"

namespace host {

enum class RendererPreference { Auto, Software, Accelerated, Gles };

struct ChosenRenderer {
  std::unique_ptr<eng::SdlRenderer> renderer;  // null when none could be made
  std::string why;
};

// Auto: without a graphics device (nothing under /dev/dri) software at once;
// otherwise the accelerated renderer, unless its OpenGL is a software
// rasteriser. Software or Accelerated: that one, or the other when SDL
// cannot make it. (Gles is the engine's own renderer: DesktopWindow makes
// it; this gives the software renderer it falls back to.)
ChosenRenderer chooseRenderer(SDL_Window* window, RendererPreference preference);

// Whether an OpenGL renderer string names a software rasteriser.
bool isSoftwareRasteriser(const std::string& glRenderer);

}  // namespace host
