/*
 * Plays games for the chosen strategies on several threads and collects the outcomes. RunBalance
 * gives out numbered tasks, one game of one strategy each; PlayGame takes such a game through its
 * levels and carries the score along. Seeds are worked out from the run's seed, the game and the
 * level, not from the thread, so it does not matter to them who plays what. After the threads are
 * joined, the level reached is read off the outcomes.
 */
#include "BalanceRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <memory>
#include <thread>

namespace balance {
namespace {

// Each step can be undone, so different inputs give different outputs. Zero stays zero, which the
// constant BoardSeed adds avoids for seed 0.
uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// One worker's strategies and buffers, made once.
struct Worker {
  explicit Worker(const BalanceSettings& settings) {
    for (StrategyKind k : kAllStrategies) strategies.push_back(MakeStrategy(k, settings.lookahead));
  }
  std::vector<std::unique_ptr<Strategy>> strategies;
};

}  // namespace

// The strategy is not part of the key, so all of them start a given game and level from the same
// seed. The level has the low 20 bits to itself: game 2, level 3 adds 2097152 + 3.
uint32_t BoardSeed(uint64_t seed, int game, int level) {
  const uint64_t key =
      Mix(seed + 0x9E3779B97F4A7C15ull) ^ (static_cast<uint64_t>(game) << 20) ^ static_cast<uint64_t>(level);
  return static_cast<uint32_t>(Mix(key));
}

int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

std::vector<LevelOutcome> PlayGame(Strategy& strategy, const GameTable& table, const BalanceSettings& settings,
                                   int levels, int game, StrategyKind kind) {
  std::vector<LevelOutcome> out(static_cast<size_t>(levels));
  ToolStock stock = settings.tools ? table.newPlayerTools : ToolStock{};
  BoardGrid board(table.columns, table.rows);
  std::vector<BoardRules::NewCandy> fill;
  MoveMaker maker;
  int score = 0;
  for (int level = 1; level <= levels; ++level) {
    const int points =
        level <= static_cast<int>(table.levelPoints.size()) ? table.levelPoints[static_cast<size_t>(level - 1)] : 0;
    // With a score of 1200 and 500 points asked, the target is 1700: earning 600 passes, 400 does
    // not. A failed game plays on from the score it has.
    const int target = SaturatingAdd(score, points);
    const uint32_t seed = BoardSeed(settings.seed, game, level);
    SeededBoardDraws boardDraws(seed);
    BoardRules::Fill(board, boardDraws, fill);
    // A stream apart from the board's, so a strategy's own draws do not shift the candies. The + 1
    // makes kind 0 change the seed too.
    StrategyDraws strategyDraws(Mix(seed ^ (static_cast<uint64_t>(kind) + 1) * 0xD1B54A32D192ED03ull));
    LevelOutcome& o = out[static_cast<size_t>(level - 1)];
    o.result = PlayLevel(board, strategy, stock, boardDraws, strategyDraws, maker);
    score = SaturatingAdd(score, o.result.points);
    o.passed = score >= target;
  }
  return out;
}

BalanceResults RunBalance(const GameTable& table, const BalanceSettings& settings) {
  BalanceResults results;
  results.levels = settings.levels > 0 ? settings.levels : static_cast<int>(table.levelPoints.size());
  const int games = std::max(settings.boards, 0);
  for (StrategyKind k : settings.strategies) {
    StrategyResults s{k, std::vector<std::vector<LevelOutcome>>(static_cast<size_t>(games)), {}};
    results.strategies.push_back(std::move(s));
  }
  const long tasks = static_cast<long>(games) * static_cast<long>(results.strategies.size());
  std::atomic<long> next{0};
  const auto start = std::chrono::steady_clock::now();
  auto work = [&] {
    Worker worker(settings);
    // With 1000 games, task 2345 is game 345 of strategy 2. Tasks write to separate slots of
    // vectors sized beforehand, so no lock is needed. With no games the loop ends before it
    // divides by zero.
    for (long t; (t = next.fetch_add(1)) < tasks;) {
      StrategyResults& s = results.strategies[static_cast<size_t>(t / games)];
      const int game = static_cast<int>(t % games);
      Strategy& strategy = *worker.strategies[static_cast<size_t>(s.kind)];
      s.games[static_cast<size_t>(game)] = PlayGame(strategy, table, settings, results.levels, game, s.kind);
    }
  };
  const int jobs = std::clamp(settings.jobs, 1, 256);
  std::vector<std::thread> threads;
  // Starts at 1 because the calling thread works too: 4 jobs make 3 threads.
  for (int i = 1; i < jobs; ++i) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();
  results.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  results.boardsPlayed = tasks * results.levels;

  for (StrategyResults& s : results.strategies) {
    for (const auto& game : s.games) {
      // The first failed level counts, whatever came later: passing 1, 2 and 4 but not 3 gives 3.
      int reached = results.levels + 1;
      for (int l = 0; l < results.levels; ++l)
        if (!game[static_cast<size_t>(l)].passed) {
          reached = l + 1;
          break;
        }
      s.reached.push_back(reached);
    }
  }
  return results;
}

}  // namespace balance
