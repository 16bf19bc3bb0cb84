// Triangles drawn by the engine's own rasteriser have exactly the pixels
// SDL's software renderer gives them: random corners (off the target too),
// pictures and colours, both blend modes, both 32-bit targets, clips.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "render/TriangleRaster.h"

namespace {

using eng::BlendMode;
using eng::PixelBox;
using eng::detail::RasterSource;
using eng::detail::RasterTarget;

// One random draw. Both renderers start from the same texels and the same before pixels, and both
// arrays are packed row after row with no padding.
struct Case {
  int targetW, targetH;
  Uint32 format;
  int texW, texH;
  std::vector<uint32_t> texels, before;
  SDL_Vertex v[3];
  PixelBox clip;
  BlendMode blend;
};

class RandomDraws {
 public:
  // Holds a reference, so each draw advances the caller's generator. Adding, dropping or
  // reordering a draw changes all the cases that follow it.
  explicit RandomDraws(std::mt19937& rng) : m_rng(rng) {}
  // Gives 0 to n - 1. n must be positive, since the remainder by zero is undefined.
  int upTo(int n) { return static_cast<int>(m_rng() % static_cast<uint32_t>(n)); }
  // Clear and opaque come up often: they take their own paths.
  Uint8 channel() {
    switch (upTo(4)) {
      case 0: return 0;
      case 1: return 255;
      default: return static_cast<Uint8>(upTo(256));
    }
  }
  uint32_t pixel() { return (uint32_t{channel()} << 24) | (m_rng() & 0xFFFFFFu); }
  // Steps of 1/100000 with both ends included. Exactly 0 and exactly 1 are forced a sixth of the
  // time each, because the picture's edges are where rounding matters.
  float coordinate() {
    switch (upTo(6)) {
      case 0: return 0.f;
      case 1: return 1.f;
      default: return static_cast<float>(upTo(100001)) / 100000.f;
    }
  }
  // Steps of 1/64 pixel, from 20 pixels before the target to just under 20 past it. For size 70,
  // upTo(7040) gives at most 7039, so the range is -20 to about 89.98.
  float position(int size) { return static_cast<float>(upTo((size + 40) * 64)) / 64.f - 20.f; }

 private:
  std::mt19937& m_rng;
};

Case randomCase(std::mt19937& rng, int largest) {
  RandomDraws d(rng);
  Case c;
  c.targetW = 1 + d.upTo(largest);
  c.targetH = 1 + d.upTo(largest);
  c.format = d.upTo(2) ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
  // upTo(4) is nonzero three times in four, so most sides stay within 64 texels and the rest may
  // reach the largest side allowed.
  c.texW = 1 + d.upTo(d.upTo(4) ? 64 : eng::detail::kLargestSide);
  c.texH = 1 + d.upTo(d.upTo(4) ? 64 : eng::detail::kLargestSide);
  c.texels.resize(static_cast<size_t>(c.texW * c.texH));
  for (auto& t : c.texels) t = d.pixel();
  c.before.resize(static_cast<size_t>(c.targetW * c.targetH));
  for (auto& p : c.before) p = d.pixel();
  // One colour serves all three corners, since rasterisable() refuses triangles whose corners
  // differ in colour.
  const SDL_Color color{d.channel(), d.channel(), d.channel(), d.channel()};
  for (auto& q : c.v) {
    q.position = {d.position(c.targetW), d.position(c.targetH)};
    q.color = color;
    q.tex_coord = {d.coordinate(), d.coordinate()};
  }
  // The corner is picked first, and a partial width then has to fit to its right. With targetW 50
  // and x 20 the width is 1 to 30, so the clip ends at 50 at the latest. Two times in three the
  // clip spans the whole side instead.
  c.clip = {d.upTo(c.targetW), d.upTo(c.targetH), 0, 0};
  c.clip.w = d.upTo(3) ? c.targetW : 1 + d.upTo(c.targetW - c.clip.x);
  c.clip.h = d.upTo(3) ? c.targetH : 1 + d.upTo(c.targetH - c.clip.y);
  // A clip as wide as the target would overhang it from any other x, so it moves back to the left
  // edge. The next line does the same for height.
  if (c.clip.w == c.targetW) c.clip.x = 0;
  if (c.clip.h == c.targetH) c.clip.y = 0;
  c.blend = d.upTo(2) ? BlendMode::Alpha : BlendMode::Additive;
  return c;
}

// Gives a new surface holding the before pixels, which the caller must free.
SDL_Surface* targetOf(const Case& c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.targetW, c.targetH, 32, c.format);
  // Copied a row at a time, because SDL may pad a surface's rows while the rows in before are
  // packed.
  for (int y = 0; y < c.targetH; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &c.before[static_cast<size_t>(y * c.targetW)],
                static_cast<size_t>(c.targetW) * 4);
  return s;
}

// The case as SDL's software renderer draws it.
SDL_Surface* drawnBySdl(const Case& c) {
  SDL_Surface* s = targetOf(c);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, c.texW, c.texH);
  SDL_UpdateTexture(t, nullptr, c.texels.data(), c.texW * 4);
  SDL_SetTextureBlendMode(t, c.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  const SDL_Rect clip{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
  SDL_RenderSetClipRect(r, &clip);
  SDL_RenderGeometry(r, t, c.v, 3, nullptr, 0);
  // SDL queues its draw commands, so they must be carried out before the surface's pixels are
  // read.
  SDL_RenderFlush(r);
  // The texture belongs to the renderer and has to go first. The surface outlives both and passes
  // to the caller.
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  return s;
}

SDL_Surface* drawnHere(const Case& c) {
  SDL_Surface* s = targetOf(c);
  // SDL counts the pitch in bytes, and dividing by 4 turns it into 32-bit pixels. The last field
  // is true for the target format that has no alpha.
  const RasterTarget target{static_cast<uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h,
                            c.format == SDL_PIXELFORMAT_RGB888};
  const RasterSource source{c.texels.data(), c.texW, c.texW, c.texH};
  eng::detail::rasteriseTriangle(target, c.clip, source, c.v[0], c.v[1], c.v[2], c.blend);
  return s;
}

// Padded to eight digits, so the top byte comes first and two pixels can be compared digit by
// digit. The buffer has room for them and the closing zero.
std::string hex(uint32_t pixel) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", pixel);
  return text;
}

::testing::AssertionResult samePixels(const Case& c, int trial) {
  SDL_Surface* want = drawnBySdl(c);
  SDL_Surface* got = drawnHere(c);
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  // Both loops also test the result, so they stop at the first differing pixel and the message
  // names that one.
  for (int y = 0; y < c.targetH && result; ++y)
    for (int x = 0; x < c.targetW && result; ++x) {
      const uint32_t w = static_cast<uint32_t*>(want->pixels)[y * (want->pitch / 4) + x];
      const uint32_t g = static_cast<uint32_t*>(got->pixels)[y * (got->pitch / 4) + x];
      // Compares all 32 bits, so the top byte has to agree too, even on RGB888 where it carries no
      // colour.
      if (w != g)
        result = ::testing::AssertionFailure()
                 << "trial " << trial << ": pixel " << x << "," << y << " is " << hex(g) << ", SDL gives " << hex(w);
    }
  // Reached whether the pixels matched or not, as the loops end without returning early.
  SDL_FreeSurface(want);
  SDL_FreeSurface(got);
  return result;
}

}  // namespace

TEST(TriangleRaster, DrawsWhatSdlsSoftwareRendererDraws) {
  // A fixed seed, so the trial number in a failure message leads back to the same case.
  std::mt19937 rng(11);
  int drawn = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    Case c = randomCase(rng, trial % 10 == 0 ? 300 : 70);
    // The first pass moves corner 0 itself. Corners 1 and 2 are then offset from its new place by
    // 0 to 191/64, just under 3 pixels.
    if (trial % 7 == 0)  // specks: corners a pixel or two apart, often on one line once cut to whole pixels
      for (auto& q : c.v)
        q.position = {c.v[0].position.x + static_cast<float>(rng() % 192) / 64.f,
                      c.v[0].position.y + static_cast<float>(rng() % 192) / 64.f};
    if (!eng::detail::rasterisable(c.v[0], c.v[1], c.v[2], c.texW, c.texH)) continue;
    ++drawn;
    ASSERT_TRUE(samePixels(c, trial));
  }
  // Skipped trials compare nothing, so without this count a rasterisable() that refused everything
  // would pass.
  EXPECT_GT(drawn, 2500);  // the cases left to SDL are the rare ones
}

// Spinning sparks as the particles give them: small rotated quads, two
// triangles sharing a diagonal, many over one another.
TEST(TriangleRaster, RotatedQuadsShareTheirDiagonalAsSdlDoes) {
  std::mt19937 rng(5);
  // Shares the generator with randomCase(), so the case and the quad come from one sequence.
  RandomDraws d(rng);
  for (int trial = 0; trial < 300; ++trial) {
    Case c = randomCase(rng, 64);
    const float cx = d.position(c.targetW), cy = d.position(c.targetH);
    // half runs from 1 to 20.99 pixels and turn from 0 to 6.282 radians, just short of a full
    // turn.
    const float half = 1.f + static_cast<float>(d.upTo(2000)) / 100.f, turn = static_cast<float>(d.upTo(6283)) / 1000.f;
    const float co = half * std::cos(turn), si = half * std::sin(turn);
    // The points (-half, -half) to (-half, half), turned and moved to the centre. With no turn and
    // half 2, the corners lie 2 pixels from cx and cy on each axis.
    const SDL_FPoint corner[4] = {{cx - co + si, cy - si - co},
                                  {cx + co + si, cy + si - co},
                                  {cx + co - si, cy + si + co},
                                  {cx - co - si, cy - si + co}};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both triangles use corners 0 and 2, the shared diagonal. A pixel drawn twice or left out
    // along it would show in the blended result.
    for (const auto& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
      for (int k = 0; k < 3; ++k) {
        c.v[k].position = corner[tri[static_cast<size_t>(k)]];
        c.v[k].tex_coord = uv[tri[static_cast<size_t>(k)]];
      }
      if (!eng::detail::rasterisable(c.v[0], c.v[1], c.v[2], c.texW, c.texH)) continue;
      ASSERT_TRUE(samePixels(c, trial));
      // The second triangle lands on what the first left.
      SDL_Surface* after = drawnHere(c);
      // Packs the surface's rows back into before, dropping any padding, so the next comparison
      // starts from this result on both sides.
      for (int y = 0; y < c.targetH; ++y)
        std::memcpy(&c.before[static_cast<size_t>(y * c.targetW)],
                    static_cast<uint8_t*>(after->pixels) + y * after->pitch, static_cast<size_t>(c.targetW) * 4);
      SDL_FreeSurface(after);
    }
  }
}

TEST(TriangleRaster, LeavesToSdlWhatItDoesNotReproduce) {
  SDL_Vertex v[3] = {{{1, 1}, {255, 255, 255, 255}, {0, 0}},
                     {{30, 2}, {255, 255, 255, 255}, {1, 0}},
                     {{4, 40}, {255, 255, 255, 255}, {0, 1}}};
  // The unspoilt triangle has to pass first, or the refusals below would not show which change
  // caused them.
  EXPECT_TRUE(eng::detail::rasterisable(v[0], v[1], v[2], 32, 32));
  struct Bad {
    const char* what;
    void (*spoil)(SDL_Vertex*);
    int texW;
  };
  const Bad bad[] = {
      {"a colour a corner", [](SDL_Vertex* q) { q[1].color.g = 10; }, 32},
      {"texture coordinate past the picture", [](SDL_Vertex* q) { q[2].tex_coord.y = 1.01f; }, 32},
      {"no number", [](SDL_Vertex* q) { q[0].position.x = NAN; }, 32},
      {"too wide", [](SDL_Vertex* q) { q[1].position.x = 1.f + eng::detail::kLargestSide + 1; }, 32},
      {"every corner at the far edge",
       [](SDL_Vertex* q) {
         // Each coordinate is within the picture on its own. It is all three standing at 1
         // together that is refused.
         for (int k = 0; k < 3; ++k) q[k].tex_coord.x = 1;
       },
       32},
      {"too large a picture", [](SDL_Vertex*) {}, eng::detail::kLargestSide + 1},
  };
  for (const Bad& b : bad) {
    // Spoils a fresh copy, so the changes do not pile up from one row to the next.
    SDL_Vertex w[3] = {v[0], v[1], v[2]};
    b.spoil(w);
    EXPECT_FALSE(eng::detail::rasterisable(w[0], w[1], w[2], b.texW, 32)) << b.what;
  }
}
