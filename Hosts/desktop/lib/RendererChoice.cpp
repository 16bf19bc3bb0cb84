/*
 * Picks the SDL renderer for a window and records the reason in words. An explicit preference goes
 * straight to make(); Auto first looks for a device, then creates an accelerated renderer and asks
 * its OpenGL what really draws. That question needs a live context, so a software rasteriser is
 * found out after creation and the renderer is replaced.
 */
#include "RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace host {
namespace {

using Kind = eng::SdlRenderer::Kind;

bool hasGraphicsDevice() {
  std::error_code ec;
  // A missing /dev/dri sets the error code and gives an empty range, so the answer is no.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  return false;
}

// The OpenGL renderer string of the context an OpenGL renderer made current;
// empty for other drivers.
std::string glRendererName(const eng::SdlRenderer& r) {
  // The prefix also matches SDL's "opengles" and "opengles2" drivers.
  if (r.name().rfind("opengl", 0) != 0) return "";
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

ChosenRenderer make(SDL_Window* window, Kind kind, std::string why) {
  // Left to itself SDL backs a window's surface with an accelerated
  // renderer, which would load OpenGL after all; X11's own shared-memory
  // images are what a software renderer wants.
  if (kind == Kind::Software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  ChosenRenderer c{eng::SdlRenderer::createForWindow(window, kind), std::move(why)};
  // The retry asks for Software, which this condition excludes, so it happens at most once. The
  // reason keeps the first choice and adds why it failed.
  if (!c.renderer && kind == Kind::Accelerated)
    return make(window, Kind::Software, c.why + "; SDL has no accelerated renderer here");
  return c;
}

}  // namespace

bool isSoftwareRasteriser(const std::string& glRenderer) {
  std::string lower = glRenderer;
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

ChosenRenderer chooseRenderer(SDL_Window* window, RendererPreference preference) {
  switch (preference) {
    case RendererPreference::Software: return make(window, Kind::Software, "--renderer software");
    case RendererPreference::Accelerated: return make(window, Kind::Accelerated, "--renderer accelerated");
    case RendererPreference::Gles: return make(window, Kind::Software, "--renderer gles, which cannot draw here");
    case RendererPreference::Auto: break;
  }
  if (!hasGraphicsDevice()) return make(window, Kind::Software, "no graphics device under /dev/dri");
  ChosenRenderer c = make(window, Kind::Accelerated, "a graphics device");
  // make() may already have fallen back to software; its reason then stands.
  if (!c.renderer || c.renderer->isSoftware()) return c;
  const std::string gl = glRendererName(*c.renderer);
  // An empty name, from a driver other than OpenGL, matches no word, so that renderer is kept.
  if (!isSoftwareRasteriser(gl)) {
    c.why = gl.empty() ? "a graphics device" : "a graphics device (OpenGL renderer " + gl + ")";
    return c;
  }
  // SDL allows one renderer per window, so the old one must go before the next is made.
  c.renderer.reset();
  return make(window, Kind::Software, "OpenGL draws with " + gl + ", a software rasteriser");
}

}  // namespace host
