// The desktop's video start gives X's input method an empty compose table
// for its own start only: nothing started later inherits the setting, and a
// table the player chose stays theirs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "VideoStart.h"

TEST(VideoStart, TheComposeTableSettingNeverOutlivesTheStart) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  unsetenv("XCOMPOSEFILE");
  ASSERT_TRUE(host::startVideo());
  SDL_Quit();
  EXPECT_EQ(std::getenv("XCOMPOSEFILE"), nullptr);

  setenv("XCOMPOSEFILE", "/home/player/.XCompose", 1);
  ASSERT_TRUE(host::startVideo());
  SDL_Quit();
  ASSERT_NE(std::getenv("XCOMPOSEFILE"), nullptr);
  EXPECT_EQ(std::string(std::getenv("XCOMPOSEFILE")), "/home/player/.XCompose");
  unsetenv("XCOMPOSEFILE");
  unsetenv("SDL_VIDEODRIVER");
}
