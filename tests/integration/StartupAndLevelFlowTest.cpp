// Start-up and the level flow, frame by frame, through the sim interface.
#include <algorithm>
#include <climits>

#include "Base/CSVFileReader.h"
#include "BoardModel.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/SaveManager.h"
#include "GameHarness.h"
#include "PlayHelpers.h"
#include "SaveBytes.h"

namespace {

bool shows(const nlohmann::json& s, int id) {
  const auto& v = s["screens"];
  return std::find(v.begin(), v.end(), id) != v.end();
}

// Frames a screen's own float clock needs to reach `seconds` at 60 fps.
int framesOfFloatClock(float seconds) {
  float elapsed = 0;
  int n = 0;
  while (elapsed < seconds) {
    elapsed += 1.0f / 60.0f;
    ++n;
  }
  return n;
}

using Flow = GameHarness;

}  // namespace

TEST_F(Flow, LoadingScreenCoversTheMainMenuForFourSeconds) {
  auto s = state();
  EXPECT_EQ(s["screens"], nlohmann::json::array({10, 20}));
  EXPECT_EQ(s["input"], false);
  const int gone = framesOfFloatClock(4.0f);
  frames(gone - 1);
  EXPECT_TRUE(shows(state(), 20));
  frames(1);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({10}));
  EXPECT_EQ(state()["board"].size(), 0u);  // no map before play starts
}

TEST_F(Flow, TouchesOnTheLoadingScreenReachNothingBelow) {
  run("tap-node 10/btn_help");
  EXPECT_FALSE(shows(state(), 11));
  wait(4.1);
  run("tap-node 10/btn_help");
  wait(0.6);
  EXPECT_TRUE(shows(state(), 11));
}

TEST_F(Flow, LevelIntroAndFillTakeFiveSecondsBeforeInput) {
  wait(4.2);
  run("tap-node 10/btn_start");
  // 1.2 s level number in, 1.0 s target in, 0.5 s pause, 0.5 s out, then the
  // board drops in row by row and is ready 0.08 x 10 + 1 s later.
  const int ready = framesUntilInput(10);
  EXPECT_EQ(ready, 300);
  auto s = state();
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(s["score"], 0);
  EXPECT_EQ(s["target"], play_test::levelPoints(1));
  EXPECT_EQ(board_model::candies(s["board"].get<board_model::Rows>()), 100);
}

TEST_F(Flow, TouchesDuringTheIntroAndTheDropInAreIgnored) {
  wait(4.2);
  run("tap-node 10/btn_start");
  wait(3.5);  // the board is dropping in
  tapCell(4, 9);
  frames(1);
  wait(2.0);
  auto s = state();
  EXPECT_EQ(s["input"], true);
  EXPECT_EQ(board_model::candies(s["board"].get<board_model::Rows>()), 100);
  EXPECT_EQ(s["score"], 0);
}

TEST_F(Flow, PassingALevelStoresTheNextOneAndRaisesTheTarget) {
  startNewGame();
  const int start = play_test::levelPoints(1) - 10;
  SaveManager::Instance()->SetNumData(SavNum_Score, start);
  // A pair of 1s and eight candies that can never meet again.
  setBoard({"..........", "..........", "..........", "..........", "..........", "..........", "..........",
            "..........", "..........", "1123452345"});
  tapCell(0, 9);
  // The clear (25) and the end bonus (8 x 5) bring the score 55 past the
  // target; the level ends 3 s after the last leftover is due to start dying.
  wait(8.0);
  auto s = state();
  EXPECT_EQ(s["score"], start + 65);
  EXPECT_EQ(s["level"], 2);
  EXPECT_EQ(s["target"], start + 65 + play_test::levelPoints(2));
  EXPECT_FALSE(shows(s, 13));
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Level), 2);
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Score), start + 65);
  // The next level starts at once with the same map: a new intro and board.
  EXPECT_GT(framesUntilInput(6), 0);
  EXPECT_EQ(board_model::candies(state()["board"].get<board_model::Rows>()), 100);
}

TEST_F(Flow, EndOfLevelTimingAndBonusFrameByFrame) {
  startNewGame();
  setBoard({"..........", "..........", "..........", "..........", "..........", "..........", "..........",
            "..........", "..........", "1123452345"});
  tapCell(0, 9);
  // Frames after the tap: the pair's labels land at 84 (0.4 + 0.2 + 0.5 +
  // 0.3 s); the end check runs at 51 (D + 0.6 s with D = 0.24). The eight
  // leftovers blink 1.5 s (to 141), then die at the next frame and 0.2,
  // 0.4, ... 1.4 s later (153, ..., 225), 5 points each; the level is
  // decided 8 x 0.2 + 3 s after the check (327).
  std::vector<int> score(330);
  std::vector<bool> result(330);
  for (int f = 1; f < 330; ++f) {
    frames(1);
    auto s = state();
    score[f] = s["score"];
    result[f] = shows(s, 13);
  }
  EXPECT_EQ(score[83], 0);
  EXPECT_EQ(score[84], 25);
  EXPECT_EQ(score[141], 25);
  EXPECT_EQ(score[142], 30);
  EXPECT_EQ(score[152], 30);
  EXPECT_EQ(score[153], 35);
  EXPECT_EQ(score[224], 60);
  EXPECT_EQ(score[225], 65);
  EXPECT_EQ(score[329], 65);
  EXPECT_FALSE(result[326]);
  EXPECT_TRUE(result[327]);
}

TEST_F(Flow, AFailedLevelOffersARetryForTenDiamondsOrAReturn) {
  startNewGame();
  setBoard({"..........", "..........", "..........", "..........", "..........", "..........", "..........",
            "..........", "..........", "1123452345"});
  tapCell(0, 9);
  wait(6.0);
  ASSERT_TRUE(shows(state(), 13));
  EXPECT_EQ(state()["score"], 65);

  SaveManager::Instance()->SetNumData(SavNum_Diamond, 9);
  run("tap-node 13/btn_continue");
  wait(0.5);
  EXPECT_TRUE(shows(state(), 13));  // too few diamonds: nothing is spent,
  EXPECT_EQ(state()["diamonds"], 9);
  EXPECT_TRUE(shows(state(), kLayerMsg));  // and a message says so
  run("tap 360 640");
  wait(0.3);

  SaveManager::Instance()->SetNumData(SavNum_Diamond, 10);
  run("tap-node 13/btn_continue");
  wait(0.5);
  auto s = state();
  EXPECT_FALSE(shows(s, 13));
  EXPECT_EQ(s["diamonds"], 0);
  EXPECT_EQ(s["level"], 1);
  // Counted from the score of the failed level.
  EXPECT_EQ(s["target"], 65 + CSVFileReader::Instance()->GetTableDataInt(CSVTable_MapLevel, 1, 2));
  EXPECT_GT(framesUntilInput(6), 0);

  // Fail again, then close: progress is reset and written at once.
  setBoard({"..........", "..........", "..........", "..........", "..........", "..........", "..........",
            "..........", "..........", "1123452345"});
  tapCell(0, 9);
  wait(6.0);
  ASSERT_TRUE(shows(state(), 13));
  run("tap-node 13/btn_close");
  wait(0.5);
  s = state();
  EXPECT_TRUE(shows(s, 10));
  EXPECT_FALSE(shows(s, 13));
  EXPECT_EQ(s["score"], 0);
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Score), 0);
  EXPECT_EQ(save_bytes::slot(saveFile(), SavNum_Level), 1);
}

TEST_F(Flow, ASavedGameContinuesAfterARestart) {
  SaveManager::Instance()->SetNumData(SavNum_Level, 5);
  SaveManager::Instance()->SetNumData(SavNum_Score, 300);
  SaveManager::Instance()->WriteData();
  launch();  // the program starts again on the same data folder
  wait(4.2);
  EXPECT_EQ(state()["level"], 5);
  run("tap-node 10/btn_continue");
  EXPECT_GT(framesUntilInput(8), 0);
  auto s = state();
  EXPECT_EQ(s["level"], 5);
  EXPECT_EQ(s["score"], 300);
  EXPECT_EQ(s["target"], 300 + play_test::levelPoints(5));
}

TEST_F(Flow, TargetsAndScoresStopAtTheLargestValueInsteadOfWrapping) {
  SaveManager::Instance()->SetNumData(SavNum_Level, 2);
  SaveManager::Instance()->SetNumData(SavNum_Score, INT_MAX - 10);
  SaveManager::Instance()->WriteData();
  launch();
  wait(4.2);
  run("tap-node 10/btn_continue");
  ASSERT_GT(framesUntilInput(8), 0);
  EXPECT_EQ(state()["target"], INT_MAX);
  setBoard({"..........", "..........", "..........", "..........", "..........", "..........", "..........",
            "..........", "..........", "1123452345"});
  tapCell(0, 9);
  wait(8.0);  // 25 points and the end bonus reach the largest score: the level is passed
  auto s = state();
  EXPECT_EQ(s["score"], INT_MAX);
  EXPECT_EQ(s["best"], INT_MAX);
  EXPECT_EQ(s["level"], 3);
  EXPECT_EQ(s["target"], INT_MAX);
  EXPECT_FALSE(shows(s, 13));
}
