// F11 and Alt+Enter on SDL's invisible video driver: the window goes to the
// display's size and back to the size it had, and the game never hears an
// Enter that came with Alt.
#include <gtest/gtest.h>

#include <SDL.h>

#include "DesktopWindow.h"
#include "FullscreenKeys.h"
#include "WindowKeeper.h"

namespace {

SDL_Event key(SDL_Keycode sym, bool down, Uint16 mod = KMOD_NONE) {
  SDL_Event ev{};
  ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.keysym.sym = sym;
  ev.key.keysym.mod = mod;
  return ev;
}

struct FullscreenKeysTest : ::testing::Test {
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  SDL_Point size() const {
    SDL_Point s{};
    SDL_GetWindowSize(window->sdlWindow(), &s.x, &s.y);
    return s;
  }
  bool full() const { return (SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_FULLSCREEN) != 0; }
  std::unique_ptr<host::DesktopWindow> window;
};

}  // namespace

TEST_F(FullscreenKeysTest, F11AndAltEnterToggleAndTheWindowComesBack) {
  const host::WindowPlacement place{{20, 30, 396, 704}, 324, 576, host::KeptWindow::State::Normal};
  window = host::DesktopWindow::open("Plindor", eng::Size(450, 800), host::RendererPreference::Software, place);
  ASSERT_NE(window, nullptr);
  host::WindowKeeper keeper(window->sdlWindow(), place);
  host::FullscreenKeys keys(window->sdlWindow(), keeper);
  SDL_Rect display{};
  SDL_GetDisplayBounds(0, &display);

  EXPECT_TRUE(keys.handle(key(SDLK_F11, true)));
  EXPECT_TRUE(keys.handle(key(SDLK_F11, false)));
  EXPECT_TRUE(full());
  EXPECT_EQ(size().x, display.w);
  EXPECT_EQ(size().y, display.h);
  keeper.note();  // as after the window's size event
  EXPECT_EQ(keeper.kept().state, host::KeptWindow::State::Fullscreen);
  EXPECT_EQ(keeper.kept().width, 396) << "what the window goes back to";

  EXPECT_TRUE(keys.handle(key(SDLK_RETURN, true, KMOD_LALT)));
  EXPECT_FALSE(full());
  EXPECT_EQ(size().x, 396);
  EXPECT_EQ(size().y, 704);
  EXPECT_TRUE(keys.handle(key(SDLK_RETURN, false))) << "Alt let go first: the Enter's release is still not the game's";

  EXPECT_FALSE(keys.handle(key(SDLK_RETURN, true))) << "Enter alone is the game's";
  EXPECT_FALSE(keys.handle(key(SDLK_RETURN, false)));
  EXPECT_FALSE(keys.handle(key(SDLK_f, true, KMOD_LALT)));
  SDL_Event repeat = key(SDLK_F11, true);
  repeat.key.repeat = 1;
  EXPECT_TRUE(keys.handle(repeat));
  EXPECT_FALSE(full()) << "a held F11 toggles once";
}

// A window that opens in fullscreen (as it was left) has never had a normal
// size of its own: leaving fullscreen, and what is kept, use the one kept.
TEST_F(FullscreenKeysTest, AWindowOpenedInFullscreenLeavesItForTheKeptSize) {
  const host::WindowPlacement place{{20, 30, 396, 704}, 324, 576, host::KeptWindow::State::Fullscreen};
  window = host::DesktopWindow::open("Plindor", eng::Size(450, 800), host::RendererPreference::Software, place);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(full());
  host::WindowKeeper keeper(window->sdlWindow(), place);
  EXPECT_EQ(keeper.kept().state, host::KeptWindow::State::Fullscreen);
  EXPECT_EQ(keeper.kept().width, 396);
  EXPECT_EQ(keeper.kept().height, 704);
  host::FullscreenKeys keys(window->sdlWindow(), keeper);
  keys.toggle();
  EXPECT_FALSE(full());
  EXPECT_EQ(size().x, 396);
  EXPECT_EQ(size().y, 704);
}
