// Level flow of the play layer: the map, starting and freeing the board, the
// level decision, and the dispatch of the play layer's action tags.
#include "Base/BaseMusic.h"
#include "Base/BaseTiledMap.h"
#include "Base/CSVFileReader.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "eng/base/Log.h"

namespace {
constexpr int kBoardClockTag = 30;  // above every layer id, so lookups never meet it

enum PlayTag {
  kTagMenuIn = 1,
  kTagMenuOut = 2,
  kTagDropSound = 3,
  kTagFirework = 4,
  kTagBoardReady = 7,
  kTagCheckEnd = 8,
  kTagLevelEnd = 9,
  kTagLabelScaledIn = 10,
  kTagLabelWaited = 11,
  kTagLabelArrived = 12,
  kTagLabelShrunk = 13,
  kTagSumDone = 14,
  kTagIntroLevelIn = 15,
  kTagIntroTargetIn = 16,
  kTagIntroPaused = 17,
  kTagIntroOut = 18,
};
}  // namespace

void GamePlay::Map_Init(const std::string& mapFile, const std::string&) {
  Map_Free();
  BaseTiledMap* map = BaseTiledMap::create(mapFile);
  if (!map) {
    ENG_LOGE("GamePlay::Map_Init, the map %s could not be loaded; play goes on without a board",
             mapFile.c_str());
    return;
  }
  auto* holder = eng::Node::create();
  holder->setAnchorPoint({0, 0});
  holder->setContentSize({map->m_MapSize.width * map->m_TileSize.width + 2,
                          map->m_MapSize.height * map->m_TileSize.height + 2});
  holder->addChild(map, 2, 2);
  addChild(holder, kLayerMap, kLayerMap);
  if (eng::Node* tagLayer = map->getLayer("map_tag")) tagLayer->setVisible(false);
  holder->setPosition(0, 150);
  m_Map = map;
  m_MapHolder = holder;
  Map_InitNpc();
}

void GamePlay::Map_Free() {
  // Candies are children of the map: the registry lets go of them first.
  NpcManager::Instance()->FreeAll();
  removeChildByTag(kLayerMap, true);
  m_Map = nullptr;
  m_MapHolder = nullptr;
}

void GamePlay::Map_Update(float) {}
void GamePlay::Map_InitNpc() {}

void GamePlay::Map_Restart() {
  BaseMusic::Instance()->MusicControl();
  NpcManager::Instance()->FreeAll();
  PlayMenuInit();
}

void GamePlay::Npc_Init() {
  NpcManager::Instance()->FreeAll();
  NpcManager::Instance()->Npc_InitShow();
}

void GamePlay::Npc_Update(float dt) { NpcManager::Instance()->Update(dt); }
void GamePlay::Npc_Free() { NpcManager::Instance()->FreeAll(); }

void GamePlay::PlayMenu_GameFinish() {
  SaveManager* save = SaveManager::Instance();
  const int level = save->GetNumData(SavNum_Level);
  const int score = save->GetNumData(SavNum_Score);
  const int levels = CSVFileReader::Instance()->GetTableRowCount(CSVTable_MapLevel);
  if (score < save->GetLevelTarget()) {
    MenuShow(kLayerResult);
    return;
  }
  int next = level + 1;
  if (next > levels) next = 1;
  save->SetNumData(SavNum_Level, next);
  save->WriteData();
  Map_Restart();
}

eng::Node* GamePlay::BoardClock() {
  if (!m_BoardClock) {
    m_BoardClock = eng::Node::create();
    addChild(m_BoardClock, -1, kBoardClockTag);
  }
  return m_BoardClock;
}

void GamePlay::OnBoardFreed() {
  if (m_BoardClock) {
    eng::Node* clock = m_BoardClock;
    m_BoardClock = nullptr;
    clock->removeFromParentAndCleanup(true);
  }
  std::vector<eng::WeakRef<eng::Node>> labels;
  labels.swap(m_FlyingLabels);
  for (auto& label : labels)
    if (eng::Node* n = label.get()) n->removeFromParentAndCleanup(true);
}

void GamePlay::actCallFun(eng::Node* node, int tag, const std::string& name) {
  ENG_LOGD("GamePlay::actCallFun, actTag = %d, %s ", tag, name.c_str());
  switch (tag) {
    case kTagMenuIn: break;
    case kTagMenuOut: node->removeFromParentAndCleanup(true); break;
    case kTagDropSound: BaseMusic::Instance()->SoundControl("sound_drop_down.mp3"); break;
    case kTagFirework: NpcManager::Instance()->Npc_ShowYanHua(0, false); break;
    case kTagBoardReady: m_GameInitSucc = true; break;
    case kTagCheckEnd: NpcManager::Instance()->Npc_DoFinshi(); break;
    case kTagLevelEnd: PlayMenu_GameFinish(); break;
    case kTagLabelScaledIn:
    case kTagLabelWaited:
    case kTagLabelArrived:
    case kTagLabelShrunk: ScoreLabelStep(node, tag); break;
    case kTagSumDone:
      node->stopAllActions();
      node->removeFromParentAndCleanup(true);
      break;
    case kTagIntroLevelIn:
    case kTagIntroTargetIn:
    case kTagIntroPaused:
    case kTagIntroOut: LevelIntroStep(tag); break;
    default: break;
  }
}
