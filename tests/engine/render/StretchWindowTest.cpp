// A window of a stretched picture has the pixels SDL's own linear stretch
// gives the whole at those places: growing and shrinking, parts of larger
// pictures, one-pixel rows and columns, and a zoom many times the screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <random>

#include "render/StretchWindow.h"

namespace {

SDL_Surface* surface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

uint32_t at(const SDL_Surface* s, int x, int y) {
  // The pitch is in bytes and may include padding, so dividing it by the 4 bytes of a pixel gives
  // the row step in pixels; the width would not do.
  return static_cast<const uint32_t*>(s->pixels)[static_cast<size_t>(y) * static_cast<size_t>(s->pitch / 4) + x];
}

// Whether every pixel of `window` of the stretch of `part` equals SDL's whole stretch.
::testing::AssertionResult windowMatches(SDL_Surface* picture, SDL_Rect part, int width, int height, SDL_Rect window) {
  // The reference is the full stretch, width by height, while the code under test gets a surface
  // no larger than the window, so its pixel (0, 0) answers to (window.x, window.y) in the
  // reference.
  SDL_Surface* whole = surface(width, height);
  SDL_Surface* shown = surface(window.w, window.h);
  SDL_Rect all{0, 0, width, height};
  if (SDL_SoftStretchLinear(picture, &part, whole, &all) != 0) return ::testing::AssertionFailure() << SDL_GetError();
  eng::stretchWindow(picture, part, width, height, window, shown);
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  // A failed result converts to false and ends both loops, so the message names the first
  // differing pixel in row order.
  for (int y = 0; y < window.h && result; ++y)
    for (int x = 0; x < window.w && result; ++x)
      if (at(shown, x, y) != at(whole, window.x + x, window.y + y))
        result = ::testing::AssertionFailure()
                 << "part " << part.x << "," << part.y << " " << part.w << "x" << part.h << " to " << width << "x"
                 << height << ": pixel " << window.x + x << "," << window.y + y << " is " << at(shown, x, y) << ", not "
                 << at(whole, window.x + x, window.y + y);
  SDL_FreeSurface(whole);
  SDL_FreeSurface(shown);
  return result;
}

SDL_Surface* noise(std::mt19937& rng, int w, int h) {
  SDL_Surface* s = surface(w, h);
  // Random neighbours differ strongly in all four channels, so a sample taken one pixel off or a
  // slightly wrong weight shows up, which a smooth picture could hide.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = rng();
  return s;
}

}  // namespace

TEST(StretchWindow, GivesWhatSdlsLinearStretchGivesTheWholeAtEachPixel) {
  std::mt19937 rng(20);
  // Gives 1 to n, never 0, so no size is empty; n itself must be at least 1, or the remainder
  // divides by zero.
  auto upTo = [&rng](int n) { return 1 + static_cast<int>(rng() % static_cast<uint32_t>(n)); };
  for (int trial = 0; trial < 400; ++trial) {
    const int w = upTo(64), h = upTo(64);
    SDL_Surface* picture = noise(rng, w, h);
    // The corner lies inside the picture, which leaves at least one pixel for the size: with w 64
    // and x 60, part.w is 1 to 4.
    SDL_Rect part{static_cast<int>(rng() % w), static_cast<int>(rng() % h), 0, 0};
    part.w = upTo(w - part.x);
    part.h = upTo(h - part.y);
    // Odd trials may reach a width of 400 and even ones 40, while multiples of three keep the
    // height within 30, so growing and shrinking get mixed across the two axes.
    const int width = upTo(trial % 2 ? 400 : 40), height = upTo(trial % 3 ? 300 : 30);
    SDL_Rect window{static_cast<int>(rng() % width), static_cast<int>(rng() % height), 0, 0};
    window.w = upTo(width - window.x);
    window.h = upTo(height - window.y);
    EXPECT_TRUE(windowMatches(picture, part, width, height, window));
    SDL_FreeSurface(picture);
    if (HasFailure()) break;
  }
}

TEST(StretchWindow, AZoomManyTimesTheScreenNeedsOnlyTheShownPart) {
  std::mt19937 rng(7);
  SDL_Surface* banner = noise(rng, 600, 160);
  // The zoom is tenfold, so this 450 x 400 window draws on only about 45 x 40 source pixels.
  EXPECT_TRUE(windowMatches(banner, {0, 0, 600, 160}, 6000, 1600, {2500, 600, 450, 400}));
  EXPECT_TRUE(windowMatches(banner, {0, 0, 600, 160}, 6000, 1600, {0, 0, 30, 20}));
  // Ends exactly at the far corner, 5970 + 30 = 6000 and 1580 + 20 = 1600, where blending has no
  // further neighbour to read.
  EXPECT_TRUE(windowMatches(banner, {0, 0, 600, 160}, 6000, 1600, {5970, 1580, 30, 20}));
  SDL_FreeSurface(banner);
}
