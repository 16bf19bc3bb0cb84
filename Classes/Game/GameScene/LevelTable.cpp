/*
 * Reads a level's points from the level table and adds them to a score to make the target to
 * reach.
 */
#include "Game/GameScene/LevelTable.h"

#include "Base/BaseUtil.h"
#include "Base/CSVFileReader.h"
#include "eng/base/Log.h"

int LevelTable::Count() { return CSVFileReader::Instance()->GetTableRowCount(CSVTable_MapLevel); }

int LevelTable::Points(int level) {
  const int points = CSVFileReader::Instance()->GetTableDataInt(CSVTable_MapLevel, level, kPointsColumn);
  if (points >= 0 && points <= kMostPoints) return points;
  ENG_LOGE("LevelTable::Points, MapLevel.csv row %d: %d points lies outside 0 to %d; the level asks for none", level,
           points, kMostPoints);
  return 0;
}

int LevelTable::Target(int score, int level) {
  // Widened before the addition: an int sum could overflow before ClampToInt sees it.
  return BaseUtil::ClampToInt(static_cast<long long>(score) + Points(level));
}
