#pragma once
// The figures of a balance run: per level and strategy, and how far a new
// game gets; as a text table and as CSV.
#include <ostream>
#include <string>
#include <vector>

#include "BalanceRun.h"

namespace balance {

struct LevelRow {
  int level = 0;
  StrategyKind kind{};
  int boards = 0, passed = 0;
  double passRate = 0, meanPoints = 0, sdPoints = 0, meanBonus = 0;
  double bombs = 0, paints = 0, shuffles = 0;  // tool uses per board
};

struct ReachRow {
  StrategyKind kind{};
  int games = 0;
  int median = 0, p10 = 0, p90 = 0;
};

// By level, then strategy in the run's order.
std::vector<LevelRow> LevelRows(const BalanceResults& results);
std::vector<ReachRow> ReachRows(const BalanceResults& results);
// The p-th percentile (0 < p <= 100) by nearest rank.
int Percentile(std::vector<int> values, int p);

void PrintReport(std::ostream& out, const BalanceResults& results, bool tools);
// False when the file cannot be written.
bool WriteLevelCsv(const std::string& path, const std::vector<LevelRow>& rows);
bool WriteReachCsv(const std::string& path, const std::vector<ReachRow>& rows);

}  // namespace balance
