// The desktop game on an X screen of its own (Xvfb), framed and placed by a
// real window manager (openbox) where that matters: the first window fits a
// 1366 x 768 laptop screen with its title bar on it, the place and size the
// player gave it come back at the next start, the desktop's scale factor is
// followed, F11 and Alt+Enter toggle fullscreen, and a second game on the
// same data folder says so in a message box and ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>

#include "KeptWindowFile.h"
#include "TestSupport.h"
#include "XvfbDesktop.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string describe(const WindowGeometry& g) {
  return std::to_string(g.width) + "x" + std::to_string(g.height) + " at " + std::to_string(g.x) + "," +
         std::to_string(g.y) + " frame " + std::to_string(g.left) + "/" + std::to_string(g.right) + "/" +
         std::to_string(g.top) + "/" + std::to_string(g.bottom);
}

// A 1366 x 768 laptop screen with a window manager, and a data folder.
struct OnALaptop : ::testing::Test {
  void SetUp() override { ASSERT_EQ(desktop.problem(), ""); }
  // The game started on the folder (its output to `log` there), and its
  // window once on screen (0 if it never is).
  std::pair<pid_t, unsigned long> start(const std::string& log = "log") {
    const pid_t game = desktop.startGame("--data-dir " + data.path(), data.file(log));
    return {game, desktop.gameWindow(game)};
  }
  XvfbDesktop desktop{1366, 768, true};
  testing_support::TempDir data;
};

}  // namespace

TEST_F(OnALaptop, TheFirstWindowFitsTheScreenAndComesBackAsLeft) {
  auto [game, w] = start();
  ASSERT_NE(w, 0u) << readFile(data.file("log"));
  const WindowGeometry first = desktop.geometry(w);
  SCOPED_TRACE(describe(first));
  EXPECT_GT(first.top, 0) << "framed, with a title bar";
  EXPECT_GE(first.y - first.top, 0) << "the title bar is on the screen";
  EXPECT_GE(first.x - first.left, 0);
  EXPECT_LE(first.x + first.width + first.right, 1366);
  EXPECT_LE(first.y + first.height + first.bottom, 768) << "the bottom edge too";
  EXPECT_NEAR(first.width * 16.0 / first.height, 9.0, 0.05) << "9:16";
  EXPECT_GE(first.height, 640) << "and as big as fits";
  EXPECT_TRUE(desktop.eventually([&] {
    return desktop.run("xprop -id " + std::to_string(w) + " _NET_WM_ICON").find("Icon (128 x 128)") !=
           std::string::npos;
  })) << "the window has the game's icon";

  // The player moves and resizes it, and closes the game.
  desktop.run("xdotool windowsize " + std::to_string(w) + " 360 640 windowmove " + std::to_string(w) + " 120 60");
  const WindowGeometry left = desktop.geometryWhen(w, [](const WindowGeometry& g) {
    return g.width == 360 && g.height == 640 && g.x - g.left == 120 && g.y - g.top == 60;
  });
  ASSERT_EQ(describe(left), "360x640 at 121,80 frame 1/1/20/5") << "openbox's frame: 1-pixel sides, a 20-row title";
  EXPECT_EQ(XvfbDesktop::close(game), 0);
  EXPECT_NE(readFile(data.file(host::kKeptWindowFile)).find("\"size\":[360,640]"), std::string::npos)
      << readFile(data.file(host::kKeptWindowFile));

  std::tie(game, w) = start();
  ASSERT_NE(w, 0u) << readFile(data.file("log"));
  const WindowGeometry again = desktop.geometryWhen(w, [&](const WindowGeometry& g) { return g == left; });
  EXPECT_EQ(describe(again), describe(left)) << "the same place: not walked down by its title bar";
  EXPECT_EQ(XvfbDesktop::close(game), 0);
}

TEST(DesktopOnXvfb, TheWindowFollowsTheDesktopsScaleFactor) {
  XvfbDesktop desktop(3840, 2160, false);
  ASSERT_EQ(desktop.problem(), "");
  for (const auto& [scale, width, height] : {std::tuple{"", 450, 800}, std::tuple{"GDK_SCALE=2", 900, 1600}}) {
    testing_support::TempDir data;
    const pid_t game = desktop.startGame("--data-dir " + data.path(), data.file("log"), scale);
    const unsigned long w = desktop.gameWindow(game);
    ASSERT_NE(w, 0u) << readFile(data.file("log"));
    const WindowGeometry g = desktop.geometryWhen(w, [&](const WindowGeometry& now) { return now.width == width; });
    EXPECT_EQ(g.width, width) << scale;
    EXPECT_EQ(g.height, height) << scale;
    EXPECT_EQ(XvfbDesktop::close(game), 0);
  }
}

TEST_F(OnALaptop, F11AndAltEnterToggleFullscreenWhichIsKeptToo) {
  auto [game, w] = start();
  ASSERT_NE(w, 0u) << readFile(data.file("log"));
  const WindowGeometry normal = desktop.geometry(w);

  const auto isFull = [](const WindowGeometry& g) { return g.width == 1366 && g.height == 768; };
  const auto isNormal = [&normal](const WindowGeometry& g) { return g == normal; };
  desktop.pressKeys(w, "F11");
  EXPECT_EQ(describe(desktop.geometryWhen(w, isFull)), "1366x768 at 0,0 frame 0/0/0/0") << "the whole screen, no frame";
  desktop.pressKeys(w, "alt+Return");
  EXPECT_EQ(describe(desktop.geometryWhen(w, isNormal)), describe(normal)) << "back as it was";

  desktop.pressKeys(w, "F11");
  ASSERT_TRUE(isFull(desktop.geometryWhen(w, isFull)));
  EXPECT_EQ(XvfbDesktop::close(game), 0);
  std::tie(game, w) = start();
  ASSERT_NE(w, 0u) << readFile(data.file("log"));
  EXPECT_TRUE(isFull(desktop.geometryWhen(w, isFull))) << "closed in fullscreen, it opens in fullscreen";
  desktop.pressKeys(w, "F11");
  EXPECT_EQ(describe(desktop.geometryWhen(w, isNormal)), describe(normal)) << "and leaves it for the kept size";
  EXPECT_EQ(XvfbDesktop::close(game), 0);
}

TEST_F(OnALaptop, ASecondGameOnTheFolderSaysSoInAMessageBox) {
  const auto [first, window] = start("first.log");
  ASSERT_NE(window, 0u) << readFile(data.file("first.log"));
  const pid_t second = desktop.startGame("--data-dir " + data.path(), data.file("second.log"));
  const unsigned long box = desktop.windowNamed("Plindor is already running");
  ASSERT_NE(box, 0u) << "no message box\n" << readFile(data.file("second.log"));
  EXPECT_EQ(XvfbDesktop::exitStatus(second, 0), -1) << "the box waits for the player";
  desktop.pressKeys(box, "Return");
  EXPECT_EQ(XvfbDesktop::exitStatus(second), 1);
  const std::string said = readFile(data.file("second.log"));
  EXPECT_EQ(said.find("plindor: another Plindor game (process " + std::to_string(first) + ") is using the data folder"),
            0u)
      << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(XvfbDesktop::close(first), 0) << "the first played on";
}
