// plindor-balance plays what the game plays: its board of a seed is the
// sim's first board of that seed, and the moves its players choose make the
// same boards and the same points in the game, tools included.
#include <optional>

#include "BalanceRun.h"
#include "Base/CSVFileReader.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "GameHarness.h"
#include "PlayHelpers.h"
#include "Strategies.h"

using namespace play_test;
using board_model::Rows;

namespace {

Rows RowsOf(const BoardGrid& board) {
  Rows rows(static_cast<size_t>(board.Rows()), std::string(static_cast<size_t>(board.Columns()), '.'));
  for (int r = 0; r < board.Rows(); ++r)
    for (int c = 0; c < board.Columns(); ++c)
      if (int colour = board.At({c, r})) rows[static_cast<size_t>(r)][static_cast<size_t>(c)] = char('0' + colour);
  return rows;
}

struct Agreement : PlayFixture {
  NpcManager* registry() { return NpcManager::Instance(); }

  // Every candy in the registry by its cell, those blinking away at the
  // level's end too (the state's board leaves them out).
  Rows standing() {
    Rows rows(10, std::string(10, '.'));
    for (Npc* npc : registry()->GetList(NpcManagerTag_Candy)) {
      const eng::Vec2 c = npc->GetMapGrid();
      if (c.x >= 0 && c.y >= 0 && c.x < 10 && c.y < 10) rows[size_t(c.y)][size_t(c.x)] = char('0' + npc->GetId());
    }
    return rows;
  }

  // Frames until the board holds `candies` candies and nothing moves.
  void settle(int candies) {
    for (int f = 0; f < 600; ++f) {
      if (registry()->GetCount(NpcManagerTag_Candy) == candies && !registry()->Npc_IsMove()) return;
      frames(1);
    }
    ADD_FAILURE() << "the board never settled at " << candies << " candies";
  }

  void play(const balance::Move& move) {
    const std::string cell = std::to_string(move.cell.column) + " " + std::to_string(move.cell.row);
    switch (move.kind) {
      case balance::Move::Kind::Tap: run("tap-cell " + cell); break;
      case balance::Move::Kind::Bomb: run("tap-node 3/btn_bomb\ntap-cell " + cell); break;
      case balance::Move::Kind::Shuffle: run("tap-node 3/btn_rand\nwait 0.3"); break;
      case balance::Move::Kind::Paint: {
        run("tap-node 3/btn_paint\ntap-cell " + cell + "\nwait 0.6");
        eng::Node* menu = GamePlay::Instance()->getChildByTag(kLayerPaint);
        eng::Node* choice = menu ? menu->getChildByTag(move.colour + 1) : nullptr;
        ASSERT_NE(choice, nullptr) << "no colour " << move.colour << " in the paint menu";
        const eng::Vec2 p = choice->convertToWorldSpace({0, 0});
        run("tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait 0.5\ntap-cell " + cell);
        break;
      }
    }
  }

  // A new game in the sim seeded with `seed`, and the tool's board of that
  // seed with its draws (the shuffle goes on drawing from them).
  BoardGrid board{10, 10};
  std::optional<SeededBoardDraws> draws;
  void startOn(uint32_t seed) {
    launch("pelby", seed);
    startNewGame();
    std::vector<BoardRules::NewCandy> fill;
    draws.emplace(seed);
    BoardRules::Fill(board, *draws, fill);
  }

  // Plays level 1 of the sim's board of `seed` move by move with a player,
  // against the tool's play of the tool's board of that seed.
  void agree(uint32_t seed, balance::StrategyKind kind, bool tools) {
    SCOPED_TRACE(std::string(balance::StrategyName(kind)) + " on seed " + std::to_string(seed));
    startOn(seed);
    ASSERT_EQ(now(), RowsOf(board));

    auto strategy = balance::MakeStrategy(kind);
    balance::StrategyDraws choices(seed);
    balance::ToolStock stock = tools ? balance::ToolStock{2, 2, 2} : balance::ToolStock{};
    SaveManager* save = SaveManager::Instance();  // the save file of an earlier game may have spent them
    save->SetNumData(SavNum_Bomb, stock.bomb);
    save->SetNumData(SavNum_Paint, stock.paint);
    save->SetNumData(SavNum_Shuffle, stock.shuffle);
    balance::MoveMaker maker;
    int points = 0, moves = 0, uses = 0;
    while (BoardRules::AnyGroup(board)) {
      const balance::Move move = strategy->Choose(board, stock, choices);
      if (move.kind == balance::Move::Kind::Bomb) --stock.bomb, ++uses;
      if (move.kind == balance::Move::Kind::Paint) --stock.paint, ++uses;
      if (move.kind == balance::Move::Kind::Shuffle) --stock.shuffle, ++uses;
      points += maker.Apply(board, move, *draws);
      play(move);
      settle(board.Count());
      ASSERT_EQ(standing(), RowsOf(board)) << "after move " << moves;
      ++moves;
    }
    points += BoardRules::EndBonus(board);
    if (tools) {
      EXPECT_GT(uses, 0) << "no tool was used";
    }
    // The leftovers blink away with their bonus; then the level decision.
    const int target = state()["target"];
    wait(4.0 + 0.2 * board.Count());
    const auto s = state();
    EXPECT_EQ(s["score"], points);
    const bool passed = points >= target;
    EXPECT_EQ(shows(s, kLayerResult), !passed);
    EXPECT_EQ(s["level"], passed ? 2 : 1);
  }
};

}  // namespace

TEST_F(Agreement, TheToolsBoardOfASeedIsTheSimsFirstBoard) {
  for (uint32_t seed : {1u, 77u, balance::BoardSeed(1, 0, 1)}) {
    startOn(seed);
    EXPECT_EQ(now(), RowsOf(board)) << "seed " << seed;
  }
}

TEST_F(Agreement, GreedyAndLookaheadMakeTheSamePointsInTheGame) {
  agree(balance::BoardSeed(1, 0, 1), balance::StrategyKind::Greedy, false);
  agree(balance::BoardSeed(1, 1, 1), balance::StrategyKind::Lookahead, false);
}

TEST_F(Agreement, RandomPlayWithToolsMakesTheSamePointsInTheGame) {
  agree(balance::BoardSeed(1, 2, 1), balance::StrategyKind::Random, true);
  agree(balance::BoardSeed(1, 3, 1), balance::StrategyKind::Lookahead, true);
}
