/*
 * Hands the sound effects to BaseMusic and the CSV tables to CSVFileReader, prints two resolved
 * paths, and keeps the list of resource folders.
 */
#include "Game/GameScene/GameInit.h"

#include <cstdio>

#include "Base/BaseMusic.h"
#include "Base/BaseUtil.h"
#include "Base/CSVFileReader.h"

const std::vector<std::string>& GameSearchPaths() {
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  // "res_game" stands last: a file in a subfolder wins over one of the same name at the root.
  static const std::vector<std::string> paths = {"res_game/armature", "res_game/data", "res_game/map",
                                                 "res_game/music",    "res_game/img",  "res_game/script",
                                                 "res_game/ui",       "res_game"};
  return paths;
}

void BaseInit() {
  BaseMusic* music = BaseMusic::Instance();
  for (const char* effect :
       {"sound_touch.mp3", "sound_eat.mp3", "sound_dead.mp3", "sound_init.mp3", "sound_yanhua_1.mp3",
        "sound_yanhua_2.mp3", "sound_drop_down.mp3", "sound_comb.mp3", "sound_pass.mp3"})
    music->SoundLoad(effect);

  CSVFileReader* tables = CSVFileReader::Instance();
  tables->LoadTable(CSVTable_Npc, "Npc.csv");
  tables->LoadTable(CSVTable_MapLevel, "MapLevel.csv");
  tables->LoadTable(CSVTable_NameXing, "NameXing.csv");
  tables->LoadTable(CSVTable_NameMing, "NameMing.csv");
  tables->LoadTable(CSVTable_Box, "Box.csv");
  tables->LoadTable(CSVTable_QianDao, "QianDao.csv");

  std::printf("%s \n", BaseUtil::getPath("Npc.csv").c_str());
  const char* sav = BaseUtil::getSavPath("xx.sav");
  // A null path is printed as empty text, because passing null to %s is undefined.
  std::printf("%s \n", sav ? sav : "");
}
