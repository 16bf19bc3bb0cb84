#pragma once
// Grid search with 4-neighbour moves and a step limit.
//
// Set up a grid (InitMapData, then SetPass per cell), search (FindAllPath for
// everything reachable, FindPath for one shortest walk), release it
// (FreeMapData). Each search starts from a copy of the pass template.
// Neighbours are always tried in the order left, right, y + 1, y - 1.
#include <vector>

#include "eng/base/Types.h"

class BaseStepPathFinder {
 public:
  // Cell values of both tables.
  static constexpr int kBlocked = -1;
  static constexpr int kUnvisited = 1000;
  // Budgets at or above kUnvisited would read as unvisited: searches cap
  // their step limit here.
  static constexpr int kMaxStep = kUnvisited - 1;

  static BaseStepPathFinder* Instance();

  void InitMapData(int width, int height);
  void FreeMapData();

  void SetPass(eng::Vec2 cell, bool pass);
  void MapDataSetPass(eng::Vec2 cell, bool pass);
  void SetMapData(eng::Vec2 cell, int value);
  int GetMapData(eng::Vec2 cell) const;
  bool IsPass(eng::Vec2 cell) const;
  bool MapDataIsPass(eng::Vec2 cell) const;
  void MapDataClear();

  int FindAllPath(eng::Vec2 start, int maxStep, std::vector<eng::Vec2>* out);
  int FindPath(eng::Vec2 from, eng::Vec2 to, int maxStep, std::vector<eng::Vec2>* out);
  void Find(eng::Vec2 cell, int step, int maxStep);
  void SetPathToArray(eng::Vec2 cell, std::vector<eng::Vec2>* out);
  void SetAllPathToArray(eng::Vec2 cell, int budget, std::vector<eng::Vec2>* out);

  void DebugPrintMapData() const;

  int GetWidth() const { return width; }
  int GetHeight() const { return height; }

  ~BaseStepPathFinder() { FreeMapData(); }
  BaseStepPathFinder(const BaseStepPathFinder&) = delete;
  BaseStepPathFinder& operator=(const BaseStepPathFinder&) = delete;

 private:
  friend class GameContext;
  BaseStepPathFinder() = default;
  // Cell -> table index; false outside the grid (or for non-finite values).
  bool ToIndex(eng::Vec2 cell, int& x, int& y) const;

  int width = 0;
  int height = 0;
  int** pMapData = nullptr;
  int** pMapDataInit = nullptr;
  int pathSteps = 0;
};
