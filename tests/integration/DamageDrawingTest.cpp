// Drawing only what changed shows what a full redraw shows: a real game is
// played through its loading screen, the main menu's fireworks, the help
// screen popping in and out, the level intro, a 50-candy clear with its
// banner and fireworks, the pointer's marks over groups and the bomb's
// square, a bomb and a shuffle, and every frame drawn over the
// last one's pixels (over an underlay of what stays the same, when there is
// one, whole frames too) is compared with the same frame drawn afresh, the
// afresh one with SDL rasterising every rotated picture (the spinning
// sparks), so the engine's own rasteriser is held to SDL's pixels too.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PlayHelpers.h"
#include "eng/render/DamageRenderer.h"
#include "eng/render/SdlRenderer.h"

namespace {

struct DamageDrawing : play_test::PlayFixture, ::testing::WithParamInterface<eng::Size> {
  std::unique_ptr<eng::SdlRenderer> kept, fresh;
  std::unique_ptr<eng::DamageRenderer> damage;
  std::vector<uint8_t> keptPixels, freshPixels;
  long framesCompared = 0, framesRepaintedInParts = 0;
  int hiddenDraws = 0;
  size_t mostUnderlay = 0;

  void SetUp() override {
    PlayFixture::SetUp();
    const eng::Size px = GetParam();
    kept = eng::SdlRenderer::createOffscreen(int(px.width), int(px.height));
    fresh = eng::SdlRenderer::createOffscreen(int(px.width), int(px.height));
    ASSERT_TRUE(kept && fresh);
    fresh->setDirectTriangles(false);
    damage = std::make_unique<eng::DamageRenderer>(*kept);
  }
  void TearDown() override {
    eng::Director::instance().setRenderer(nullptr);
    PlayFixture::TearDown();
  }

  // Frames one by one, each drawn both ways and compared.
  void comparedFrames(long n) {
    auto& director = eng::Director::instance();
    for (long i = 0; i < n && !HasFailure(); ++i) {
      director.setRenderer(damage.get());
      frames(1);
      director.setRenderer(nullptr);
      director.drawScene(*fresh);
      compare();
    }
  }
  void comparedWait(double seconds) { comparedFrames(sim::framesForSeconds(seconds)); }
  void comparedTap(eng::Vec2 at) {
    play_test::touch(eng::TouchPhase::Began, at);
    comparedFrames(1);
    play_test::touch(eng::TouchPhase::Ended, at);
  }
  void comparedHover(eng::Vec2 at) {
    eng::Director::instance().getEventDispatcher().dispatchMouseMove(at);
    comparedFrames(2);
  }

  void compare() {
    int w = 0, h = 0, fw = 0, fh = 0;
    ASSERT_TRUE(kept->readPixels(keptPixels, w, h));
    ASSERT_TRUE(fresh->readPixels(freshPixels, fw, fh));
    ASSERT_EQ(w, fw);
    ++framesCompared;
    if (!damage->lastFrameSkipped() && !damage->lastRegions().empty()) ++framesRepaintedInParts;
    hiddenDraws = std::max(hiddenDraws, damage->hiddenDrawsLastFrame());
    mostUnderlay = std::max(mostUnderlay, damage->underlayDraws());
    if (keptPixels == freshPixels) return;
    size_t first = 0, differing = 0;
    for (size_t i = 0; i < keptPixels.size(); ++i)
      if (keptPixels[i] != freshPixels[i]) first = differing++ ? first : i;
    const size_t px = first / 4;
    ADD_FAILURE() << "frame " << eng::Director::instance().getTotalFrames() << ": " << differing
                  << " bytes differ, the first at pixel (" << px % size_t(w) << ", " << px / size_t(w) << ")";
  }
};

TEST_P(DamageDrawing, EveryFrameOfAGameEqualsAFullRedraw) {
  comparedWait(4.6);  // the loading screen over the menu, then the menu comes out
  comparedWait(2.5);  // fireworks go up
  comparedTap(nodeAt("10/btn_help"));
  comparedWait(1.0);
  comparedTap({360, 640});  // a touch anywhere closes the help
  comparedWait(0.6);
  comparedTap(nodeAt("10/btn_start"));
  ASSERT_NO_FATAL_FAILURE(comparedWait(0.1));
  while (framesUntilInput(0) < 0 && !HasFailure() && framesCompared < 60 * 15) comparedFrames(1);
  // Half the board one colour: a 50-candy clear, the combo banner, fireworks.
  board_model::Rows rows(10, std::string(10, '.'));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) rows[y][x] = y < 5 ? '1' : char('2' + (x + y) % 4);
  setBoard(rows);
  comparedHover(cellAt(3, 2));  // the pointer's outline and points
  comparedHover(cellAt(6, 7));  // a lone candy: they go
  comparedHover(cellAt(0, 0));
  comparedTap(cellAt(0, 0));
  comparedWait(4);
  comparedTap(nodeAt("3/btn_rand"));
  comparedWait(1.5);
  comparedTap(nodeAt("3/btn_bomb"));
  comparedHover(cellAt(5, 8));  // the bomb's square and its points
  comparedHover(cellAt(2, 6));
  comparedTap(cellAt(5, 8));
  comparedWait(2.5);
  EXPECT_GT(framesRepaintedInParts, framesCompared / 4) << "most frames changed only in parts";
  EXPECT_GT(hiddenDraws, 0) << "the loading screen hides the menu under it";
  EXPECT_GT(mostUnderlay, 0u) << "the backdrop and the tile map were kept as an underlay";
  EXPECT_GT(damage->wholeFramesOverUnderlay(), 0u) << "the banner's whole frames started from the underlay";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, DamageDrawing, ::testing::Values(eng::Size(450, 800), eng::Size(720, 1280)),
                         [](const auto& info) {
                           return std::to_string(int(info.param.width)) + "x" + std::to_string(int(info.param.height));
                         });

}  // namespace
