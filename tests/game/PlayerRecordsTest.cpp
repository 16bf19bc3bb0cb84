// The player's records: one line a game among the ten best (its score, the
// level it reached, its day), the statistics over all games, the file of
// their own that brings them back, and a damaged file that is said, kept
// aside and started afresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "Base/BaseUtil.h"
#include "EngineScope.h"
#include "Game/GameScene/PlayerRecords.h"
#include "GameScope.h"
#include "TestSupport.h"
#include "eng/platform/FileUtils.h"

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// 2024-03-05 12:00 UTC, and the day after.
constexpr long kMarch5 = 1709640000;
constexpr long kDay = 86400;

class Records : public ::testing::Test {
 protected:
  void SetUp() override {
    // Dates are the player's local ones: the test's local time is UTC.
    if (const char* tz = std::getenv("TZ")) oldTz = tz;
    setenv("TZ", "UTC", 1);
    tzset();
    eng::FileUtils::instance().setWritablePath(data.path());
    BaseUtil::SetClockSource([this] { return now; });
  }
  void TearDown() override {
    if (oldTz) setenv("TZ", oldTz->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  PlayerRecords& records() { return *PlayerRecords::Instance(); }
  std::string file() const { return data.file(PlayerRecords::kFileName); }
  // The records as a new start of the game reads them from the folder.
  void restart() {
    game.reset();
    game.emplace();
    BaseUtil::SetClockSource([this] { return now; });
  }
  // A game from level 1 through `passed` levels, ending with `score`.
  void playGame(int passed, int finalScore, bool failsAtTheEnd = true) {
    records().GameBegins();
    for (int level = 1; level <= passed; ++level) records().LevelEnded(true, finalScore * level / (passed + 1), level);
    if (failsAtTheEnd) records().LevelEnded(false, finalScore, passed + 1);
  }

  testing_support::EngineScope engine;
  std::optional<testing_support::GameScope> game{std::in_place};
  testing_support::TempDir data;
  long now = kMarch5;
  std::optional<std::string> oldTz;
};

}  // namespace

TEST_F(Records, ANewPlayerHasNoneAndNothingIsWrittenUntilThereAre) {
  EXPECT_TRUE(records().Best().empty());
  EXPECT_EQ(records().Stats(), PlayerStats{});
  EXPECT_TRUE(records().WriteIfChanged());
  EXPECT_FALSE(std::filesystem::exists(file())) << "nothing changed: no file";
}

TEST_F(Records, EachGameHasOneLineWithItsBestScoreTheLevelItReachedAndItsDay) {
  records().GameBegins();
  records().GroupCleared(5);
  records().CandiesCleared(5);
  records().LevelEnded(true, 1200, 1);  // passed: on to level 2
  now += kDay;
  records().GroupCleared(3);
  records().CandiesCleared(3);
  records().LevelEnded(false, 1900, 2);  // failed at 2 ...
  records().LevelEnded(true, 2500, 2);   // ... retried, and passed
  EXPECT_EQ(records().Best(), (std::vector<BestGame>{{2500, 3, "2024-03-06", 1}})) << "one line, as it is now";
  EXPECT_EQ(records().Stats(), (PlayerStats{1, 2, 5, 8, 0}));

  // A second game, worse: a line of its own below the first.
  now += kDay;
  playGame(0, 700);
  EXPECT_EQ(records().Best(), (std::vector<BestGame>{{2500, 3, "2024-03-06", 1}, {700, 1, "2024-03-07", 2}}));
  EXPECT_EQ(records().Stats().games, 2);
  EXPECT_EQ(records().CurrentGame(), 2);
}

TEST_F(Records, TheTenBestAreKeptBestFirstAndEqualScoresKeepTheirOrder) {
  const int scores[] = {500, 900, 100, 900, 300, 1500, 800, 200, 700, 600, 400, 1000};
  for (int s : scores) playGame(0, s);
  const std::vector<BestGame>& best = records().Best();
  ASSERT_EQ(best.size(), PlayerRecords::kBestKept);
  std::vector<std::pair<int, int>> got;  // (score, game)
  for (const BestGame& g : best) got.emplace_back(g.score, g.game);
  EXPECT_EQ(
      got,
      (std::vector<std::pair<int, int>>{
          {1500, 6}, {1000, 12}, {900, 2}, {900, 4}, {800, 7}, {700, 9}, {600, 10}, {500, 1}, {400, 11}, {300, 5}}))
      << "100 and 200 fell out; of the two 900s the earlier game comes first";
  EXPECT_EQ(records().Stats().games, 12);
}

TEST_F(Records, AGameCarriedPastTheLastLevelCountsOnAndOneBeforeTheRecordsCountsFromWhereItIs) {
  // A game the records never saw begin (an older save, continued at level 7).
  records().LevelEnded(true, 9000, 7);
  EXPECT_EQ(records().Best(), (std::vector<BestGame>{{9000, 8, "2024-03-05", 1}}));
  EXPECT_EQ(records().Stats().games, 1);
  // After the last level the game goes on at level 1: the level reached goes on.
  records().LevelEnded(true, 9500, 1);
  EXPECT_EQ(records().Best().front().level, 9);
  EXPECT_EQ(records().Best().size(), 1u);
}

TEST_F(Records, TheFileBringsThemBackAtTheNextStart) {
  playGame(2, 3000);
  records().GroupCleared(12);
  records().CandiesCleared(40);
  records().SignedIn();
  playGame(0, 800, false);
  records().GameBegins();  // a third game under way, with nothing scored yet
  ASSERT_TRUE(records().WriteIfChanged());
  const std::vector<BestGame> best = records().Best();
  const PlayerStats stats = records().Stats();
  ASSERT_EQ(best.size(), 1u);

  restart();
  EXPECT_EQ(records().Best(), best);
  EXPECT_EQ(records().Stats(), stats);
  EXPECT_EQ(records().CurrentGame(), 3);
  records().LevelEnded(false, 50, 1);
  EXPECT_EQ(records().Best().back(), (BestGame{50, 1, "2024-03-05", 3})) << "the game under way goes on";
  EXPECT_EQ(records().Stats().games, 3);
}

TEST_F(Records, ADamagedFileIsSaidKeptAsideAndTheRecordsStartAfresh) {
  const std::string good = [&] {
    playGame(1, 1500);
    EXPECT_TRUE(records().WriteIfChanged());
    return readFile(file());
  }();
  ASSERT_NE(good.find("\"plindor-records\""), std::string::npos);
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // The file's list of best games, one line long, made eleven lines long.
  const size_t listStart = good.find('[') + 1, listEnd = good.find(']');
  std::string eleven = good, line = good.substr(listStart, listEnd - listStart);
  for (int i = 0; i < 10; ++i) eleven.insert(listStart, line + ",");
  struct Case {
    const char* what;
    std::string content;
    const char* why;  // what the log line says is wrong
  };
  const Case cases[] = {
      {"cut short", good.substr(0, good.size() / 2), "not a JSON object"},
      {"not JSON", "records, but not as JSON\n", "not a JSON object"},
      {"another file's JSON", R"({"position":[1,2],"size":[360,640]})", "not a records file"},
      {"a newer version", with("\"version\": 1", "\"version\": 2"), "not a records file"},
      {"a negative count", with("\"games\": 1", "\"games\": -1"), "a count"},
      {"a count beyond an int", with("\"games\": 1", "\"games\": 4294967296"), "a count"},
      {"a count that is text", with("\"games\": 1", "\"games\": \"1\""), "a count"},
      {"a date that is no date", with("\"date\": \"2024-03-05\"", "\"date\": \"yesterday\""), "date"},
      {"eleven best games", eleven, "at most ten"},
      {"far too large", std::string(PlayerRecords::kLargestFile + 1, ' ') + good, "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(data.path());
    std::filesystem::create_directories(data.path());
    data.write(PlayerRecords::kFileName, c.content);
    restart();
    testing_support::LogCapture log;
    EXPECT_TRUE(records().Best().empty());
    EXPECT_EQ(records().Stats(), PlayerStats{});
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "damaged records file")) << "said in the log";
    EXPECT_TRUE(log.contains(c.why)) << "and why";
    EXPECT_EQ(readFile(file() + ".damaged"), c.content) << "kept aside as it was";
    playGame(0, 10);
    ASSERT_TRUE(records().WriteIfChanged());
    restart();
    EXPECT_EQ(records().Best().size(), 1u) << "a fresh file in its place";
  }

  // Damaged again: the first copy stays, the second goes beside it.
  data.write(PlayerRecords::kFileName, "again");
  restart();
  records().Best();
  EXPECT_EQ(readFile(file() + ".damaged"), cases[std::size(cases) - 1].content);
  EXPECT_EQ(readFile(file() + ".damaged.2"), "again");

  // A folder where the file should be is not read either.
  std::filesystem::remove_all(file());
  std::filesystem::create_directories(file());
  restart();
  testing_support::LogCapture log;
  EXPECT_TRUE(records().Best().empty());
  EXPECT_TRUE(log.contains(eng::LogLevel::Error, "not a regular file"));
}

TEST_F(Records, NoDataFolderMeansNothingIsKept) {
  eng::FileUtils::instance().setWritablePath("");
  restart();
  playGame(0, 100);
  EXPECT_EQ(records().Best().size(), 1u) << "kept while the game runs";
  EXPECT_FALSE(records().WriteIfChanged());
}
