/*
 * Works out a board's rules on a plain grid of colours and join orders, where colour 0 means an
 * empty cell. A tap's cells come from BoardGroupSearch::Find, Clear empties them, Settle closes
 * the gaps, and AnyGroup tells whether another group is left. BoardAreas labels the whole board at
 * once instead of from one tap. Both arrays of the grid share one index per cell and must change
 * together, since the shuffle picks its candies by join order. Random results come only from the
 * BoardDraws passed in, so the order of draws is part of the result.
 */
#include "Game/GameScene/BoardRules.h"

#include <algorithm>

#include "Base/BaseUtil.h"

namespace {
// Left, right, down, up: the order the group search tries.
constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
// Below every budget a visited cell can hold (0 to 60), so it can't be mistaken for a visit that
// ran out of moves.
constexpr int kUnvisited = -2;
}  // namespace

int BoardDraws::InRange(int lo, int hi) {
  return BaseUtil::randNum2From([this] { return Next(); }, lo, hi);
}

// ---- the grid ----------------------------------------------------------------

void BoardGrid::Resize(int columns, int rows) {
  m_Columns = std::max(columns, 0);
  m_Rows = std::max(rows, 0);
  m_Colour.assign(static_cast<size_t>(m_Columns) * static_cast<size_t>(m_Rows), 0);
  m_Order.assign(m_Colour.size(), -1);
  m_NextOrder = 0;
}

// A candy placed over another counts as a new arrival: it gets the next order number, not the old
// candy's. Cells outside the board are ignored.
void BoardGrid::Place(BoardCell c, int colour) {
  if (!Inside(c)) return;
  m_Colour[Index(c)] = static_cast<uint8_t>(colour);
  m_Order[Index(c)] = colour ? m_NextOrder++ : -1;
}

int BoardGrid::Count() const {
  int n = 0;
  for (uint8_t c : m_Colour) n += c != 0;
  return n;
}

void BoardGrid::InJoinOrder(std::vector<BoardCell>& out) const {
  out.clear();
  for (int row = 0; row < m_Rows; ++row)
    for (int column = 0; column < m_Columns; ++column)
      if (m_Colour[Index({column, row})]) out.push_back({column, row});
  // Order numbers are handed out once each between resizes, so no two candies tie and the result
  // is fully determined.
  std::sort(out.begin(), out.end(), [this](BoardCell a, BoardCell b) { return Order(a) < Order(b); });
}

// The order numbers travel with the colours, so each candy keeps its place in the join order after
// changing cells.
void BoardGrid::Swap(BoardCell a, BoardCell b) {
  if (!Inside(a) || !Inside(b)) return;
  std::swap(m_Colour[Index(a)], m_Colour[Index(b)]);
  std::swap(m_Order[Index(a)], m_Order[Index(b)]);
}

// ---- groups ------------------------------------------------------------------

void BoardGroupSearch::Find(const BoardGrid& board, BoardCell start, int colour, std::vector<BoardCell>& out) {
  out.clear();
  if (!board.Inside(start)) return;
  m_Board = &board;
  m_Colour = colour;
  m_Start = start;
  m_Out = &out;
  m_Budget.assign(static_cast<size_t>(board.Columns()) * static_cast<size_t>(board.Rows()), kUnvisited);
  Walk(start, BoardRules::kGroupSearchSteps);
  m_Out = nullptr;
}

// Depth-first walk in which the budget is the number of moves left. A cell reached with budget 0
// is still listed, but its neighbours are refused at -1, which also bounds the depth of the
// recursion.
void BoardGroupSearch::Walk(BoardCell cell, int budget) {
  if (budget < 0 || !m_Board->Inside(cell)) return;
  if (!(cell == m_Start) && m_Board->At(cell) != m_Colour) return;
  int& seen = m_Budget[static_cast<size_t>(cell.row * m_Board->Columns() + cell.column)];
  // A cell first reached by a detour with 10 moves left is walked again when a shorter way arrives
  // with 20, because cells beyond it may only now be in reach. An equal or smaller budget can't
  // reach anything new, and this also ends the loops.
  if (seen != kUnvisited && seen >= budget) return;
  if (seen == kUnvisited) m_Out->push_back(cell);
  seen = budget;
  for (const auto& step : kSteps) Walk({cell.column + step[0], cell.row + step[1]}, budget - 1);
}

// Flood fill with its own stack and no limit on moves, so an area can be larger than the group
// Find returns for a tap in it. Areas are numbered in reading order of their first cell.
void BoardAreas::Label(const BoardGrid& board) {
  const int columns = board.Columns(), cells = columns * board.Rows();
  m_Area.assign(static_cast<size_t>(cells), -1);
  m_Size.clear();
  m_AreaColour.clear();
  m_Tap.clear();
  for (int i = 0; i < cells; ++i) {
    const int colour = board.m_Colour[static_cast<size_t>(i)];
    if (!colour || m_Area[static_cast<size_t>(i)] >= 0) continue;
    const int area = Count();
    m_Size.push_back(0);
    m_AreaColour.push_back(colour);
    m_Tap.push_back({i % columns, i / columns});
    m_Stack.clear();
    m_Stack.push_back(i);
    m_Area[static_cast<size_t>(i)] = area;
    while (!m_Stack.empty()) {
      const int at = m_Stack.back();
      m_Stack.pop_back();
      ++m_Size[static_cast<size_t>(area)];
      const int x = at % columns, y = at / columns;
      for (const auto& step : kSteps) {
        const BoardCell n{x + step[0], y + step[1]};
        if (!board.Inside(n)) continue;
        const int j = n.row * columns + n.column;
        if (m_Area[static_cast<size_t>(j)] >= 0 || board.m_Colour[static_cast<size_t>(j)] != colour) continue;
        // Labelled when pushed, not when popped, so a cell with several neighbours in the area
        // enters the stack once and is counted once.
        m_Area[static_cast<size_t>(j)] = area;
        m_Stack.push_back(j);
      }
    }
  }
}

bool BoardRules::AnyGroup(const BoardGrid& board) {
  for (int row = 0; row < board.Rows(); ++row) {
    for (int column = 0; column < board.Columns(); ++column) {
      const int colour = board.At({column, row});
      // Looking right and down is enough: any matching pair is seen from its left or upper cell.
      // Past the edge At gives 0, which never equals a candy's colour.
      if (colour && (board.At({column + 1, row}) == colour || board.At({column, row + 1}) == colour)) return true;
    }
  }
  return false;
}

// ---- clears and the fall -----------------------------------------------------------

int BoardRules::Clear(BoardGrid& board, const BoardCell* cells, int count) {
  int found = 0;
  for (int i = 0; i < count; ++i) {
    // Also skips cells outside the board and repeats in the list, since the first mention has
    // already emptied the cell. A bomb square hanging over the edge therefore counts only real
    // candies.
    if (!board.At(cells[i])) continue;
    board.Place(cells[i], 0);
    ++found;
  }
  return found;
}

void BoardRules::Settle(BoardGrid& board, std::vector<BoardMove>* moves) {
  if (moves) moves->clear();
  // In place: a candy only ever moves to a cell already worked through, and
  // leaves its own before a later candy may land there.
  int shift = 0;
  for (int x = 0; x < board.Columns(); ++x) {
    int gaps = 0, count = 0;
    for (int y = board.Rows() - 1; y >= 0; --y) {
      const BoardCell from{x, y};
      const int colour = board.At(from);
      if (!colour) {
        ++gaps;
        continue;
      }
      ++count;
      if (gaps == 0 && shift == 0) continue;
      // With one empty column to the left and three rows, candies in rows 2 and 0 of column 2 go
      // to column 1, rows 2 and 1: the lower has no gap below it, the upper has one.
      const BoardCell to{x - shift, y + gaps};
      const int order = board.m_Order[board.Index(from)];
      board.m_Colour[board.Index(from)] = 0;
      board.m_Order[board.Index(from)] = -1;
      board.m_Colour[board.Index(to)] = static_cast<uint8_t>(colour);
      board.m_Order[board.Index(to)] = order;
      if (moves) moves->push_back({from, to});
    }
    // Counted only after the column is done, so an empty column moves those to its right and not
    // itself.
    if (count == 0) ++shift;
  }
}

// ---- a new board and the tools -------------------------------------------------------

void BoardRules::DrawNewBoard(int columns, int rows, BoardDraws& draws, std::vector<NewCandy>& out) {
  out.clear();
  for (int row = rows - 1; row >= 0; --row) {
    for (int column = 0; column < columns; ++column) {
      // Colour is drawn before height for each cell; swapping the two lines would give a different
      // board for the same seed.
      const int colour = draws.InRange(1, kColours);
      const int height = draws.InRange(kDropHeightLow, kDropHeightHigh);
      out.push_back({{column, row}, colour, height});
    }
  }
}

void BoardRules::Fill(BoardGrid& board, BoardDraws& draws, std::vector<NewCandy>& work) {
  // Resizing to the same size empties the board and restarts the join numbers at 0.
  board.Resize(board.Columns(), board.Rows());
  DrawNewBoard(board.Columns(), board.Rows(), draws, work);
  for (const NewCandy& c : work) board.Place(c.cell, c.colour);
}

void BoardRules::ShufflePairs(int n, BoardDraws& draws, std::vector<uint8_t>& taken,
                              std::vector<std::pair<int, int>>& pairs) {
  pairs.clear();
  taken.assign(static_cast<size_t>(std::max(n, 0)), 0);
  for (int round = 0; round < n; ++round) {
    // Index 0 comes up twice as often as the others: n + 1 draws onto n.
    const int a = draws.InRange(1, n + 1) - 1;
    const int b = draws.InRange(1, n + 1) - 1;
    int d = a % n, f = b % n;
    // With n = 4, draws that give a = 4 and b = 0 both land on index 0, and the second moves half
    // the pool on, to 2. With n = 1 they stay equal and no pair is made.
    if (d == f) f = (f + n / 2) % n;
    // Each index steps forward past taken candies, wrapping at the end. Both may stop on the same
    // last free candy, and then the round adds no pair.
    for (int k = 0; k < n; ++k) {
      if (taken[static_cast<size_t>(d)]) d = (d + 1) % n;
      if (taken[static_cast<size_t>(f)]) f = (f + 1) % n;
    }
    if (d != f && !taken[static_cast<size_t>(d)] && !taken[static_cast<size_t>(f)]) {
      taken[static_cast<size_t>(d)] = taken[static_cast<size_t>(f)] = 1;
      pairs.emplace_back(d, f);
    }
  }
}

void BoardRules::Shuffle(BoardGrid& board, BoardDraws& draws, ShuffleWork& work) {
  board.InJoinOrder(work.pool);
  ShufflePairs(static_cast<int>(work.pool.size()), draws, work.taken, work.pairs);
  // No candy is in two pairs, so the cells noted in the pool stay right while the swaps are made.
  for (const auto& [d, f] : work.pairs)
    board.Swap(work.pool[static_cast<size_t>(d)], work.pool[static_cast<size_t>(f)]);
}

void BoardRules::BombSquare(BoardCell centre, BoardCell out[kBombCells]) {
  int i = 0;
  for (int x = centre.column - 1; x <= centre.column + 1; ++x)
    for (int y = centre.row - 1; y <= centre.row + 1; ++y) out[i++] = {x, y};
}

bool BoardRules::Recolour(BoardGrid& board, BoardCell cell, int colour) {
  const int old = board.At(cell);
  if (!old || old == colour || colour < 1 || colour > kColours) return false;
  board.Place(cell, colour);
  return true;
}
