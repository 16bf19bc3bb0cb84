// The game played on resources with a file missing or damaged: each time a
// log line says what is wrong, and play goes on.
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "PlayHelpers.h"
#include "SaveBytes.h"

using namespace play_test;

namespace {

const board_model::Rows kOnePairThenStuck = {"..........", "..........", "..........", "..........", "..........",
                                             "..........", "..........", "..........", "..........", "1123452345"};

// A board map of the game's kind (its tile sets, a "map_tag" layer) of any size.
std::string boardMap(int columns, int rows) {
  std::string cells;
  for (int i = 0; i < columns * rows; ++i) cells += i ? ",1" : "1";
  const std::string size = "width=\"" + std::to_string(columns) + "\" height=\"" + std::to_string(rows) + "\"";
  auto layer = [&](int id, const char* name) {
    return "<layer id=\"" + std::to_string(id) + "\" name=\"" + name + "\" " + size + "><data encoding=\"csv\">" +
           cells + "</data></layer>";
  };
  return "<?xml version=\"1.0\"?><map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" " + size +
         " tilewidth=\"72\" tileheight=\"72\">" +
         "<tileset firstgid=\"1\" name=\"board\" tilewidth=\"72\" tileheight=\"72\" tilecount=\"2\" columns=\"2\">"
         "<image source=\"board_tiles.png\" width=\"144\" height=\"72\"/></tileset>" +
         layer(1, "map_bg") + layer(2, "map_tag") + "</map>";
}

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
  // The pair (25) and the end bonus (8 x 5) then pass the level.
  SaveManager::Instance()->SetNumData(SavNum_Score, SaveManager::Instance()->GetLevelTarget() - 10);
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
  // Nothing is reset: the game is kept (the level's points written as it
  // ended), the main menu reads the save file again and takes touches.
  EXPECT_EQ(s["score"], save_bytes::slot(saveFile(), SavNum_Score));
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_EndedBelowTarget), 0) << "no result to answer at the next start";
  run("tap-node 10/btn_continue");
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

TEST_F(Damaged, ABoardMapTooLargeToPlayIsRefusedWithALogLine) {
  // A board has a candy per cell of the map: one as wide as 65 columns (a
  // damaged file may claim millions) is refused like a missing map.
  resources.replace("map/map_1001.tmx", boardMap(65, 10));
  relaunch();
  testing_support::LogCapture log;
  wait(4.2);
  run("tap-node 10/btn_start");
  wait(8.0);
  EXPECT_EQ(state()["board"], nlohmann::json::array());
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "map_1001.tmx has 65 x 10 cells"));
  run("key back");  // play goes on: the main menu comes back
  EXPECT_TRUE(shows(state(), kLayerMainMenu));

  // The largest board that is played.
  resources.replace("map/map_1001.tmx", boardMap(64, 64));
  relaunch();
  startNewGame();
  EXPECT_EQ(board_model::candies(state()["board"].get<board_model::Rows>()), 64 * 64);
}
