#pragma once
// The board's rules without pieces or pictures: a grid of candy colours and
// what a tap, a clear, the fall, the end of a level and the three tools do to
// it. The board registry (NpcManager) makes its decisions with these, and the
// balancing tool plays whole levels with them.
//
// Supports: a group as the game finds it (edge-joined, at most 60 moves from
// the tapped candy, in the search's order), the points of a clear, the fall
// and the closing of empty columns, the end bonus, the draws of a new board,
// the shuffle's pairs, the bomb's square, recolouring.
// Not here: timing, sounds, banners, scores on screen (the registry's).
//
// Stepping (groups, clears, the fall, the check for groups) never allocates
// once a board and the work buffers have their size.
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

struct BoardCell {
  int column = 0;
  int row = 0;  // row 0 at the top
  bool operator==(const BoardCell&) const = default;
};

// A candy's move in the fall: from the cell it stands in to its new one.
struct BoardMove {
  BoardCell from, to;
};

// Raw 32-bit draws for a board: the game's shared source, or a seeded one.
class BoardDraws {
 public:
  virtual uint32_t Next() = 0;
  // A uniform whole number from lo to hi, as BaseUtil::randNum2 makes it.
  int InRange(int lo, int hi);

 protected:
  ~BoardDraws() = default;
};

// Draws of their own, the same for the same seed.
class SeededBoardDraws final : public BoardDraws {
 public:
  explicit SeededBoardDraws(uint32_t seed) : m_Engine(seed) {}
  uint32_t Next() override { return static_cast<uint32_t>(m_Engine()); }

 private:
  std::mt19937 m_Engine;
};

// A grid of colours, 0 for an empty cell, and the order in which the candies
// joined the board (the registry's list order, which the shuffle follows).
class BoardGrid {
 public:
  BoardGrid() = default;
  BoardGrid(int columns, int rows) { Resize(columns, rows); }
  // Every cell empty.
  void Resize(int columns, int rows);

  int Columns() const { return m_Columns; }
  int Rows() const { return m_Rows; }
  bool Inside(BoardCell c) const { return c.column >= 0 && c.row >= 0 && c.column < m_Columns && c.row < m_Rows; }
  // The colour at a cell; 0 when empty or outside.
  int At(BoardCell c) const { return Inside(c) ? m_Colour[Index(c)] : 0; }
  // A candy joins the board at a cell, last in the order (0 empties it).
  void Place(BoardCell c, int colour);
  int Order(BoardCell c) const { return Inside(c) ? m_Order[Index(c)] : -1; }
  int Count() const;

  // The candies in the order they joined the board.
  void InJoinOrder(std::vector<BoardCell>& out) const;
  void Swap(BoardCell a, BoardCell b);

  bool operator==(const BoardGrid& o) const {
    return m_Columns == o.m_Columns && m_Rows == o.m_Rows && m_Colour == o.m_Colour;
  }

 private:
  int Index(BoardCell c) const { return c.row * m_Columns + c.column; }
  friend class BoardRules;
  friend class BoardAreas;
  int m_Columns = 0, m_Rows = 0;
  int m_NextOrder = 0;
  std::vector<uint8_t> m_Colour;  // [row * columns + column]
  std::vector<int> m_Order;
};

// Work buffers of the group search, kept between searches.
class BoardGroupSearch {
 public:
  // The group a tap at `start` clears: the cells of `colour` reachable from
  // it by at most 60 moves between edge-sharing cells, each once, in the
  // order of first arrival of a depth-first walk that tries left, right,
  // down, up (a cell met again by a shorter way is walked on again but not
  // listed again). The start counts as that colour whatever it holds.
  // Fewer than two cells: nothing to clear.
  void Find(const BoardGrid& board, BoardCell start, int colour, std::vector<BoardCell>& out);

 private:
  void Walk(BoardCell cell, int budget);
  const BoardGrid* m_Board = nullptr;
  int m_Colour = 0;
  BoardCell m_Start;
  std::vector<int> m_Budget;  // per cell: -2 unvisited, else the budget left on arrival
  std::vector<BoardCell>* m_Out = nullptr;
};

// Edge-joined areas of one colour, labelled all at once: the groups a player
// can choose from.
class BoardAreas {
 public:
  void Label(const BoardGrid& board);
  int Count() const { return static_cast<int>(m_Size.size()); }
  int Size(int area) const { return m_Size[area]; }
  int Colour(int area) const { return m_AreaColour[area]; }
  // The first cell of an area in reading order: where the player taps it.
  BoardCell TapCell(int area) const { return m_Tap[area]; }
  int AreaAt(const BoardGrid& board, BoardCell c) const {
    return board.Inside(c) ? m_Area[c.row * board.Columns() + c.column] : -1;
  }

 private:
  std::vector<int> m_Area;  // per cell, -1 for empty
  std::vector<int> m_Size;
  std::vector<int> m_AreaColour;
  std::vector<BoardCell> m_Tap;
  std::vector<int> m_Stack;
};

class BoardRules {
 public:
  static constexpr int kColours = 5;
  static constexpr int kGroupSearchSteps = 60;
  static constexpr int kSmallestGroup = 2;
  static constexpr int kEndBonusPerCandy = 5;
  static constexpr int kDropHeightLow = 1200, kDropHeightHigh = 1400;

  // The k-th candy of a clear (from 0) scores 10 + 5k.
  static int CandyPoints(int k) { return 10 + 5 * k; }
  // A clear of n candies: 10n + 5n(n - 1) / 2.
  static int ClearPoints(int n) { return 5 * n * (n + 3) / 2; }
  // The bonus of the candies left when no group is left.
  static int EndBonus(const BoardGrid& board) { return kEndBonusPerCandy * board.Count(); }

  // True when two edge-sharing candies have the same colour.
  static bool AnyGroup(const BoardGrid& board);

  // Empties the listed cells that hold a candy, in list order, and returns
  // how many it found (their points: ClearPoints of that number).
  static int Clear(BoardGrid& board, const BoardCell* cells, int count);
  // The candies fall by the empty cells below them and the columns left of
  // them that are empty; `moves`, when given, gets each candy that moves, by
  // column from the left and bottom up in each column.
  static void Settle(BoardGrid& board, std::vector<BoardMove>* moves = nullptr);

  // A new board, drawn cell by cell from the bottom row up, left to right:
  // a colour from 1 to 5, then the height (map pixels) it drops in from.
  struct NewCandy {
    BoardCell cell;
    int colour;
    int dropHeight;
  };
  static void DrawNewBoard(int columns, int rows, BoardDraws& draws, std::vector<NewCandy>& out);
  // The same onto a board: the candies join it in that order.
  static void Fill(BoardGrid& board, BoardDraws& draws, std::vector<NewCandy>& work);

  // The shuffle over a pool of n candies: the pairs (indices into the pool)
  // that swap cells, each candy in at most one pair.
  static void ShufflePairs(int n, BoardDraws& draws, std::vector<uint8_t>& taken,
                           std::vector<std::pair<int, int>>& pairs);
  // The shuffle on a board: the pool is its candies in join order.
  struct ShuffleWork {
    std::vector<BoardCell> pool;
    std::vector<uint8_t> taken;
    std::vector<std::pair<int, int>> pairs;
  };
  static void Shuffle(BoardGrid& board, BoardDraws& draws, ShuffleWork& work);

  // The bomb's 3 x 3 square around a cell: columns outer, rows inner, the
  // centre fifth.
  static constexpr int kBombCells = 9;
  static void BombSquare(BoardCell centre, BoardCell out[kBombCells]);

  // The paint brush: the candy leaves and one of `colour` takes its cell,
  // last in the join order. False (nothing changes) on an empty cell or the
  // same colour.
  static bool Recolour(BoardGrid& board, BoardCell cell, int colour);
};
