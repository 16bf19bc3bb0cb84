// The desktop game drawn by the engine's OpenGL ES renderer (--renderer
// gles), under Xvfb with Mesa: it says which GPU draws, shows its first
// frame (the sound device opens only once it is on screen) and closes as a
// desktop asks.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "HostRun.h"

namespace {
// SDL unloads the OpenGL libraries when the window goes, and with them
// what Mesa keeps to the end: the leak checker would see it without a
// name. The desktop host's own leaks are checked by its other runs.
#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kMesa = "LP_NUM_THREADS=0 ASAN_OPTIONS=detect_leaks=0";
#else
constexpr const char* kMesa = "";
#endif
}  // namespace

TEST(DesktopGles, TheGameDrawsThroughOpenGlEsUnderXvfb) {
  testing_support::TempDir dir;
  const std::string out = dir.file("terminal.txt"), save = dir.file("Plindor.sav");
  const std::string inner = std::string(PLINDOR_DESKTOP_BINARY) + " --renderer gles --log --data-dir " + dir.path() +
                            " >" + out + " 2>&1 & pid=$!; " +
                            "i=0; while { [ ! -e " + save + " ] || ! grep -q \"AudioEngine, sound through\" " + out +
                            "; } && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done; " +
                            "kill -TERM $pid; wait $pid; echo \"status $?\"";
  const HostRun r = shell(std::string("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ") + kMesa +
                          " xvfb-run -a -s '-screen 0 800x1000x24' sh -c '" + inner + "' 2>&1");
  std::ifstream in(out);
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(r.out.find("status 0"), std::string::npos) << r.out << log;
  EXPECT_NE(log.find("plindor: OpenGL ES renderer ("), std::string::npos) << log.substr(0, 3000);
  EXPECT_NE(log.find("AudioEngine, sound through dummy"), std::string::npos) << "no first frame on screen";
  EXPECT_EQ(log.find("cannot draw"), std::string::npos) << log.substr(0, 3000);
}
