/*
 * Plays a level as a loop: the strategy names a move, any tool it uses is taken from the caller's
 * stock, and MoveMaker changes the board and returns the points, until no group is left. Taps that
 * clear and bombs settle the board before they return, so the next group search runs on settled
 * candies.
 */
#include "LevelPlay.h"

namespace balance {

uint64_t StrategyDraws::Next() {
  // splitmix64
  uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int MoveMaker::Tap(BoardGrid& board, BoardCell cell) {
  m_Search.Find(board, cell, board.At(cell), m_Group);
  // Too small a group scores nothing and leaves the board as it was. PlayLevel would then ask
  // again on the same board, so a strategy has to tap a real group.
  if (static_cast<int>(m_Group.size()) < BoardRules::kSmallestGroup) return 0;
  const int n = BoardRules::Clear(board, m_Group.data(), static_cast<int>(m_Group.size()));
  BoardRules::Settle(board);
  return BoardRules::ClearPoints(n);
}

int MoveMaker::Apply(BoardGrid& board, const Move& move, BoardDraws& draws) {
  switch (move.kind) {
    case Move::Kind::Tap: return Tap(board, move.cell);
    case Move::Kind::Bomb: {
      BoardCell square[BoardRules::kBombCells];
      BoardRules::BombSquare(move.cell, square);
      const int n = BoardRules::Clear(board, square, BoardRules::kBombCells);
      BoardRules::Settle(board);
      return BoardRules::ClearPoints(n);
    }
    // Tap searches for the colour the cell holds now, so the recolour has to come first.
    case Move::Kind::Paint: BoardRules::Recolour(board, move.cell, move.colour); return Tap(board, move.cell);
    case Move::Kind::Shuffle: BoardRules::Shuffle(board, draws, m_Shuffle); return 0;
  }
  return 0;
}

LevelResult PlayLevel(BoardGrid& board, Strategy& strategy, ToolStock& stock, BoardDraws& boardDraws,
                      StrategyDraws& strategyDraws, MoveMaker& maker) {
  LevelResult result;
  while (BoardRules::AnyGroup(board)) {
    const Move move = strategy.Choose(board, stock, strategyDraws);
    int* left = nullptr;
    int* uses = nullptr;
    switch (move.kind) {
      case Move::Kind::Tap: break;
      case Move::Kind::Bomb: left = &stock.bomb, uses = &result.bombs; break;
      case Move::Kind::Paint: left = &stock.paint, uses = &result.paints; break;
      case Move::Kind::Shuffle: left = &stock.shuffle, uses = &result.shuffles; break;
    }
    // The stock belongs to the caller: a tool spent here stays spent after the level.
    if (left) {
      if (*left < 1) break;  // a strategy that asks for a tool it has not got ends its level
      --*left;
      ++*uses;
    }
    result.points += maker.Apply(board, move, boardDraws);
  }
  result.bonus = BoardRules::EndBonus(board);
  result.points += result.bonus;
  return result;
}

}  // namespace balance
