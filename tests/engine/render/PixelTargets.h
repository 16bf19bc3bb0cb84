#pragma once
// The renderers a pixel test draws on, by name, each with the largest
// difference per colour channel its pixels are held to: the software
// renderer exactly; SDL's accelerated renderer (OpenGL through EGL on SDL's
// offscreen video driver, so no display is needed) within 2, for the GPU's
// own blending arithmetic; the engine's OpenGL ES renderer (an OpenGL ES 2
// context on an EGL pbuffer, as a phone's view makes one) exactly: it
// places and samples as the software renderer does and these tests blend
// nothing translucent (over a translucent texel the GPU rounds a blend
// where SDL rounds down, a level apart). A renderer this machine cannot
// make is skipped with the reason. Under the leak checker, what is allocated while the accelerated
// renderer lives is not checked: Mesa's driver keeps memory it never frees,
// from a library unloaded before the check (the engine's own drawing is
// checked on the software renderer). The OpenGL ES target keeps its EGL
// display, as a phone does, and is checked whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "OffscreenGl.h"
#include "RenderTestUtil.h"

#if defined(__SANITIZE_ADDRESS__)
#define PIXEL_TARGETS_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PIXEL_TARGETS_LSAN 1
#endif
#endif
#ifdef PIXEL_TARGETS_LSAN
#include <sanitizer/lsan_interface.h>
#endif
#include "eng/render/GlesRenderer.h"
#include "eng/render/SdlRenderer.h"
#include "eng/scene/Node.h"

namespace render_test {

struct PixelTarget {
  std::string name;
  int tolerance;
};

inline void PrintTo(const PixelTarget& t, std::ostream* os) { *os << t.name; }

inline std::vector<PixelTarget> pixelTargets() { return {{"software", 0}, {"accelerated", 2}, {"gles", 0}}; }

// Mesa's rasteriser threads live until the process ends, and the leak
// checker's tracer faults on them: under the sanitizers, OpenGL ES contexts
// made after this draw on the calling thread.
inline void drawGlesOnTheCallingThread() {
#ifdef PIXEL_TARGETS_LSAN
  setenv("LP_NUM_THREADS", "0", 0);
#endif
}

inline std::string targetName(const ::testing::TestParamInfo<PixelTarget>& info) { return info.param.name; }

// A renderer of `width` x `height` pixels whose window points are pixels.
class TargetDrawing {
 public:
  TargetDrawing(const PixelTarget& target, int width, int height) : m_width(width), m_height(height) {
    if (target.name == "software") {
      m_renderer = eng::SdlRenderer::createOffscreen(width, height);
      return;
    }
    if (target.name == "gles") {
      drawGlesOnTheCallingThread();
      m_context = host::OffscreenGl::create(width, height, m_whyNot);
      if (!m_context) {
        m_whyNot = "no OpenGL ES context: " + m_whyNot;
        return;
      }
      m_renderer = eng::GlesRenderer::create();
      if (!m_renderer) m_whyNot = "the OpenGL ES renderer cannot draw in this context (its log line says why)";
      return;
    }
#ifdef PIXEL_TARGETS_LSAN
    __lsan_disable();
    m_leaksUnchecked = true;
#endif
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      m_whyNot = std::string("no offscreen video: ") + SDL_GetError();
      return;
    }
    m_video = true;
    m_window = SDL_CreateWindow("pixels", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    std::unique_ptr<eng::SdlRenderer> accelerated;
    if (m_window) accelerated = eng::SdlRenderer::createForWindow(m_window, eng::SdlRenderer::Kind::Accelerated);
    if (!accelerated) {
      m_whyNot = std::string("no accelerated renderer: ") + SDL_GetError();
      return;
    }
    accelerated->setFrameCapture(true);
    m_renderer = std::move(accelerated);
  }
  ~TargetDrawing() {
    m_renderer.reset();  // before its context
    m_context.reset();
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
#ifdef PIXEL_TARGETS_LSAN
    if (m_leaksUnchecked) __lsan_enable();
#endif
  }
  TargetDrawing(const TargetDrawing&) = delete;
  TargetDrawing& operator=(const TargetDrawing&) = delete;

  bool usable() const { return m_renderer != nullptr; }
  const std::string& whyNot() const { return m_whyNot; }

  // Draws `node` over `clear` and reads the frame back, top row first.
  std::vector<uint8_t> draw(eng::Node* node, eng::Color4B clear) {
    std::vector<uint8_t> rgba;
    m_renderer->beginFrame(eng::Size(float(m_width), float(m_height)), clear);
    node->visit(eng::DrawContext{m_renderer.get(), eng::AffineTransform::identity(), 255, eng::Color3B::white()});
    m_renderer->endFrame();
    int w = 0, h = 0;
    if (!m_renderer->readPixels(rgba, w, h) || w != m_width || h != m_height) rgba.clear();
    return rgba;
  }

 private:
  int m_width, m_height;
  bool m_video = false;
  bool m_leaksUnchecked = false;
  SDL_Window* m_window = nullptr;
  std::unique_ptr<host::OffscreenGl> m_context;
  std::unique_ptr<eng::Renderer> m_renderer;
  std::string m_whyNot;
};

// A picture to compare with: width x height colours, rows top first.
struct Picture {
  int width = 0, height = 0;
  std::vector<eng::Color4B> pixels;
  Picture(int w, int h, eng::Color4B fill) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
  eng::Color4B& at(int x, int row) { return pixels[size_t(row) * size_t(width) + size_t(x)]; }
};

// Success when every pixel of `rgba` is within `tolerance` of `want`
// (alpha aside: a window's target has none); else the count of those that
// are not and the first few, as "expected X, got Y".
inline ::testing::AssertionResult samePixels(const std::vector<uint8_t>& rgba, const Picture& want, int tolerance) {
  if (rgba.size() != want.pixels.size() * 4)
    return ::testing::AssertionFailure() << "read " << rgba.size() / 4 << " pixels, expected " << want.pixels.size();
  size_t wrong = 0;
  std::ostringstream first;
  for (int row = 0; row < want.height; ++row)
    for (int x = 0; x < want.width; ++x) {
      eng::Color4B got = pixelAt(rgba, want.width, x, row);
      const eng::Color4B& w = want.pixels[size_t(row) * size_t(want.width) + size_t(x)];
      got.a = w.a;
      if (near(got, w, tolerance)) continue;
      if (wrong++ < 4)
        first << " (" << x << ", " << row << "): expected " << int(w.r) << "," << int(w.g) << "," << int(w.b)
              << ", got " << int(got.r) << "," << int(got.g) << "," << int(got.b) << ";";
    }
  if (wrong == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << wrong << " of " << want.pixels.size() << " pixels differ, first at"
                                       << first.str();
}

}  // namespace render_test
