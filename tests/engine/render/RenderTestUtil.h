#pragma once
// Pictures, pixel reads and clean-up shared by the render tests.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <ostream>
#include <string>
#include <vector>

#include "EngineScope.h"
#include "eng/base/Ref.h"
#include "eng/base/Types.h"
#include "eng/render/TextureCache.h"

namespace eng {
inline void PrintTo(const Color4B& c, std::ostream* os) {
  *os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace eng

namespace render_test {

// Builds a w x h RGBA32 surface, rows top first, from one colour per pixel.
inline SDL_Surface* makeSurface(int w, int h, const std::vector<eng::Color4B>& pixels) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y) {
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w; ++x) {
      const eng::Color4B& c = pixels[static_cast<size_t>(y * w + x)];
      row[x * 4 + 0] = c.r;
      row[x * 4 + 1] = c.g;
      row[x * 4 + 2] = c.b;
      row[x * 4 + 3] = c.a;
    }
  }
  return s;
}

inline bool writePng(const std::string& path, int w, int h, eng::Color4B fill) {
  SDL_Surface* s = makeSurface(w, h, std::vector<eng::Color4B>(static_cast<size_t>(w * h), fill));
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// Pixel (x, row) of an RGBA buffer whose rows run top first.
inline eng::Color4B pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int row) {
  size_t i = (static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

inline bool near(eng::Color4B a, eng::Color4B b, int tolerance = 2) {
  auto d = [&](uint8_t p, uint8_t q) { return std::abs(int(p) - int(q)) <= tolerance; };
  return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b) && d(a.a, b.a);
}

// Each test has an engine of its own, so one test's pictures never leak
// into the next (nor past exit).
struct RenderTest : ::testing::Test {
  testing_support::EngineScope engine;
};

}  // namespace render_test
