/*
 * Checks the two screens that hold the player back: the loading screen at the start, which fills a
 * bar over four seconds and then removes itself, and the busy overlay, which counts how often it
 * was shown. Both lie over the main menu and keep touches from it until they are gone. Time passes
 * only through Frames, at 1/60 second a frame.
 */
#include "Game/GameScene/LoadMenu.h"
#include "Game/GameScene/LoadResMenu.h"
#include "ScreenFixture.h"
#include "eng/ui/LoadingBar.h"

namespace screen_test {
namespace {

class LoadingScreensTest : public ScreenFixture {
 protected:
  LoadResMenu* Loading() { return ScreenAt<LoadResMenu>(kLayerLoadRes); }
  float Bar() {
    auto* bar = dynamic_cast<eng::LoadingBar*>(Loading()->uiGetChild(2, "loadbar"));
    // -1 is no possible percentage, so a layout without the bar fails the checks instead of
    // passing as empty.
    return bar ? bar->getPercent() : -1;
  }
};

TEST_F(LoadingScreensTest, TheStartScreenFillsItsBarAndGoesInTheFrameThatReachesFourSeconds) {
  StartGame();
  ASSERT_NE(Loading(), nullptr);
  EXPECT_FLOAT_EQ(Bar(), 0) << "the layout's own value is reset";
  // 60 frames are one second of four, hence 25 percent; 120 more make three seconds, hence 75.
  Frames(60);
  EXPECT_NEAR(Bar(), 25, 0.1);
  Frames(120);
  EXPECT_NEAR(Bar(), 75, 0.1);
  // Float sums of 1/60 reach 4 seconds in frame 240 or, by rounding, the next.
  int gone = 0;
  // 180 frames have run by now, so counting goes on at 181. The loop stops at the first frame
  // without the screen, and if it never leaves, gone stays 0 and the check below fails.
  for (int frame = 181; frame <= 245 && !gone; ++frame) {
    Frames(1);
    if (!Loading()) {
      gone = frame;
    } else {
      // A screen that is still up must have a bar short of full: filling it and leaving happen in
      // the same frame.
      EXPECT_LT(Bar(), 100);
    }
  }
  EXPECT_GE(gone, 240);
  EXPECT_LE(gone, 241);

  // The main menu below takes the next frames and touches.
  EXPECT_EQ(play->TopScreen(), ScreenAt<BaseLayer>(kLayerMainMenu));
}

TEST_F(LoadingScreensTest, NoLoadTimeKeepsTheScreenWithAnEmptyBar) {
  StartGame();
  Loading()->SetLoadTime(0);
  // Ten seconds, far beyond the usual four, so a screen that merely took longer would not pass.
  Frames(600);
  ASSERT_NE(Loading(), nullptr);
  EXPECT_FLOAT_EQ(Bar(), 0);
}

TEST_F(LoadingScreensTest, TouchesOnTheLoadingScreenDoNothingAndReachNothingBelow) {
  StartGame();
  Tap(CentreOf(ScreenAt<MenuLayer>(kLayerMainMenu)->uiGetChild(2, "btn_start")));
  Frames(2);
  EXPECT_EQ(TouchSounds(), 0);
  EXPECT_EQ(play->MenuIsShow(kLayerMainMenu), 1);
}

TEST_F(LoadingScreensTest, TheEditionChoosesTheLayout) {
  const std::pair<const char*, const char*> editions[] = {{"sorvane2", "loadres_sv"},
                                                          {"kulmet", "loadres_kulmet"},
                                                          {"pelby", "loadres_default"},
                                                          {"other", "loadres_default"}};
  for (const auto& [edition, root] : editions) {
    SCOPED_TRACE(edition);
    // The edition is set before the scene is made, so that the new loading screen can choose its
    // layout by it.
    SaveManager::Instance()->SetEditionId(edition);
    StartGame();
    ASSERT_NE(Loading()->uiGet(2), nullptr);
    EXPECT_EQ(Loading()->uiGet(2)->getName(), root);
  }
}

TEST_F(LoadingScreensTest, TheBusyOverlayLeavesWhenEveryShowIsMatched) {
  StartAtMainMenu();
  auto* busy = dynamic_cast<LoadMenu*>(play->MenuShow(kLayerLoad));
  ASSERT_NE(busy, nullptr);
  EXPECT_TRUE(eng::Timeline::find(busy->uiGet(1), BaseLayer::kTimelineTag)->isPlaying()) << "spinning";
  // A second show hands back the same overlay and raises its count to 2, so two removes are needed
  // before it goes.
  EXPECT_EQ(play->MenuShow(kLayerLoad), busy);
  EXPECT_EQ(busy->GetShowCount(), 2);

  // While it is up, nothing below gets a touch.
  Tap(CentreOf(ScreenAt<MenuLayer>(kLayerMainMenu)->uiGetChild(2, "btn_start")));
  EXPECT_EQ(TouchSounds(), 0);

  play->MenuRemove(kLayerLoad);
  EXPECT_EQ(play->MenuIsShow(kLayerLoad), 1);
  play->MenuRemove(kLayerLoad);
  // No frame runs between the remove and this check, so the overlay must go without a pop-out.
  EXPECT_EQ(play->MenuIsShow(kLayerLoad), 0) << "removed at once";
  play->MenuRemove(kLayerLoad);  // one too many: no effect
  EXPECT_EQ(play->MenuIsShow(kLayerMainMenu), 1);
}

}  // namespace
}  // namespace screen_test
