/*
 * Fills a GameTable from the game's resources: points from the level table, board size from the
 * map, tools from the save defaults. The paths are set first, because the files are then asked for
 * by bare name. It works through the game's singletons, so it leaves their paths, table and save
 * values changed.
 */
#include "BalanceSetup.h"

#include <cstdio>

#include "Base/CSVFileReader.h"
#include "Game/GameScene/GameInit.h"
#include "Game/GameScene/SaveManager.h"
#include "eng/platform/FileUtils.h"
#include "eng/tilemap/TmxMapData.h"

namespace balance {

namespace {
// The map every level is played on.
constexpr const char* kLevelMap = "map_1001.tmx";
}  // namespace

std::optional<GameTable> ReadGameTable(const std::string& resources) {
  eng::FileUtils& files = eng::FileUtils::instance();
  files.setResourceRoot(resources);
  files.setSearchPaths(GameSearchPaths());
  CSVFileReader* tables = CSVFileReader::Instance();
  tables->LoadTable(CSVTable_MapLevel, "MapLevel.csv");
  GameTable table;
  const int levels = tables->GetTableRowCount(CSVTable_MapLevel);
  // Data rows are asked for from 1, so level 1 lands at index 0 of levelPoints.
  for (int level = 1; level <= levels; ++level)
    table.levelPoints.push_back(tables->GetTableDataInt(CSVTable_MapLevel, level, 2));
  if (table.levelPoints.empty()) {
    std::fprintf(stderr, "plindor-balance: no levels in %s/res_game/data/MapLevel.csv\n", resources.c_str());
    return std::nullopt;
  }
  const auto map = eng::TmxMapData::loadFile(kLevelMap);
  if (!map || map->width < 1 || map->height < 1) {
    std::fprintf(stderr, "plindor-balance: cannot read the board's size from %s\n", kLevelMap);
    return std::nullopt;
  }
  table.columns = map->width;
  table.rows = map->height;
  SaveManager* save = SaveManager::Instance();
  // Must come before the reads below, so the counts are a new player's and not whatever the
  // singleton held.
  save->ResetToDefaults();
  table.newPlayerTools = {save->GetNumData(SavNum_Bomb), save->GetNumData(SavNum_Paint),
                          save->GetNumData(SavNum_Shuffle)};
  return table;
}

}  // namespace balance
