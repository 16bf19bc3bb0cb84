// The table rows the game turns into content, from arbitrary bytes: the
// input holds Npc.csv, MapLevel.csv, Box.csv and QianDao.csv, split at NUL
// bytes, loaded in the running game in place of its own. Then every row is
// used as the game uses it: candies and pieces made and left to play out on
// the board (deaths, bursts, banners), level targets, boxes' opening times,
// and sign-in drop lists granted and shown.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Base/CSVFileReader.h"
#include "FuzzGame.h"
#include "Game/GameScene/DropMenu.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/LevelTable.h"
#include "Game/GameScene/Npc.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/QianDaoMenu.h"
#include "Game/GameScene/SaveManager.h"

namespace {

constexpr int kMostRows = 24;  // rows used of each table

struct Table {
  CSVTable id;
  const char* file;
};
constexpr Table kTables[] = {{CSVTable_Npc, "Npc.csv"},
                             {CSVTable_MapLevel, "MapLevel.csv"},
                             {CSVTable_Box, "Box.csv"},
                             {CSVTable_QianDao, "QianDao.csv"}};

int rowsOf(CSVTable id) {
  const int n = CSVFileReader::Instance()->GetTableRowCount(id);
  return n < kMostRows ? n : kMostRows;
}

// A cell may name a file anywhere; only names below the resource folders
// are followed here, so the fuzzer never reads the rest of the machine.
void keepNamesInside(std::string& table) {
  for (size_t at = table.find('/'); at != std::string::npos; at = table.find('/', at)) table[at] = '_';
}

template <class Screen>
void showAndDrop(GamePlay& play, int id, Screen* screen, const fuzz::Game& game) {
  if (!screen) return;
  screen->setPosition(360, 640);
  play.addChild(screen, id, id);
  game.frames(1);
  play.removeChildByTag(id, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Game& game = fuzz::Game::instance();
  std::vector<std::string> tables = fuzz::splitAtNul(data, size, std::size(kTables));
  for (size_t i = 0; i < tables.size(); ++i) {
    keepNamesInside(tables[i]);
    game.write(kTables[i].file, tables[i]);
    CSVFileReader::Instance()->LoadTable(kTables[i].id, kTables[i].file);
  }
  GamePlay* play = GamePlay::Instance();
  SaveManager* save = SaveManager::Instance();
  NpcManager* board = NpcManager::Instance();
  save->ResetToDefaults();

  // Level targets never fall below the score they start from.
  for (int level = -1; level <= rowsOf(CSVTable_MapLevel) + 1; ++level)
    for (int score : {0, 12345, INT_MAX - 3, INT_MAX, INT_MIN})
      if (LevelTable::Target(score, level) < score) __builtin_trap();

  // Every piece a row describes, on the board: then a candy's death (with
  // its burst) and a second and a half of game time for whatever each piece
  // does (a candy's points land on the score after 1.1 s).
  board->FreeAll();
  for (int id = -1; id <= rowsOf(CSVTable_Npc) + 1; ++id) {
    const eng::Vec2 cell{static_cast<float>((id + 1) % 10), static_cast<float>((id + 1) / 10 % 10)};
    if (Npc* piece = board->LoadByMapGrid(id, cell, id % 2 ? NpcManagerTag_Candy : NpcManagerTag_Show))
      if (piece->GetKind() == 1) piece->Destory(0.1f, 10);
  }
  for (int i = 0; i < 15; ++i) game.step(0.1f);
  board->FreeAll();

  for (int id = -1; id <= rowsOf(CSVTable_Box) + 1; ++id) save->BoxAdd(id);

  // Every row's drops granted, then written once; one reward screen shows
  // each row's list in turn (a list replaces the one shown), as loading its
  // layout for every row took most of an input's time.
  DropMenu* shown = eng::create<DropMenu>();
  if (shown) {
    shown->setPosition(360, 640);
    play->addChild(shown, kLayerReward, kLayerReward);
  }
  for (int row = 0; row <= rowsOf(CSVTable_QianDao) + 1; ++row) {
    const char* drop = CSVFileReader::Instance()->GetTableData(CSVTable_QianDao, row, 2);
    const std::string list = drop ? drop : "";
    DropMenu::Grant(list);
    if (shown) shown->SetDropList(list);
    game.frames(1);
  }
  save->WriteData();
  play->removeChildByTag(kLayerReward, true);
  showAndDrop(*play, kLayerSignIn, eng::create<QianDaoMenu>(), game);
  save->ResetToDefaults();
  return 0;
}
