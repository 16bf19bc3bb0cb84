// The desktop window on SDL's invisible video driver: no smaller than keeps
// the board usable (also when an accelerated renderer makes the window anew),
// the mouse mapped onto the 9:16 picture between its bars (and bounded
// far beyond them), and OpenGL ES asked for where there is none.
#include <gtest/gtest.h>

#include <SDL.h>

#include <climits>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DesktopWindow.h"
#include "eng/base/Log.h"
#include "eng/input/WindowPoint.h"

namespace {

struct DesktopWindowTest : ::testing::Test {
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  // A 450 x 800 window, as --window 450x800 asks.
  static std::unique_ptr<host::DesktopWindow> open(host::RendererPreference renderer) {
    const host::WindowPlacement place = host::exactPlacement(host::thisDesktop(), {450, 800}, {324, 576});
    return host::DesktopWindow::open("Plindor", eng::Size(450, 800), renderer, place);
  }
};

}  // namespace

TEST_F(DesktopWindowTest, ItKeepsItsMinimumSizeAndMapsTheMouseOntoThePicture) {
  auto window = open(host::RendererPreference::Accelerated);
  ASSERT_NE(window, nullptr);
  SDL_Window* w = window->sdlWindow();
  int minW = 0, minH = 0;
  SDL_GetWindowMinimumSize(w, &minW, &minH);
  EXPECT_EQ(minW, 324);
  EXPECT_EQ(minH, 576);
  SDL_SetWindowSize(w, 100, 100);
  int width = 0, height = 0;
  SDL_GetWindowSize(w, &width, &height);
  EXPECT_GE(width, 324);
  EXPECT_GE(height, 576);

  // 1000 x 800: a picture of 450 x 800 in the middle, bars of 275 each side.
  SDL_SetWindowSize(w, 1000, 800);
  window->updateViewport();
  eng::Vec2 p;
  EXPECT_TRUE(window->toLogical(500, 400, p));
  EXPECT_NEAR(p.x, 225, 0.5f);
  EXPECT_NEAR(p.y, 400, 0.5f);
  EXPECT_TRUE(window->toLogical(276, 799, p));
  EXPECT_NEAR(p.x, 0.8f, 0.5f);
  EXPECT_NEAR(p.y, 1, 0.5f) << "window rows count down, points up";
  EXPECT_FALSE(window->toLogical(100, 400, p)) << "over the left bar";
  EXPECT_FALSE(window->toLogical(900, 400, p)) << "over the right bar";
  // A drag held far past the window: a point the game can work with.
  for (auto [x, y] : {std::pair{INT_MAX, INT_MIN}, std::pair{INT_MIN, INT_MAX}}) {
    EXPECT_FALSE(window->toLogical(x, y, p));
    EXPECT_LE(std::abs(p.x), eng::kFarthestWindowPoint);
    EXPECT_LE(std::abs(p.y), eng::kFarthestWindowPoint);
    EXPECT_EQ(p.x < 0, x < 0);
  }
}

TEST_F(DesktopWindowTest, OpenGlEsWhereThereIsNoneFallsBackToSoftwareAndSaysWhy) {
  // SDL's invisible driver has no OpenGL at all.
  std::vector<std::string> lines;
  eng::setLogSink([&lines](eng::LogLevel, std::string_view line) { lines.emplace_back(line); });
  auto window = open(host::RendererPreference::Gles);
  eng::setLogSink(nullptr);
  ASSERT_NE(window, nullptr);
  auto* software = dynamic_cast<eng::SdlRenderer*>(&window->renderer());
  ASSERT_NE(software, nullptr);
  EXPECT_TRUE(software->isSoftware());
  bool said = false;
  for (const auto& l : lines) said |= l.find("--renderer gles, which cannot draw here (no OpenGL") != std::string::npos;
  EXPECT_TRUE(said) << (lines.empty() ? std::string("no log") : lines.back());
}
