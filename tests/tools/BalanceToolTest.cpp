// plindor-balance: its players on small boards worked out by hand, the same
// tables for the same seeds on any number of workers, its files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BalanceChart.h"
#include "BalanceOptions.h"
#include "BalanceReport.h"
#include "BalanceRun.h"
#include "Strategies.h"
#include "TestSupport.h"

using namespace balance;

namespace {

// Rows from the top, digits for colours, '.' for empty.
BoardGrid Grid(const std::vector<std::string>& rows) {
  BoardGrid board(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      if (rows[r][c] != '.') board.Place({int(c), int(r)}, rows[r][c] - '0');
  return board;
}

LevelResult Play(const std::vector<std::string>& rows, StrategyKind kind, ToolStock stock = {}) {
  BoardGrid board = Grid(rows);
  auto strategy = MakeStrategy(kind);
  SeededBoardDraws draws(3);
  StrategyDraws choices(3);
  MoveMaker maker;
  return PlayLevel(board, *strategy, stock, draws, choices, maker);
}

std::string FirstLine(const std::string& path) {
  std::ifstream f(path);
  std::string line;
  std::getline(f, line);
  return line;
}

int LineCount(const std::string& path) {
  std::ifstream f(path);
  int n = 0;
  for (std::string line; std::getline(f, line);) ++n;
  return n;
}

GameTable SmallTable() {
  GameTable t;
  t.levelPoints = {900, 1200, 1500, 1800};
  t.columns = t.rows = 10;
  t.newPlayerTools = {2, 2, 2};
  return t;
}

}  // namespace

TEST(BalancePlayers, GreedyTakesTheLargestGroupAndLookaheadTheBetterOrder) {
  // Two pairs of 1s with a pair of 2s between them. Greedy (all groups are
  // pairs, the first in reading order wins) clears the left 1s: 25, then the
  // 2s and the 1s, 25 each: 75. Clearing the 2s first closes their column
  // and joins the 1s into four: 25 + 70 = 95.
  const std::vector<std::string> rows = {"121", "121"};
  const LevelResult greedy = Play(rows, StrategyKind::Greedy);
  EXPECT_EQ(greedy.points, 75);
  EXPECT_EQ(greedy.bonus, 0);
  EXPECT_EQ(Play(rows, StrategyKind::Lookahead).points, 95);

  // Two groups of three: greedy takes the 3s (first in reading order), 45;
  // then the 1s, 45; the 1, 2 and 4 left have no group: 15 bonus.
  const LevelResult left = Play({"143", "213", "113"}, StrategyKind::Greedy);
  EXPECT_EQ(left.points, 45 + 45 + 15);
  EXPECT_EQ(left.bonus, 15);
}

TEST(BalancePlayers, ABoardWithoutGroupsEarnsOnlyItsBonus) {
  for (StrategyKind kind : kAllStrategies) {
    const LevelResult r = Play({"123", "231", "312"}, kind);
    EXPECT_EQ(r.points, 45) << StrategyName(kind);
    EXPECT_EQ(r.bonus, 45);
  }
}

TEST(BalancePlayers, RandomChoosesAmongEveryClearableGroup) {
  const BoardGrid board = Grid({"1122", "3345", "5..."});
  auto strategy = MakeStrategy(StrategyKind::Random);
  StrategyDraws choices(11);
  std::set<std::pair<int, int>> taps;
  for (int i = 0; i < 300; ++i) {
    const Move m = strategy->Choose(board, {}, choices);
    ASSERT_EQ(m.kind, Move::Kind::Tap);
    taps.insert({m.cell.column, m.cell.row});
  }
  // The three pairs, tapped at their first cell; never a lone 4 or 5.
  EXPECT_EQ(taps, (std::set<std::pair<int, int>>{{0, 0}, {2, 0}, {0, 1}}));
}

TEST(BalancePlayers, ToolsAreSpentWhenTheyClearMoreThanAnyGroup) {
  // No group at all: the level is over before any choice, tools or not.
  LevelResult r = Play({"123", "312", "231"}, StrategyKind::Greedy, ToolStock{1, 1, 1});
  EXPECT_EQ(r.bombs + r.paints + r.shuffles, 0);
  EXPECT_EQ(r.points, 45);

  // One pair (bottom right) is the only group; a bomb at (1, 1) clears the
  // three left columns, nine candies, 270; the last column (1, 3, 1) slides
  // left with no group: 15 bonus.
  r = Play({"1231", "3123", "2311"}, StrategyKind::Greedy, ToolStock{1, 0, 0});
  EXPECT_EQ(r.bombs, 1);
  EXPECT_EQ(r.points, 270 + 15);

  // Paint: a lone 2 between two pairs of 1s; painting it 1 makes five.
  r = Play({"11211", "34343"}, StrategyKind::Greedy, ToolStock{0, 1, 0});
  EXPECT_EQ(r.paints, 1);
  EXPECT_EQ(r.points, 100 + 25);  // the five 1s, then 3 4 3 4 3 stays: 5 x 5
  // Without the brush the same board makes two pairs and a bonus of six.
  EXPECT_EQ(Play({"11211", "34343"}, StrategyKind::Greedy).points, 25 + 25 + 30);
}

TEST(BalanceRuns, TheSameSeedGivesTheSameTableOnAnyNumberOfWorkers) {
  BalanceSettings s;
  s.boards = 12;
  s.seed = 5;
  s.jobs = 1;
  const GameTable table = SmallTable();
  auto rowsOf = [&](const BalanceSettings& settings) {
    std::ostringstream text;
    const BalanceResults r = RunBalance(table, settings);
    for (const LevelRow& row : LevelRows(r))
      text << row.level << StrategyName(row.kind) << row.passed << ' ' << row.meanPoints << ' ' << row.sdPoints << ' '
           << row.meanBonus << '\n';
    for (const StrategyResults& st : r.strategies)
      for (int v : st.reached) text << v << ' ';
    return text.str();
  };
  const std::string one = rowsOf(s);
  s.jobs = 5;
  EXPECT_EQ(rowsOf(s), one);
  EXPECT_EQ(rowsOf(s), one);
  s.tools = true;
  const std::string withTools = rowsOf(s);
  s.jobs = 1;
  EXPECT_EQ(rowsOf(s), withTools);
  s.seed = 6;
  s.tools = false;
  EXPECT_NE(rowsOf(s), one);
}

TEST(BalanceRuns, AGameCarriesItsScoreAndStopsCountingAtItsFirstFailure) {
  GameTable table = SmallTable();
  table.levelPoints = {1, 1, 100000, 1};  // level 3 cannot be passed
  BalanceSettings s;
  s.boards = 3;
  s.strategies = {StrategyKind::Greedy};
  const BalanceResults r = RunBalance(table, s);
  ASSERT_EQ(r.levels, 4);
  for (int reached : r.strategies[0].reached) EXPECT_EQ(reached, 3);
  const auto rows = LevelRows(r);
  EXPECT_EQ(rows[2].passed, 0);
  EXPECT_EQ(rows[3].passed, 3);  // the level after a failure is still played
  EXPECT_EQ(SaturatingAdd(2147483000, 1000), 2147483647);
  EXPECT_EQ(SaturatingAdd(5, 7), 12);
  table.levelPoints = {2147483647, 2147483647};
  const BalanceResults saturated = RunBalance(table, s);
  // The first level cannot reach its target; the second starts from a
  // score whose target saturates, as the game's does.
  EXPECT_EQ(LevelRows(saturated)[0].passed, 0);
}

TEST(BalanceRuns, ReachPercentilesAreByNearestRank) {
  EXPECT_EQ(Percentile({5, 1, 3, 2, 4}, 50), 3);
  EXPECT_EQ(Percentile({1, 2, 3, 4}, 50), 2);
  EXPECT_EQ(Percentile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10), 1);
  EXPECT_EQ(Percentile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 90), 9);
  EXPECT_EQ(Percentile({}, 50), 0);
}

TEST(BalanceFiles, CsvChartAndTextCarryEveryLevelAndStrategy) {
  testing_support::TempDir dir;
  BalanceSettings s;
  s.boards = 4;
  const BalanceResults r = RunBalance(SmallTable(), s);
  ASSERT_TRUE(WriteLevelCsv(dir.file("levels.csv"), LevelRows(r)));
  ASSERT_TRUE(WriteReachCsv(dir.file("reach.csv"), ReachRows(r)));
  EXPECT_EQ(FirstLine(dir.file("levels.csv")),
            "level,strategy,boards,passed,pass_rate,mean_points,sd_points,mean_bonus");
  EXPECT_EQ(LineCount(dir.file("levels.csv")), 1 + 4 * 3);
  EXPECT_EQ(FirstLine(dir.file("reach.csv")), "strategy,games,median_level,p10_level,p90_level");
  EXPECT_EQ(LineCount(dir.file("reach.csv")), 1 + 3);
  EXPECT_FALSE(WriteLevelCsv(dir.file("no/such/folder.csv"), LevelRows(r)));

  ASSERT_TRUE(WritePassRateChart(dir.file("chart.png"), r, "test"));
  std::ifstream png(dir.file("chart.png"), std::ios::binary);
  char magic[8] = {};
  png.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  // On a full disk, every file is a failure.
  EXPECT_FALSE(WritePassRateChart("/dev/full", r, "test"));
  EXPECT_FALSE(WriteLevelCsv("/dev/full", LevelRows(r)));
  EXPECT_FALSE(WriteReachCsv("/dev/full", ReachRows(r)));

  std::ostringstream text;
  PrintReport(text, r, false);
  EXPECT_NE(text.str().find("boards per second"), std::string::npos);
  EXPECT_NE(text.str().find("lookahead"), std::string::npos);
}

TEST(BalanceOptions, ValuesAreTakenAndMistakesStopTheRun) {
  auto parse = [](BalanceOptions& opts, std::vector<const char*> args) {
    host::CommandLine commandLine = BalanceCommandLine(opts);
    args.insert(args.begin(), "plindor-balance");
    testing::internal::CaptureStderr();
    const int status = commandLine.parse(static_cast<int>(args.size()), args.data());
    testing::internal::GetCapturedStderr();
    return status;
  };
  BalanceOptions opts;
  ASSERT_EQ(parse(opts, {"--strategy", "lookahead", "--tools", "on", "--boards", "7", "--levels", "2", "--seed", "09",
                         "--jobs", "3", "--csv", "a.csv", "--reach", "b.csv", "--png", "c.png"}),
            -1);
  EXPECT_EQ(opts.settings.strategies, std::vector<StrategyKind>{StrategyKind::Lookahead});
  EXPECT_TRUE(opts.settings.tools);
  EXPECT_EQ(opts.settings.boards, 7);
  EXPECT_EQ(opts.settings.levels, 2);
  EXPECT_EQ(opts.settings.seed, 9u);
  EXPECT_EQ(opts.settings.jobs, 3);
  EXPECT_EQ(opts.csv + opts.reach + opts.png, "a.csvb.csvc.png");
  BalanceOptions widest;
  ASSERT_EQ(parse(widest, {"--seed", "18446744073709551615"}), -1);
  EXPECT_EQ(widest.settings.seed, UINT64_MAX);
  BalanceOptions defaults;
  ASSERT_EQ(parse(defaults, {}), -1);
  EXPECT_EQ(defaults.settings.boards, 1000);
  EXPECT_EQ(defaults.settings.strategies.size(), 3u);
  EXPECT_FALSE(defaults.settings.tools);
  EXPECT_GE(defaults.settings.jobs, 1);
  for (std::vector<const char*> bad : {std::vector<const char*>{"--strategy", "best"},
                                       {"--tools", "maybe"},
                                       {"--boards", "-1"},
                                       {"--seed", "x"},
                                       {"--frames", "2"},
                                       {"--seed", "18446744073709551616"},
                                       {"--boards", "9223372036854775808"}}) {
    BalanceOptions o;
    EXPECT_EQ(parse(o, bad), 2) << bad[0];
  }
}
