// The desktop game drawn by the engine's OpenGL ES renderer (--renderer
// gles), under Xvfb with Mesa: it says which GPU draws, shows its first
// frame (the sound device opens only once it is on screen) and closes as a
// desktop asks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "XvfbDesktop.h"

namespace {
// SDL unloads the OpenGL libraries when the window goes, and with them
// what Mesa keeps to the end: the leak checker would see it without a
// name. The desktop host's own leaks are checked by its other runs.
#if defined(__SANITIZE_ADDRESS__)
const std::string kMesa = "LP_NUM_THREADS=0 ASAN_OPTIONS=detect_leaks=0";
#else
const std::string kMesa;
#endif
}  // namespace

TEST(DesktopGles, TheGameDrawsThroughOpenGlEsUnderXvfb) {
  XvfbDesktop desktop(800, 1000, false);
  ASSERT_EQ(desktop.problem(), "");
  testing_support::TempDir dir;
  const std::string out = dir.file("terminal.txt"), save = dir.file("Plindor.sav");
  const pid_t game = desktop.startGame("--renderer gles --log --data-dir " + dir.path(), out, kMesa);
  ASSERT_GT(game, 0);
  const auto log = [&] {
    std::ifstream in(out);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // The save is written and the sound opened once the first frame is on screen.
  bool shown = false;
  for (int tries = 0; tries < 3 && !shown; ++tries)
    shown = XvfbDesktop::eventually(
        [&] { return std::filesystem::exists(save) && log().find("AudioEngine, sound through") != std::string::npos; });
  EXPECT_EQ(XvfbDesktop::close(game), 0) << log();
  const std::string text = log();
  EXPECT_NE(text.find("plindor: OpenGL ES renderer ("), std::string::npos) << text.substr(0, 3000);
  EXPECT_NE(text.find("AudioEngine, sound through dummy"), std::string::npos) << "no first frame on screen";
  EXPECT_EQ(text.find("cannot draw"), std::string::npos) << text.substr(0, 3000);
}
