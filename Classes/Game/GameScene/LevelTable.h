#pragma once
// The level table (MapLevel.csv): how many levels there are, the points each
// level asks for, and the target score those points make.
class LevelTable {
 public:
  static constexpr int kPointsColumn = 2;
  // Points a level may ask for. More could never be made on a board (one
  // group of all hundred candies of the map brings 25 750), so a larger value
  // is a typing error, as is a negative one; such a value is refused.
  static constexpr int kMostPoints = 1000000;

  // The number of data rows.
  static int Count();
  // The points of a level; an empty cell reads 0, and so does a value
  // outside 0 to kMostPoints (refused with a log line).
  static int Points(int level);
  // The score to reach: `score` plus the level's points, stopping at the
  // largest int instead of wrapping.
  static int Target(int score, int level);
};
