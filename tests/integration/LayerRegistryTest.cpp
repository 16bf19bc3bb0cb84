// The play layer's registry of screens: ids it does not know, the pop-in and
// pop-out as MenuIsShow sees them, and a screen keeping touches from the board.
#include "Base/BaseTiledMap.h"
#include "Game/GameScene/GamePlay.h"
#include "GameLaunch.h"
#include "PlayHelpers.h"

using namespace play_test;

namespace {

struct Registry : PlayFixture {
  GamePlay* play() { return GamePlay::Instance(); }
};

}  // namespace

TEST_F(Registry, IdsOutsideTheTableMakeNothing) {
  wait(4.2);
  const size_t children = play()->getChildrenCount();
  for (int id : {-1, 0, 1, 2, 3, 5, 6, 7, 8, 19, 22, 100}) {
    EXPECT_EQ(play()->MenuShow(id), nullptr) << id;
  }
  EXPECT_EQ(play()->getChildrenCount(), children);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({10}));
}

TEST_F(Registry, AScreenCountsAsShownThroughItsPopInAndUntilItsPopOutEnds) {
  wait(4.2);
  ASSERT_NE(play()->MenuShow(kLayerHelp), nullptr);
  EXPECT_EQ(play()->MenuIsShow(kLayerHelp), 1);
  frames(15);  // halfway through the 0.3 + 0.2 s pop-in
  EXPECT_EQ(play()->MenuIsShow(kLayerHelp), 1);
  frames(30);
  play()->MenuRemove(kLayerHelp);
  // The pop-out lasts 0.2 s: 12 frames, removed in the last one.
  for (int f = 1; f <= 11; ++f) {
    frames(1);
    ASSERT_EQ(play()->MenuIsShow(kLayerHelp), 1) << "frame " << f;
  }
  frames(1);
  EXPECT_EQ(play()->MenuIsShow(kLayerHelp), 0);
  EXPECT_EQ(play()->getChildByTag(kLayerHelp), nullptr);
}

TEST_F(Registry, AScreenThatIsLeavingTakesNoNewPresses) {
  wait(4.2);
  // Start, then Help at once: the main menu is going, its help button no
  // longer opens anything, and the game begins.
  run("tap-node 10/btn_start");
  run("tap-node 10/btn_help");
  EXPECT_EQ(play()->MenuIsShow(kLayerMainMenu), 1) << "still shown while it scales out";
  EXPECT_GT(framesUntilInput(8), 0);
  EXPECT_FALSE(shows(state(), kLayerHelp));

  // Start, then the back key at once: the back key does not act on the
  // leaving menu (on the main menu it would end the game).
  launch();
  int ends = 0;
  const Registration ending = host::setExitRequestHandler([&ends](int) { ++ends; });
  testing_support::ExitGuard guard("the back key on a leaving main menu");
  wait(4.2);
  run("tap-node 10/btn_start");
  run("key back");
  EXPECT_GT(framesUntilInput(8), 0);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(state()["screens"], nlohmann::json::array());
}

TEST_F(Registry, AScreenOnItsWayOutGoesOnceHoweverOftenItIsRemoved) {
  wait(4.2);
  // The main menu's removal starts play: asked again while it scales out,
  // it neither starts play a second time nor stays longer.
  play()->MenuRemove(kLayerMainMenu);
  const eng::WeakRef<BaseTiledMap> map(play()->GetMap());
  ASSERT_TRUE(map);
  frames(6);
  play()->MenuRemove(kLayerMainMenu);
  EXPECT_EQ(play()->GetMap(), map.get()) << "play started again: a new map";
  frames(6);  // 0.2 s from the first removal
  EXPECT_EQ(play()->MenuIsShow(kLayerMainMenu), 0);
  EXPECT_EQ(play()->getChildByTag(kLayerMainMenu), nullptr);
}

TEST_F(Registry, ShowingAShownScreenAgainReplacesItAtOnce) {
  wait(4.2);
  eng::WeakRef<BaseLayer> first(play()->MenuShow(kLayerHelp));
  wait(0.6);
  BaseLayer* second = play()->MenuShow(kLayerHelp);
  EXPECT_EQ(first.get(), nullptr) << "the old one went without its pop-out";
  EXPECT_EQ(play()->getChildByTag(kLayerHelp), second);
}

TEST_F(Registry, AScreenOverTheBoardKeepsBoardTouchesFromIt) {
  startNewGame();
  board_model::Rows rows = noGroups();
  rows[9].replace(0, 2, "11");
  setBoard(rows);
  play()->MenuShow(kLayerPause);
  wait(0.6);
  ASSERT_EQ(play()->TopScreen(), play()->getChildByTag(kLayerPause));
  tapCell(0, 9);
  wait(1.0);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerPause}));
  EXPECT_EQ(now(), rows);
  EXPECT_EQ(state()["score"], 0);
}
