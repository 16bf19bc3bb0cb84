#pragma once
// An independent model of the board rules, for comparing against the game:
// groups by flood fill, the fall and the column collapse.
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace board_model {

using Rows = std::vector<std::string>;  // row 0 first, '.' empty
using Cell = std::pair<int, int>;       // column, row

// Cells of the same colour joined by edges to (c, r), any order.
inline std::vector<Cell> group(const Rows& rows, int c, int r) {
  std::vector<Cell> out;
  if (r < 0 || r >= int(rows.size()) || c < 0 || c >= int(rows[r].size()) || rows[r][c] == '.') return out;
  const char colour = rows[r][c];
  std::vector<std::vector<bool>> seen(rows.size(), std::vector<bool>(rows[0].size()));
  std::queue<Cell> todo;
  todo.push({c, r});
  seen[r][c] = true;
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop();
    out.push_back({x, y});
    const Cell next[4] = {{x - 1, y}, {x + 1, y}, {x, y + 1}, {x, y - 1}};
    for (auto [nx, ny] : next) {
      if (ny < 0 || ny >= int(rows.size()) || nx < 0 || nx >= int(rows[ny].size())) continue;
      if (seen[ny][nx] || rows[ny][nx] != colour) continue;
      seen[ny][nx] = true;
      todo.push({nx, ny});
    }
  }
  return out;
}

// The board after `cleared` go: candies fall by the gaps below them, and
// emptied columns close to the left.
inline Rows afterClear(Rows rows, const std::vector<Cell>& cleared) {
  for (auto [c, r] : cleared) rows[r][c] = '.';
  const int height = int(rows.size()), width = int(rows[0].size());
  std::vector<std::string> columns;
  for (int x = 0; x < width; ++x) {
    std::string kept;  // bottom first
    for (int y = height - 1; y >= 0; --y)
      if (rows[y][x] != '.') kept.push_back(rows[y][x]);
    if (!kept.empty()) columns.push_back(kept);
  }
  Rows out(height, std::string(width, '.'));
  for (size_t x = 0; x < columns.size(); ++x)
    for (size_t i = 0; i < columns[x].size(); ++i) out[height - 1 - i][x] = columns[x][i];
  return out;
}

inline bool anyGroupLeft(const Rows& rows) {
  for (int y = 0; y < int(rows.size()); ++y)
    for (int x = 0; x < int(rows[y].size()); ++x)
      if (rows[y][x] != '.' && group(rows, x, y).size() >= 2) return true;
  return false;
}

inline int groupPoints(int n) { return 5 * n * (n + 3) / 2; }

inline int candies(const Rows& rows) {
  int n = 0;
  for (const auto& r : rows)
    for (char ch : r) n += ch != '.';
  return n;
}

}  // namespace board_model
