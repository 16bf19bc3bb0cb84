// The records screen as a player reaches it (from the main menu by mouse and
// by keys) and what play puts in it: a game's line among the best with its
// score, level reached and day, and the statistics (games, levels passed,
// the largest group, candies cleared, days signed in), kept in a file of
// their own that a damaged copy never stops the game over.
#include <ctime>
#include <filesystem>
#include <fstream>

#include "Base/BaseUtil.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/PlayerRecords.h"
#include "Game/GameScene/SaveManager.h"
#include "PlayHelpers.h"
#include "TestSupport.h"
#include "eng/ui/Text.h"

using namespace play_test;
using board_model::Rows;

namespace {

// Today as the records write it, in the player's local time.
std::string today() {
  const std::time_t now = static_cast<std::time_t>(BaseUtil::Time());
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

struct RecordsScreen : PlayFixture {
  eng::Node* screen() { return GamePlay::Instance()->getChildByTag(kLayerRecords); }
  // The text at a path of names in the screen's layout ("row_1/txt_score"),
  // or "(hidden)" when it, or anything it lies in, is not shown.
  std::string shown(const std::string& path) {
    eng::Node* node = screen() ? screen()->getChildByTag(1) : nullptr;
    for (size_t from = 0; node && node->isVisible();) {
      const size_t slash = path.find('/', from);
      node = node->getChildByName(path.substr(from, slash - from));
      if (slash == std::string::npos) break;
      from = slash + 1;
    }
    return node && node->isVisible() ? textOf(node) : "(hidden)";
  }
  // Rows 8 and 9 one group of twenty (1150 points), the rest no group at
  // all: one tap passes level 1, with the bonus of the eighty left.
  static Rows passingBoard() {
    Rows rows = noGroups();
    rows[8] = rows[9] = std::string(10, '1');
    return rows;
  }
};

}  // namespace

TEST_F(RecordsScreen, PlayFillsItAndTheMainMenuOpensItByMouseAndByKeys) {
  startNewGame();
  setBoard(passingBoard());
  tapCell(0, 9);
  for (int i = 0; i < 40 && state()["level"] == 1; ++i) wait(0.5);
  ASSERT_EQ(state()["level"], 2) << "level 1 was not passed";
  ASSERT_GT(framesUntilInput(10), 0) << "level 2 never began";
  const int afterLevel1 = state()["score"];
  failLevel();  // one pair, at level 2
  const int final = state()["score"];
  ASSERT_GT(final, afterLevel1);
  run("tap-node 13/btn_close");  // home: the game is over
  wait(0.6);

  run("tap-node 10/btn_records");
  wait(0.6);
  ASSERT_TRUE(shows(state(), kLayerRecords));
  EXPECT_EQ(shown("row_1/txt_rank"), "1");
  EXPECT_EQ(shown("row_1/txt_score"), std::to_string(final));
  EXPECT_EQ(shown("row_1/txt_level"), "第2关") << "the level the game reached";
  EXPECT_EQ(shown("row_1/txt_date"), today());
  EXPECT_EQ(shown("row_2/txt_score"), "(hidden)") << "one game, one line";
  EXPECT_EQ(shown("txt_empty"), "(hidden)");
  EXPECT_EQ(shown("txt_games"), "1 局");
  EXPECT_EQ(shown("txt_levels"), "1 关");
  EXPECT_EQ(shown("txt_group"), "20 颗");
  EXPECT_EQ(shown("txt_candies"), "22 颗") << "twenty and the pair";
  EXPECT_EQ(shown("txt_days"), "0 天");
  EXPECT_EQ(textsSmallerInALaptopsWindow(screen()), std::vector<std::string>{}) << "readable in a laptop's window";
  run("tap-node 18/btn_close");
  wait(0.6);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerMainMenu}));

  // By keys (a gamepad's pad and A and B are these keys): Tab round to it,
  // Enter opens it with its close button focused, Enter closes it, and so
  // does the back key.
  for (int i = 0; i < 6 && state()["focus"] != "btn_records"; ++i) run("key tab");
  ASSERT_EQ(state()["focus"], "btn_records");
  run("key enter");
  wait(0.6);
  ASSERT_TRUE(shows(state(), kLayerRecords));
  EXPECT_EQ(state()["focus"], "btn_close");
  run("key enter");
  wait(0.6);
  EXPECT_FALSE(shows(state(), kLayerRecords));
  run("key enter");
  wait(0.6);
  ASSERT_TRUE(shows(state(), kLayerRecords));
  run("key back");
  wait(0.6);
  EXPECT_EQ(state()["screens"], nlohmann::json::array({kLayerMainMenu}));
}

TEST_F(RecordsScreen, TheyComeBackAtTheNextStartInAFileOfTheirOwn) {
  startNewGame();
  failLevel();
  const int score = state()["score"];
  run("tap-node 13/btn_close");
  wait(0.6);
  const std::vector<uint8_t> saveBefore = [&] {
    std::ifstream in(saveFile(), std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  ASSERT_TRUE(std::filesystem::exists(data.file(PlayerRecords::kFileName)));
  launch();
  wait(4.2);
  run("tap-node 10/btn_records");
  wait(0.6);
  EXPECT_EQ(shown("row_1/txt_score"), std::to_string(score));
  EXPECT_EQ(shown("txt_games"), "1 局");
  std::ifstream in(saveFile(), std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), saveBefore)
      << "the save file is the same as it was";
}

TEST_F(NewPlayer, ADaysClaimCountsAsADaySignedIn) {
  wait(4.6);
  ASSERT_TRUE(shows(state(), kLayerSignIn));
  run("tap-node 15/btn_qiandao");
  wait(0.6);
  EXPECT_EQ(PlayerRecords::Instance()->Stats().daysSignedIn, 1);
  launch();
  EXPECT_EQ(PlayerRecords::Instance()->Stats().daysSignedIn, 1) << "written with the claim";
}

TEST_F(RecordsScreen, ADamagedFileIsSaidAndTheGamePlaysOnWithFreshRecords) {
  data.write(PlayerRecords::kFileName, "{\"format\": \"plindor-records\", \"version\": 1, \"games\": ");
  testing_support::LogCapture log;
  launch();
  wait(4.2);
  run("tap-node 10/btn_records");
  wait(0.6);
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "damaged records file"));
  EXPECT_NE(shown("txt_empty"), "(hidden)") << "no games yet";
  EXPECT_EQ(shown("txt_games"), "0 局");
  run("key back");
  wait(0.6);
  startNewGame();
  failLevel();
  EXPECT_EQ(PlayerRecords::Instance()->Best().size(), 1u) << "and it records again";
}
