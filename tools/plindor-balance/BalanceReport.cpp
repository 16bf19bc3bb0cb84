/*
 * Turns the raw outcomes of a run into rows and prints or saves them. LevelRows averages a
 * strategy's games at one level, and ReachRows condenses the levels reached into percentiles. The
 * CSV writers take rows already made, while PrintReport makes its own from the results. Within a
 * level, and in the reach rows, the order is that of results.strategies, which PrintReport and the
 * chart count on when they index.
 */
#include "BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "eng/base/FileWrite.h"

namespace balance {
namespace {

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// Pads on the left, so numbers line up on the right: "42" at width 5 gets three spaces. Longer
// text is kept whole and pushes the rest of the row along.
std::string Padded(const std::string& s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// The whole text or, on a full disk or past a file-size limit, no file.
bool WriteText(const std::string& path, const std::string& text) {
  std::string why;
  return eng::writeWholeFile(path, text.data(), text.size(), why);
}

}  // namespace

std::vector<LevelRow> LevelRows(const BalanceResults& results) {
  std::vector<LevelRow> rows;
  for (int level = 1; level <= results.levels; ++level) {
    for (const StrategyResults& s : results.strategies) {
      LevelRow r;
      r.level = level;
      r.kind = s.kind;
      r.boards = static_cast<int>(s.games.size());
      double sum = 0, sumSq = 0, bonus = 0;
      for (const auto& game : s.games) {
        // A game must hold an outcome for each level up to results.levels, also after a failed
        // one; PlayGame sees to that.
        const LevelOutcome& o = game[static_cast<size_t>(level - 1)];
        r.passed += o.passed;
        sum += o.result.points;
        // The cast comes before the product, so the square is worked out in double: 50000 squared
        // is already too big for a 32-bit int.
        sumSq += static_cast<double>(o.result.points) * o.result.points;
        bonus += o.result.bonus;
        r.bombs += o.result.bombs;
        r.paints += o.result.paints;
        r.shuffles += o.result.shuffles;
      }
      // Without boards the rates and means stay 0 and nothing is divided by zero. The tool counts
      // are totals until here and uses per board afterwards.
      if (r.boards > 0) {
        const double n = r.boards;
        r.passRate = r.passed / n;
        r.meanPoints = sum / n;
        // The sample deviation from running sums: points of 10, 20 and 30 give (1400 - 60 * 60 /
        // 3) / 2 = 100, so 10. Rounding can leave a tiny negative value for equal points, and max
        // keeps that from the square root. One board would divide by zero, hence the 0.
        r.sdPoints = r.boards > 1 ? std::sqrt(std::max(0.0, (sumSq - sum * sum / n) / (n - 1))) : 0;
        r.meanBonus = bonus / n;
        r.bombs /= n;
        r.paints /= n;
        r.shuffles /= n;
      }
      rows.push_back(r);
    }
  }
  return rows;
}

// Takes a copy, so sorting leaves the caller's order alone. An empty list gives 0.
int Percentile(std::vector<int> values, int p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  // For 10 values and p = 90 this is 999 / 100 = 9, the ninth smallest. For 5 values and p = 50 it
  // is 349 / 100 = 3, the middle one.
  size_t rank = (static_cast<size_t>(p) * n + 99) / 100;  // ceil(p / 100 * n)
  rank = std::clamp<size_t>(rank, 1, n);
  return values[rank - 1];
}

std::vector<ReachRow> ReachRows(const BalanceResults& results) {
  std::vector<ReachRow> rows;
  for (const StrategyResults& s : results.strategies) {
    ReachRow r;
    r.kind = s.kind;
    r.games = static_cast<int>(s.reached.size());
    r.median = Percentile(s.reached, 50);
    r.p10 = Percentile(s.reached, 10);
    r.p90 = Percentile(s.reached, 90);
    rows.push_back(r);
  }
  return rows;
}

void PrintReport(std::ostream& out, const BalanceResults& results, bool tools) {
  out << "level  strategy    boards  passed   pass   mean pts    sd pts  mean bonus";
  if (tools) out << "  bombs  paints  shuffles";
  out << "\n";
  for (const LevelRow& r : LevelRows(results)) {
    // A strategy name may have ten characters at most: the count of spaces is unsigned and would
    // wrap round for a longer one.
    out << Padded(std::to_string(r.level), 5) << "  " << StrategyName(r.kind)
        << std::string(10 - std::string(StrategyName(r.kind)).size(), ' ') << Padded(std::to_string(r.boards), 8)
        << Padded(std::to_string(r.passed), 8) << Padded(Fixed(100 * r.passRate, 1) + "%", 7)
        << Padded(Fixed(r.meanPoints, 1), 11) << Padded(Fixed(r.sdPoints, 1), 10) << Padded(Fixed(r.meanBonus, 1), 12);
    if (tools) out << Padded(Fixed(r.bombs, 2), 7) << Padded(Fixed(r.paints, 2), 8) << Padded(Fixed(r.shuffles, 2), 10);
    out << "\n";
  }
  out << "\nlevel reached by a new game without retries (" << results.levels + 1
      << " = every level passed)\nstrategy    games  median  p10  p90  distribution (level: games)\n";
  const std::vector<ReachRow> reach = ReachRows(results);
  for (size_t i = 0; i < reach.size(); ++i) {
    const StrategyResults& s = results.strategies[i];
    const ReachRow& r = reach[i];
    out << StrategyName(r.kind) << std::string(10 - std::string(StrategyName(r.kind)).size(), ' ')
        << Padded(std::to_string(r.games), 7) << Padded(std::to_string(r.median), 8) << Padded(std::to_string(r.p10), 5)
        << Padded(std::to_string(r.p90), 5) << " ";
    // Levels reached run from 1 to levels + 1, so the count needs levels + 2 slots, with slot 0
    // unused. With 3 levels, slot 4 holds the games that passed them all.
    std::vector<int> count(static_cast<size_t>(results.levels) + 2);
    for (int v : s.reached) ++count[static_cast<size_t>(v)];
    for (size_t l = 1; l < count.size(); ++l)
      if (count[l]) out << " " << l << ":" << count[l];
    out << "\n";
  }
  const double rate = results.seconds > 0 ? static_cast<double>(results.boardsPlayed) / results.seconds : 0;
  out << "\n"
      << results.boardsPlayed << " boards in " << Fixed(results.seconds, 2) << " s: " << Fixed(rate, 0)
      << " boards per second\n";
}

// The pass rate is a fraction here but a percentage in the printed table: 0.8750 against 87.5%.
bool WriteLevelCsv(const std::string& path, const std::vector<LevelRow>& rows) {
  std::ostringstream f;
  f << "level,strategy,boards,passed,pass_rate,mean_points,sd_points,mean_bonus\n";
  for (const LevelRow& r : rows)
    f << r.level << ',' << StrategyName(r.kind) << ',' << r.boards << ',' << r.passed << ',' << Fixed(r.passRate, 4)
      << ',' << Fixed(r.meanPoints, 2) << ',' << Fixed(r.sdPoints, 2) << ',' << Fixed(r.meanBonus, 2) << '\n';
  return WriteText(path, f.str());
}

bool WriteReachCsv(const std::string& path, const std::vector<ReachRow>& rows) {
  std::ostringstream f;
  f << "strategy,games,median_level,p10_level,p90_level\n";
  for (const ReachRow& r : rows)
    f << StrategyName(r.kind) << ',' << r.games << ',' << r.median << ',' << r.p10 << ',' << r.p90 << '\n';
  return WriteText(path, f.str());
}

}  // namespace balance
