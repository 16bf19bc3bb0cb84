// The game played on resources with a file missing or damaged: each time a
// log line says what is wrong, and play goes on.
#include "PlayHelpers.h"
#include "SaveBytes.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"

using namespace play_test;

namespace {

const board_model::Rows kOnePairThenStuck = {"..........", "..........", "..........", "..........",
                                            "..........", "..........", "..........", "..........",
                                            "..........", "1123452345"};

struct Damaged : PlayFixture {
  testing_support::ResourceCopy resources;
  // Plays on the changed resources from a fresh start.
  void relaunch() {
    useResources(resources);
    launch();
  }
};

}  // namespace

TEST_F(Damaged, WithoutTheHudLayoutTheBoardStartsOnceTheMapIsThere) {
  resources.remove("ui/play_menu.csb");
  relaunch();
  testing_support::LogCapture log;
  startNewGame();
  auto s = state();
  EXPECT_TRUE(s["input"].get<bool>());
  EXPECT_EQ(board_model::candies(s["board"].get<board_model::Rows>()), 100);
  EXPECT_TRUE(log.contains("play_menu.csb"));
  // Clears still score, and the next level starts the same way.
  setBoard(kOnePairThenStuck);
  SaveManager::Instance()->SetNumData(SavNum_Score, 590);
  tapCell(0, 9);
  wait(8.0);
  EXPECT_EQ(state()["level"], 2);
  EXPECT_GT(framesUntilInput(3), 0);
  EXPECT_EQ(board_model::candies(state()["board"].get<board_model::Rows>()), 100);
}

TEST_F(Damaged, AResultScreenWithoutItsLayoutGivesWayToTheMainMenu) {
  resources.remove("ui/result_menu.csb");
  relaunch();
  startNewGame();
  SaveManager::Instance()->SetNumData(SavNum_Score, 40);
  setBoard(kOnePairThenStuck);
  testing_support::LogCapture log;
  tapCell(0, 9);
  wait(6.0);  // the level failed: the result screen came and went
  auto s = state();
  EXPECT_FALSE(shows(s, kLayerResult));
  EXPECT_TRUE(shows(s, kLayerMainMenu)) << s["screens"];
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "ResultMenu::InitRes, no layout"));
  // As after the back key: nothing is reset or written, the main menu reads
  // the save file again and takes touches.
  EXPECT_EQ(s["score"], save_bytes::slot(saveFile(), SavNum_Score));
  EXPECT_EQ(s["level"], 1);
  run("tap-node 10/btn_start");
  EXPECT_GT(framesUntilInput(8), 0);
}

TEST_F(Damaged, APaintScreenWithoutItsLayoutGivesThePaintBack) {
  resources.remove("ui/paint_menu.csb");
  relaunch();
  startNewGame();
  const board_model::Rows rows = noGroups();
  setBoard(rows);
  run("tap-node 3/btn_paint");
  ASSERT_EQ(state()["paint"], 1);
  testing_support::LogCapture log;
  tapCell(3, 5);
  wait(0.5);
  auto s = state();
  EXPECT_FALSE(shows(s, kLayerPaint));
  EXPECT_EQ(s["paint"], 2);
  EXPECT_TRUE(s["input"].get<bool>());
  EXPECT_EQ(s["board"].get<board_model::Rows>(), rows);
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "PaintMenu::InitRes, no layout"));
  EXPECT_FALSE(GamePlay::Instance()->IsPaintMode());
}

TEST_F(Damaged, ALevelTableValueOutsideItsRangeIsRefusedWithALogLine) {
  resources.replace("data/MapLevel.csv", "id,name,points\n1,a,-50\n2,b,2000000000\n3,c,700\n");
  relaunch();
  testing_support::LogCapture log;
  startNewGame();
  // Refused values count as an empty cell: the target is the score itself.
  EXPECT_EQ(state()["target"], 0);
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "MapLevel.csv row 1: -50 points"));
  SaveManager::Instance()->SetNumData(SavNum_Level, 2);
  GamePlay::Instance()->Map_Restart();
  EXPECT_EQ(state()["target"], 0);
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "MapLevel.csv row 2: 2000000000 points"));
  SaveManager::Instance()->SetNumData(SavNum_Level, 3);
  GamePlay::Instance()->Map_Restart();
  EXPECT_EQ(state()["target"], 700);
}
