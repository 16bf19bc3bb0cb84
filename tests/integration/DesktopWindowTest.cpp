// The desktop window on SDL's invisible video driver: no smaller than keeps
// the board usable (also when an accelerated renderer makes the window anew),
// and the mouse mapped onto the 9:16 picture between its bars.
#include <gtest/gtest.h>

#include <SDL.h>

#include "DesktopWindow.h"

namespace {

struct DesktopWindowTest : ::testing::Test {
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

}  // namespace

TEST_F(DesktopWindowTest, ItKeepsItsMinimumSizeAndMapsTheMouseOntoThePicture) {
  const host::Desktop desktop = host::thisDesktop();
  const host::WindowPlacement place = host::exactPlacement(desktop, {450, 800}, {324, 576});
  auto window = host::DesktopWindow::open("Plindor", eng::Size(450, 800), host::RendererPreference::Accelerated, place);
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
}
