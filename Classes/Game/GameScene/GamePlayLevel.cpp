// Level flow of the play layer: the map, starting and freeing the board, the
// level decision, and the dispatch of the play layer's action tags.
#include <algorithm>
#include <cstdio>

#include "Base/BaseMusic.h"
#include "Base/BaseTiledMap.h"
#include "Game/GameScene/FrameEndRelease.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/LevelTable.h"
#include "Game/GameScene/MsgMenu.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "eng/base/Log.h"
#include "eng/scene/Director.h"

namespace {
constexpr int kBoardClockTag = 30;  // above every layer id, so lookups never meet it
// A board has a candy per cell of its map. Past this many a side the game
// slows to a crawl (a damaged map may claim millions of cells): refused.
constexpr float kMostBoardSide = 64;
}  // namespace

void GamePlay::Map_Init(const std::string& mapFile, const std::string&) {
  Map_Free();
  eng::RefPtr<BaseTiledMap> map = BaseTiledMap::create(mapFile);
  if (!map) {
    ENG_LOGE("GamePlay::Map_Init, the map %s could not be loaded; play goes on without a board",
             mapFile.c_str());
    return;
  }
  if (map->m_MapSize.width > kMostBoardSide || map->m_MapSize.height > kMostBoardSide) {
    ENG_LOGE("GamePlay::Map_Init, %s has %g x %g cells, more than a board of %g x %g; play goes on without a board",
             mapFile.c_str(), map->m_MapSize.width, map->m_MapSize.height, kMostBoardSide, kMostBoardSide);
    return;
  }
  eng::RefPtr<eng::ClippingNode> holder = eng::ClippingNode::create();
  holder->setAnchorPoint({0, 0});
  holder->setContentSize({map->m_MapSize.width * map->m_TileSize.width + 2,
                          map->m_MapSize.height * map->m_TileSize.height + 2});
  holder->addChild(map.get(), 2, 2);
  addChild(holder.get(), kLayerMap, kLayerMap);
  if (eng::Node* tagLayer = map->getLayer("map_tag")) tagLayer->setVisible(false);
  holder->setPosition(0, 150);
  m_Map = std::move(map);
  m_MapHolder = std::move(holder);
  m_Aim.ResetCursor(*m_Map);
  Map_InitNpc();
}

void GamePlay::Map_Free() {
  // Candies are children of the map: the registry lets go of them first.
  NpcManager::Instance()->FreeAll();
  removeChildByTag(kLayerMap, true);
  m_Map.reset();
  m_MapHolder.reset();
}

void GamePlay::Map_Update(float) {}
void GamePlay::Map_InitNpc() {}

void GamePlay::Map_Restart() {
  BaseMusic::Instance()->MusicControl();
  NpcManager::Instance()->FreeAll();
  PlayMenuInit();
}

void GamePlay::Npc_Init() {
  if (m_Map) m_Aim.ResetCursor(*m_Map);  // each board starts with the cursor in its middle
  NpcManager::Instance()->FreeAll();
  ClipBoardBelowHud(true);
  NpcManager::Instance()->Npc_InitShow();
}

float GamePlay::HudEdgeAboveBoard() {
  const float screenTop = eng::Director::instance().getWinSize().height;
  eng::Node* hud = uiGet(kLayerHud);
  if (!hud || !m_MapHolder) return screenTop;
  const float boardTop = m_MapHolder->convertToWorldSpace({0, m_MapHolder->getContentSize().height}).y;
  float edge = screenTop;
  for (eng::Node* child : hud->getChildren()) {
    if (!child->isVisible()) continue;
    const eng::Rect box = child->getBoundingBox();
    const float bottom = hud->convertToWorldSpace(box.origin).y;
    if (bottom >= boardTop) edge = std::min(edge, bottom);
  }
  return edge;
}

void GamePlay::ClipBoardBelowHud(bool on) {
  if (!m_MapHolder) return;
  if (!on) {
    m_MapHolder->clearClip();
    return;
  }
  const eng::Size win = eng::Director::instance().getWinSize();
  const eng::Vec2 low = m_MapHolder->convertToNodeSpace({0, 0});
  const eng::Vec2 high = m_MapHolder->convertToNodeSpace({win.width, HudEdgeAboveBoard()});
  m_MapHolder->setClipRect(eng::Rect(low, eng::Size(high.x - low.x, high.y - low.y)));
}

void GamePlay::Npc_Update(float dt) { NpcManager::Instance()->Update(dt); }
void GamePlay::Npc_Free() { NpcManager::Instance()->FreeAll(); }

void GamePlay::PlayMenu_GameFinish() {
  SaveManager* save = SaveManager::Instance();
  const int level = save->GetNumData(SavNum_Level);
  const int score = save->GetNumData(SavNum_Score);
  const int levels = LevelTable::Count();
  if (score < save->GetLevelTarget()) {
    MenuShow(kLayerResult);
    return;
  }
  int next = level + 1;
  const bool wrapped = next > levels;
  if (wrapped) next = 1;
  save->SetNumData(SavNum_Level, next);
  save->WriteData();
  if (wrapped && levels > 0 && ShowAllLevelsDone(levels)) return;
  Map_Restart();
}

bool GamePlay::ShowAllLevelsDone(int levels) {
  char text[160];
  std::snprintf(text, sizeof text, "太棒了！全部%d关都通过了！\n接着从第1关再来，分数保留", levels);
  MsgMenu* msg = MsgMenu::Open(text);
  if (!msg) return false;
  msg->SetOnClose([] {
    if (ScreenHost* host = MenuLayer::Host()) host->Map_Restart();
  });
  return true;
}

void GamePlay::BoardStep(float delay, PlayActionTag tag, const std::string& name) {
  if (!m_BoardClock) {
    m_BoardClock = eng::Node::create();
    addChild(m_BoardClock.get(), -1, kBoardClockTag);
  }
  actDelayTime(m_BoardClock.get(), delay, tag, name);
}

void GamePlay::OnBoardFreed() {
  ClipBoardBelowHud(false);
  // The board may be freed from one of the clock's own steps (a level
  // decision restarts the board): the clock goes at the frame's end.
  if (eng::RefPtr<eng::Node> clock = std::move(m_BoardClock)) {
    clock->removeFromParentAndCleanup(true);
    ReleaseAtFrameEnd(std::move(clock));
  }
  std::vector<eng::WeakRef<eng::Node>> labels;
  labels.swap(m_FlyingLabels);
  for (auto& label : labels)
    if (eng::Node* n = label.get()) n->removeFromParentAndCleanup(true);
}

void GamePlay::actCallFun(eng::Node* node, int tag, const std::string& name) {
  ENG_LOGD("GamePlay::actCallFun, actTag = %d, %s ", tag, name.c_str());
  // A node that is done goes at the frame's end: its own action is running.
  switch (tag) {
    case PlayTag_MenuIn: break;
    case PlayTag_MenuOut: RemoveAtFrameEnd(node); break;
    case PlayTag_DropSound: BaseMusic::Instance()->SoundControl("sound_drop_down.mp3"); break;
    case PlayTag_Firework: NpcManager::Instance()->Npc_ShowYanHua(0, false); break;
    case PlayTag_BoardReady:
      ClipBoardBelowHud(false);
      OnBoardReady();
      break;
    case PlayTag_CheckEnd: NpcManager::Instance()->Npc_DoFinshi(); break;
    case PlayTag_LevelEnd: PlayMenu_GameFinish(); break;
    case PlayTag_LabelScaledIn:
    case PlayTag_LabelWaited:
    case PlayTag_LabelArrived:
    case PlayTag_LabelShrunk: ScoreLabelStep(node, static_cast<PlayActionTag>(tag)); break;
    case PlayTag_SumDone:
      node->stopAllActions();
      RemoveAtFrameEnd(node);
      break;
    case PlayTag_IntroLevelIn:
    case PlayTag_IntroTargetIn:
    case PlayTag_IntroPaused:
    case PlayTag_IntroOut: LevelIntroStep(static_cast<PlayActionTag>(tag)); break;
    default: break;
  }
}
