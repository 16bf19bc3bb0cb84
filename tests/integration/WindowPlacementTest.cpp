// Where the desktop window opens: fitted to the display the first time,
// scaled as the desktop asks, and as the player left it while that still
// lies on a display; the kept window read back, or refused when damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KeptWindowFile.h"
#include "TestSupport.h"
#include "WindowPlacement.h"

namespace {

// Checks the arithmetic that places the window, on displays given as plain rectangles, and the
// file that keeps the window between runs. A placement comes from one of three routes: fitted to a
// usable area, taken from a kept window whose frame still lies on one display, or made from an
// exact size. The choice between kept and fitted falls back to the first display. The file tests
// write a kept window, read it back, and expect no window from a missing or damaged file.
constexpr SDL_Point kDesign{450, 800};
// The same 9 to 16 shape as the design size, at 72 percent of it, so a window shrunk to the
// minimum keeps its proportions.
constexpr SDL_Point kMinimum{324, 576};

// One display and the window expected on it. The usable area is in desktop coordinates, so its
// origin need not be 0, 0, and the window's corner has to include that origin.
struct Fit {
  const char* what;
  SDL_Rect usable;
  int scale;
  SDL_Rect window;  // x, y: top-left corner; w, h
  int minW, minH;
};

}  // namespace

TEST(WindowPlacement, TheFirstWindowFitsTheUsableAreaKeeping9To16) {
  // In the first case 768 - 64 = 704 rows, 704 x 9 / 16 = 396 columns, and the window is centred
  // at (1366 - 396) / 2 = 485 and (768 - 704) / 2 = 32. On 800x600 the 536 rows left give 301.5
  // columns, rounded down to 301; as that is below the usual minimum, the minimum shrinks to the
  // window itself.
  const Fit fits[] = {
      {"a 1366x768 laptop: 704 rows, the title bar's room above", {0, 0, 1366, 768}, 1, {485, 32, 396, 704}, 324, 576},
      {"the same with a 32-row top panel", {0, 32, 1366, 736}, 1, {494, 64, 378, 672}, 324, 576},
      {"a full-HD screen: the design size", {0, 0, 1920, 1080}, 1, {735, 140, 450, 800}, 324, 576},
      {"a 4K screen at scale 2: twice the design", {0, 0, 3840, 2160}, 2, {1470, 280, 900, 1600}, 648, 1152},
      {"a second display to the right", {1920, 0, 1366, 768}, 1, {2405, 32, 396, 704}, 324, 576},
      {"an 800x600 screen: smaller than the minimum", {0, 0, 800, 600}, 1, {249, 32, 301, 536}, 301, 536},
      {"a narrow portrait screen: the width decides", {0, 0, 400, 1280}, 1, {16, 313, 367, 654}, 324, 576},
  };
  for (const Fit& f : fits) {
    const host::WindowPlacement p = host::fittedPlacement(f.usable, kDesign, kMinimum, f.scale);
    EXPECT_EQ(p.rect.x, f.window.x) << f.what;
    EXPECT_EQ(p.rect.y, f.window.y) << f.what;
    EXPECT_EQ(p.rect.w, f.window.w) << f.what;
    EXPECT_EQ(p.rect.h, f.window.h) << f.what;
    EXPECT_EQ(p.minimumWidth, f.minW) << f.what;
    EXPECT_EQ(p.minimumHeight, f.minH) << f.what;
    // Half of the 64 rows kept free, times the scale, must remain under the window. The laptop
    // case meets this exactly: 32 + 704 + 32 = 768.
    EXPECT_LE(p.rect.y + p.rect.h + 64 * f.scale / 2, f.usable.y + f.usable.h) << f.what << ": room below too";
  }
}

TEST(WindowPlacement, TheScaleIsGdkScaleElseTwoOnAHiDpiScreen) {
  struct Case {
    // Null stands for a variable that is not set, which differs from one set to an empty string.
    const char* gdkScale;
    float dpi;
    int height;
    int scale;
  } cases[] = {
      {"2", 96, 1080, 2},      {"1", 220, 2160, 1},  // the desktop's word wins
      {"3", 0, 0, 3},          {"0", 96, 1080, 1},      {"1.5", 96, 1080, 1},   {"abc", 96, 1080, 1},
      {"9", 96, 1080, 1},      {"", 96, 1080, 1},       {nullptr, 96, 1080, 1}, {nullptr, 220, 2160, 2},
      {nullptr, 192, 1200, 2}, {nullptr, 220, 1080, 1},  // dense but small: a phone-like panel stays at 1
      {nullptr, 0, 2160, 1},                             // the display does not say
  };
  // With no setting both density and height count: 192 dpi on 1200 rows gives 2, but 220 dpi on
  // 1080 rows gives 1. A density of 0 means unknown and gives 1 even on 2160 rows.
  for (const Case& c : cases)
    EXPECT_EQ(host::desktopScale(c.gdkScale, c.dpi, c.height), c.scale)
        << (c.gdkScale ? c.gdkScale : "(unset)") << " " << c.dpi << " dpi, " << c.height << " rows";
}

TEST(WindowPlacement, TheKeptWindowIsUsedWhileItLiesWhollyOnADisplay) {
  // The displays lie side by side and share the edge at x = 1920. The second is shorter, 768 rows
  // against 1050, so a window that fits the first may not fit the second.
  const host::Desktop twoDisplays{{{0, 0, 1920, 1050}, {1920, 0, 1366, 768}}, 1};
  // Position and size describe the window without its borders. The frame adds them, so here it
  // runs from row 40 - 20 = 20 to row 40 + 889 + 5 = 934, inside the first display's 1050.
  host::KeptWindow kept{.x = 100,
                        .y = 40,
                        .width = 500,
                        .height = 889,
                        .top = 20,
                        .left = 1,
                        .bottom = 5,
                        .right = 1,
                        .state = host::KeptWindow::State::Maximized};
  host::WindowPlacement p = host::choosePlacement(kept, twoDisplays, kDesign, kMinimum);
  EXPECT_EQ(p.rect.x, 100);
  EXPECT_EQ(p.rect.y, 40);
  EXPECT_EQ(p.rect.w, 500);
  EXPECT_EQ(p.rect.h, 889);
  EXPECT_EQ(p.state, host::KeptWindow::State::Maximized);

  // Only the height is in the way here: from x = 2000 the frame ends at column 2501, well before
  // the display's right edge at 3286.
  kept.x = 2000;  // on the second display, its frame 910 rows tall: more than that display has
  kept.state = host::KeptWindow::State::Normal;
  p = host::choosePlacement(kept, twoDisplays, kDesign, kMinimum);
  // The fallback is the design size centred on the first display: (1920 - 450) / 2 = 735. That x
  // marks a refused kept window in the checks below as well.
  EXPECT_EQ(p.rect.w, 450) << "fitted on the first display instead";
  EXPECT_EQ(p.rect.x, 735);

  // The frame now covers rows 20 to 40 + 700 + 5 = 745, within 768.
  kept.height = 700;  // now it fits there
  EXPECT_EQ(host::choosePlacement(kept, twoDisplays, kDesign, kMinimum).rect.x, 2000);

  // The frame would end at 3000 + 500 + 1 = 3501, past the display's edge at 1920 + 1366 = 3286.
  kept.x = 3000;  // hanging over the second display's right edge
  EXPECT_EQ(host::choosePlacement(kept, twoDisplays, kDesign, kMinimum).rect.x, 735);
  kept.x = 1900;  // across both displays: on neither wholly
  EXPECT_EQ(host::choosePlacement(kept, twoDisplays, kDesign, kMinimum).rect.x, 735);

  const host::Desktop oneDisplay{{{0, 0, 1920, 1050}}, 1};  // the second display is gone
  // Back to the position accepted above while there were two displays, so the missing display
  // alone causes the refusal.
  kept.x = 2000;
  EXPECT_EQ(host::choosePlacement(kept, oneDisplay, kDesign, kMinimum).rect.x, 735);
  EXPECT_EQ(host::choosePlacement(std::nullopt, oneDisplay, kDesign, kMinimum).rect.x, 735);
}

TEST(WindowPlacement, AGivenSizeIsTakenAsItIsTimesTheScale) {
  const host::Desktop desktop{{{0, 0, 3840, 2160}}, 2};
  // 300x500 at scale 2 is 600x1000, centred at (3840 - 600) / 2 = 1620 and (2160 - 1000) / 2 =
  // 580. The scaled minimum would be 648x1152, larger than the window asked for, so it is lowered
  // to the window's own size.
  const host::WindowPlacement p = host::exactPlacement(desktop, {300, 500}, kMinimum);
  EXPECT_EQ(p.rect.w, 600);
  EXPECT_EQ(p.rect.h, 1000);
  EXPECT_EQ(p.rect.x, 1620);
  EXPECT_EQ(p.rect.y, 580);
  EXPECT_EQ(p.minimumWidth, 600) << "no bigger than asked for";
  EXPECT_EQ(p.minimumHeight, 1000);
}

TEST(KeptWindowFile, TheWindowReadsBackAsWritten) {
  testing_support::TempDir dir;
  const std::string path = dir.file(host::kKeptWindowFile);
  EXPECT_FALSE(host::readKeptWindow(path)) << "none yet";
  // On a display left of the first, in fullscreen.
  const host::KeptWindow k{.x = -1200,
                           .y = 31,
                           .width = 396,
                           .height = 704,
                           .top = 20,
                           .left = 1,
                           .bottom = 5,
                           .right = 2,
                           .state = host::KeptWindow::State::Fullscreen};
  // The negative x must survive the trip, since displays may lie left of the origin. The left and
  // right borders differ, so swapping them would show.
  ASSERT_TRUE(host::writeKeptWindow(path, k));
  const auto back = host::readKeptWindow(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, -1200);
  EXPECT_EQ(back->y, 31);
  EXPECT_EQ(back->width, 396);
  EXPECT_EQ(back->height, 704);
  EXPECT_EQ(back->top, 20);
  EXPECT_EQ(back->left, 1);
  EXPECT_EQ(back->bottom, 5);
  EXPECT_EQ(back->right, 2);
  EXPECT_EQ(back->state, host::KeptWindow::State::Fullscreen);
  // The frame is worked out from the size and borders read back: 396 + 1 + 2 = 399 wide and 704 +
  // 20 + 5 = 729 tall.
  EXPECT_EQ(back->frame().w, 399);
  EXPECT_EQ(back->frame().h, 729);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{host::kKeptWindowFile}) << "the copy written beside it is gone";
}

TEST(KeptWindowFile, ADamagedFileIsNoKeptWindow) {
  const std::string good = R"({"position":[10,20],"size":[396,704],"borders":[20,1,5,1],"state":"normal"})";
  // Each text is refused as a whole; no field is filled in or corrected. 18446744073709551615 is
  // 2^64 - 1, which would turn into -1 if forced into a signed 64-bit number, so the range has to
  // be checked before narrowing.
  const char* damaged[] = {
      "",
      "not json",
      R"({"position":[10,20],"size":[396,704],"borders":[20,1,5,1],"state":"normal")",  // cut short
      R"([10,20,396,704])",
      R"({"size":[396,704],"borders":[20,1,5,1],"state":"normal"})",
      R"({"position":[10],"size":[396,704],"borders":[20,1,5,1],"state":"normal"})",
      R"({"position":[10,20],"size":[0,704],"borders":[20,1,5,1],"state":"normal"})",
      R"({"position":[10,20],"size":[396,-704],"borders":[20,1,5,1],"state":"normal"})",
      R"({"position":[10,20],"size":[396,99999999],"borders":[20,1,5,1],"state":"normal"})",
      R"({"position":[10,20],"size":[396,18446744073709551615],"borders":[20,1,5,1],"state":"normal"})",
      R"({"position":[10.5,20],"size":[396,704],"borders":[20,1,5,1],"state":"normal"})",
      R"({"position":["10",20],"size":[396,704],"borders":[20,1,5,1],"state":"normal"})",
      R"({"position":[10,20],"size":[396,704],"borders":[20,1,5],"state":"normal"})",
      R"({"position":[10,20],"size":[396,704],"borders":[20,1,5,-1],"state":"normal"})",
      R"({"position":[10,20],"size":[396,704],"borders":[20,1,5,1],"state":"minimised"})",
      R"({"position":[10,20],"size":[396,704],"borders":[20,1,5,1],"state":1})",
  };
  testing_support::TempDir dir;
  const std::string path = dir.file(host::kKeptWindowFile);
  dir.write(host::kKeptWindowFile, good);
  // Proves that the base text is accepted; without this, a reader that refused everything would
  // pass the loop below.
  ASSERT_TRUE(host::readKeptWindow(path)) << "the cases below differ from a good file in one thing";
  for (const char* text : damaged) {
    dir.write(host::kKeptWindowFile, text);
    // A new capture for each text, so a message logged for an earlier one cannot satisfy this
    // check.
    testing_support::LogCapture log;
    EXPECT_FALSE(host::readKeptWindow(path)) << text;
    EXPECT_TRUE(log.contains("is damaged")) << text;
  }
  // Spaces after the closing brace are still valid JSON, so it is the length that gets this file
  // refused.
  dir.write(host::kKeptWindowFile, good + std::string(5000, ' '));
  EXPECT_FALSE(host::readKeptWindow(path)) << "far longer than a window's numbers";
}
