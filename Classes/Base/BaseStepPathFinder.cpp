/*
 * Searches a grid by recursive flood fill over two tables: pMapDataInit holds the lasting pass
 * template, and pMapData is the working copy that each search overwrites. FindAllPath spreads a
 * shrinking step budget out from the start. FindPath writes step counts outward from the target,
 * then walks down them from the start, with pathSteps as the counter shared by the recursive
 * calls. InitMapData has to set up the grid before cells are set or searched.
 */
#include "Base/BaseStepPathFinder.h"

#include <cmath>
#include <cstdio>

#include "Base/BaseUtil.h"
#include "GameContext.h"

namespace {

// Left, right, y + 1, y - 1.
constexpr int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

eng::Vec2 neighbour(eng::Vec2 cell, int k) {
  return {cell.x + static_cast<float>(kNeighbours[k][0]), cell.y + static_cast<float>(kNeighbours[k][1])};
}

// X is blocked, @ is passable but not visited, and * holds a value written by a search.
char passMark(int v) { return v < 0 ? 'X' : (v >= BaseStepPathFinder::kUnvisited ? '@' : '*'); }

}  // namespace

BaseStepPathFinder* BaseStepPathFinder::Instance() { return &GameContext::Get().PathFinder(); }

bool BaseStepPathFinder::ToIndex(eng::Vec2 cell, int& x, int& y) const {
  // Converting a non-finite or oversized float to int is undefined, so every range test runs
  // before the casts.
  if (!std::isfinite(cell.x) || !std::isfinite(cell.y)) return false;
  // Truncation toward zero: -0.5 is column 0, as is 0.5.
  if (cell.x <= -1.0f || cell.y <= -1.0f) return false;
  // With a width of 10, 9.9 falls in column 9 and 10.0 is outside.
  if (cell.x >= static_cast<float>(width) || cell.y >= static_cast<float>(height)) return false;
  x = static_cast<int>(cell.x);
  y = static_cast<int>(cell.y);
  return true;
}

void BaseStepPathFinder::InitMapData(int w, int h) {
  // A bad size returns before anything is freed, so the earlier grid stays in use.
  if (w <= 0 || h <= 0) return;
  FreeMapData();
  // Height comes first because the tables are indexed by row, then column.
  pMapData = BaseUtil::BaseMallocXX<int>(h, w);
  pMapDataInit = BaseUtil::BaseMallocXX<int>(h, w);
  if (!pMapData || !pMapDataInit) {
    FreeMapData();
    return;
  }
  // The sizes are set only once both tables exist, so a failed allocation leaves a grid of size
  // zero.
  width = w;
  height = h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      pMapData[y][x] = kUnvisited;
      pMapDataInit[y][x] = kUnvisited;
    }
  }
}

void BaseStepPathFinder::FreeMapData() {
  BaseUtil::BaseFreeXX(pMapData);
  BaseUtil::BaseFreeXX(pMapDataInit);
  // Clearing the pointers keeps a later call, such as the destructor's, from releasing the same
  // tables twice.
  pMapData = nullptr;
  pMapDataInit = nullptr;
  width = 0;
  height = 0;
}

// Changes the template, so it reaches the working table at the next MapDataClear.
void BaseStepPathFinder::SetPass(eng::Vec2 cell, bool pass) {
  int x, y;
  if (ToIndex(cell, x, y)) pMapDataInit[y][x] = pass ? kUnvisited : kBlocked;
}

// Changes only the working table; the next search copies the template over it.
void BaseStepPathFinder::MapDataSetPass(eng::Vec2 cell, bool pass) {
  int x, y;
  if (ToIndex(cell, x, y)) pMapData[y][x] = pass ? kUnvisited : kBlocked;
}

void BaseStepPathFinder::SetMapData(eng::Vec2 cell, int value) {
  int x, y;
  if (ToIndex(cell, x, y)) pMapData[y][x] = value;
}

int BaseStepPathFinder::GetMapData(eng::Vec2 cell) const {
  int x, y;
  return ToIndex(cell, x, y) ? pMapData[y][x] : kBlocked;
}

bool BaseStepPathFinder::IsPass(eng::Vec2 cell) const {
  int x, y;
  return ToIndex(cell, x, y) && pMapDataInit[y][x] >= 0;
}

bool BaseStepPathFinder::MapDataIsPass(eng::Vec2 cell) const {
  int x, y;
  // Values left by a search are 0 or more, so visited cells count as passable here.
  return ToIndex(cell, x, y) && pMapData[y][x] >= 0;
}

void BaseStepPathFinder::MapDataClear() {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pMapData[y][x] = pMapDataInit[y][x];
}

int BaseStepPathFinder::FindAllPath(eng::Vec2 start, int maxStep, std::vector<eng::Vec2>* out) {
  int x, y;
  // Bad arguments return 0 and leave the caller's list as it was; it is cleared only after this
  // test.
  if (!out || maxStep < 1 || !ToIndex(start, x, y)) return 0;
  if (maxStep > kMaxStep) maxStep = kMaxStep;
  out->clear();
  MapDataClear();
  // The start is opened in the working copy, so a search can begin on a blocked cell.
  MapDataSetPass(start, true);
  SetAllPathToArray(start, maxStep, out);
  return static_cast<int>(out->size());
}

// Each cell keeps the largest budget it was reached with. On an open grid with maxStep 2 the start
// holds 2, its neighbours 1 and the cells beyond 0, which lists 13 cells with the start first.
void BaseStepPathFinder::SetAllPathToArray(eng::Vec2 cell, int budget, std::vector<eng::Vec2>* out) {
  int x, y;
  if (budget < 0 || !ToIndex(cell, x, y)) return;
  int& v = pMapData[y][x];
  if (v < 0) return;
  // A cell is entered again only with more budget left, since a shorter way to it may reach
  // further.
  if (v < kUnvisited && v >= budget) return;
  // Only the first visit adds the cell, so later, better visits make no duplicates.
  if (v == kUnvisited) out->push_back(cell);
  v = budget;
  for (int k = 0; k < 4; ++k) SetAllPathToArray(neighbour(cell, k), budget - 1, out);
}

int BaseStepPathFinder::FindPath(eng::Vec2 from, eng::Vec2 to, int maxStep, std::vector<eng::Vec2>* out) {
  int fx, fy, tx, ty;
  if (!out || maxStep < 1 || !ToIndex(from, fx, fy) || !ToIndex(to, tx, ty)) return 0;
  if (maxStep > kMaxStep) maxStep = kMaxStep;
  out->clear();
  MapDataClear();
  MapDataSetPass(from, true);
  MapDataSetPass(to, true);
  // Searching from the target leaves each reached cell with its distance to the target, which is
  // what the walk from the start needs.
  Find(to, 0, maxStep);
  // A start that was not reached still holds kUnvisited, and the list stays empty.
  if (pMapData[fy][fx] <= kMaxStep) {
    pathSteps = pMapData[fy][fx];
    SetPathToArray(from, out);
  }
  return static_cast<int>(out->size());
}

// A smaller step count overwrites a larger one, so the shortest distances remain when the
// recursion ends.
void BaseStepPathFinder::Find(eng::Vec2 cell, int step, int maxStep) {
  int x, y;
  if (step > maxStep || !ToIndex(cell, x, y)) return;
  int& v = pMapData[y][x];
  if (v < 0 || step >= v) return;
  v = step;
  for (int k = 0; k < 4; ++k) Find(neighbour(cell, k), step + 1, maxStep);
}

// Follows falling distances. From a start of value 3 it adds the cell, lowers pathSteps to 2 and
// accepts a neighbour of value 2, and so on to the target at 0, giving 4 cells. pathSteps is then
// -1, which stops every neighbour still waiting to be tried.
void BaseStepPathFinder::SetPathToArray(eng::Vec2 cell, std::vector<eng::Vec2>* out) {
  int x, y;
  if (pathSteps < 0 || !ToIndex(cell, x, y)) return;
  const int v = pMapData[y][x];
  if (v < 0 || pathSteps < v) return;
  out->push_back(cell);
  --pathSteps;
  for (int k = 0; k < 4; ++k) SetPathToArray(neighbour(cell, k), out);
}

void BaseStepPathFinder::DebugPrintMapData() const {
  std::printf("BaseStepPathFinder->DebugPrintMapData, Start \n");
  if (height > 0) {
    std::printf("----------------------------------------  \n");
    for (int x = 0; x < width; ++x) std::printf("%02d", x);
    std::printf("\n");
  }
  auto printMarks = [this](int* const* table) {
    for (int y = 0; y < height; ++y) {
      std::printf("%02d ", y);
      for (int x = 0; x < width; ++x) std::printf("%c ", passMark(table[y][x]));
      std::printf("\n");
    }
  };
  std::printf("pMapDataInit Table: \n");
  printMarks(pMapDataInit);
  std::printf("pMapData Table: value \n");
  for (int y = 0; y < height; ++y) {
    std::printf("%02d ", y);
    for (int x = 0; x < width; ++x) {
      const int v = pMapData[y][x];
      if (v < 0) {
        std::printf("X ");
      } else if (v >= kUnvisited) {
        std::printf("@ ");
      } else {
        // Two digits match the width of the marks above and keep the columns in line.
        std::printf("%02d", v);
      }
    }
    std::printf("\n");
  }
  std::printf("pMapData Table: (通行能力, O 表示可以行走点) \n");
  printMarks(pMapData);
  std::printf("BaseStepPathFinder->DebugPrintMapData, End \n\n\n");
}
