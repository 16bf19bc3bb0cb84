#include "Game/GameScene/LevelFlow.h"

#include <cstdio>

#include "Base/BaseLayer.h"
#include "Base/BaseMusic.h"
#include "Base/BaseTiledMap.h"
#include "Base/BaseUtil.h"
#include "Game/GameScene/FrameEndRelease.h"
#include "Game/GameScene/GamePlayIds.h"
#include "Game/GameScene/LevelTable.h"
#include "Game/GameScene/MenuLayer.h"
#include "Game/GameScene/MsgMenu.h"
#include "Game/GameScene/PlayHud.h"
#include "Game/GameScene/PlayerRecords.h"
#include "Game/GameScene/SaveManager.h"
#include "eng/base/Log.h"
#include "eng/scene/Director.h"

namespace {
constexpr int kBoardClockTag = 30;  // above every layer id, so lookups never meet it
// A board has a candy per cell of its map. Past this many a side the game
// slows to a crawl (a damaged map may claim millions of cells): refused.
constexpr float kMostBoardSide = 64;

// The intro's steps: the level's number in, its target in, a pause, both out.
// (The board's own steps, BoardStepTag, come back here too.)
enum IntroStep {
  IntroStep_LevelIn = 15,
  IntroStep_TargetIn = 16,
  IntroStep_Paused = 17,
  IntroStep_Out = 18,
};

}  // namespace

LevelFlow::LevelFlow(BaseLayer& owner, PlayHud& hud, LevelEvents& events)
    : m_Owner(owner), m_Hud(hud), m_Events(events) {
  m_AsBoardLevel = NpcManager::Instance()->SetLevel(this);
}

// ---- the map --------------------------------------------------------------------------

void LevelFlow::LoadMap(const std::string& mapFile) {
  FreeMap();
  eng::RefPtr<BaseTiledMap> map = BaseTiledMap::create(mapFile);
  if (!map) {
    ENG_LOGE("GamePlay::Map_Init, the map %s could not be loaded; play goes on without a board", mapFile.c_str());
    return;
  }
  if (map->m_MapSize.width > kMostBoardSide || map->m_MapSize.height > kMostBoardSide) {
    ENG_LOGE("GamePlay::Map_Init, %s has %g x %g cells, more than a board of %g x %g; play goes on without a board",
             mapFile.c_str(), map->m_MapSize.width, map->m_MapSize.height, kMostBoardSide, kMostBoardSide);
    return;
  }
  eng::RefPtr<eng::ClippingNode> holder = eng::ClippingNode::create();
  holder->setAnchorPoint({0, 0});
  holder->setContentSize(
      {map->m_MapSize.width * map->m_TileSize.width + 2, map->m_MapSize.height * map->m_TileSize.height + 2});
  holder->addChild(map.get(), 2, 2);
  m_Owner.addChild(holder.get(), kLayerMap, kLayerMap);
  if (eng::Node* tagLayer = map->getLayer("map_tag")) tagLayer->setVisible(false);
  holder->setPosition(0, 150);
  m_Map = std::move(map);
  m_MapHolder = std::move(holder);
  m_Hud.AttachMap(m_Map.get());
  m_Events.OnNewBoard(*m_Map);
}

void LevelFlow::FreeMap() {
  // Candies are children of the map: the registry lets go of them first.
  NpcManager::Instance()->FreeAll();
  m_Owner.removeChildByTag(kLayerMap, true);
  m_Map.reset();
  m_MapHolder.reset();
  m_Hud.AttachMap(nullptr);
}

// ---- a level from its intro to its decision ----------------------------------------------

void LevelFlow::Begin() {
  m_BoardReady = false;
  m_Events.OnLevelBegins();
  m_Hud.BeginLevel();
  SaveManager* save = SaveManager::Instance();
  save->BeginLevelScore();
  const int level = save->GetNumData(SavNum_Level);
  const int target = LevelTable::Target(m_Hud.ShownScore(), level);
  save->SetLevelTarget(target);

  eng::Node* showLevel = m_Owner.uiGetChild(kLayerHud, "show_level");
  eng::Node* showTarget = m_Owner.uiGetChild(kLayerHud, "show_level_score");
  PlaceIntroOffScreen(showLevel, showTarget);
  if (showTarget) m_Owner.uiText(showTarget, BaseUtil::intToText("目标分数%d", target));
  if (showLevel) {
    m_Owner.uiText(showLevel, BaseUtil::intToText("关卡%d", level));
    m_Steps->actEaseIn(showLevel, 1.2f, {0, 50}, IntroStep_LevelIn, "show_level");
  } else {
    ENG_LOGW("GamePlay::PlayMenuInit, the HUD has no show_level: the board starts at once");
    DealBoard();
  }
}

void LevelFlow::PlaceIntroOffScreen(eng::Node* showLevel, eng::Node* showTarget) {
  if (showTarget) {
    showTarget->stopAllActions();
    showTarget->setPosition(1000, -50);
  }
  if (showLevel) {
    showLevel->stopAllActions();
    showLevel->setPosition(1000, 50);
  }
}

void LevelFlow::ShowEnded(int target) {
  m_BoardReady = false;
  m_Hud.BeginLevel();
  SaveManager::Instance()->SetLevelTarget(target);
  PlaceIntroOffScreen(m_Owner.uiGetChild(kLayerHud, "show_level"), m_Owner.uiGetChild(kLayerHud, "show_level_score"));
}

void LevelFlow::IntroStep(int tag) {
  eng::Node* showLevel = m_Owner.uiGetChild(kLayerHud, "show_level");
  eng::Node* showTarget = m_Owner.uiGetChild(kLayerHud, "show_level_score");
  switch (tag) {
    case IntroStep_LevelIn:
      if (showTarget) m_Steps->actEaseIn(showTarget, 1.0f, {0, -50}, IntroStep_TargetIn, "show_level_score");
      else IntroStep(IntroStep_TargetIn);
      break;
    case IntroStep_TargetIn:
      // The pause runs on the intro text, so a new intro (which reloads or
      // restarts it) drops a pause still pending from an old one.
      if (showTarget) m_Steps->actDelayTime(showTarget, 0.5f, IntroStep_Paused, "show_level_pause");
      else IntroStep(IntroStep_Paused);
      break;
    case IntroStep_Paused:
      if (showTarget) m_Steps->actEaseOut(showTarget, 0.5f, {-1000, -50}, PlayTag_None);
      if (showLevel) m_Steps->actEaseOut(showLevel, 0.5f, {-1000, 50}, IntroStep_Out, "show_level");
      else IntroStep(IntroStep_Out);
      break;
    case IntroStep_Out: DealBoard(); break;
    default: break;
  }
}

void LevelFlow::Restart() {
  BaseMusic::Instance()->MusicControl();
  NpcManager::Instance()->FreeAll();
  Begin();
}

void LevelFlow::DealBoard() {
  if (m_Map) m_Events.OnNewBoard(*m_Map);
  NpcManager::Instance()->FreeAll();
  ClipBoardBelowHud(true);
  NpcManager::Instance()->Npc_InitShow();
}

void LevelFlow::BoardReady() {
  ClipBoardBelowHud(false);
  m_BoardReady = true;
  m_Events.OnBoardReady();
  // A board dealt without a group ends at once, as after a clear.
  NpcManager::Instance()->Npc_DoFinshi();
}

void LevelFlow::Decide() {
  SaveManager* save = SaveManager::Instance();
  const int level = save->GetNumData(SavNum_Level);
  const int score = save->GetNumData(SavNum_Score);
  const int levels = LevelTable::Count();
  const bool passed = score >= save->GetLevelTarget();
  save->KeepLevelScore();
  PlayerRecords::Instance()->LevelEnded(passed, score, level);
  PlayerRecords::Instance()->WriteIfChanged();
  if (!passed) {
    // Remembered until the result screen is answered: a game closed on it
    // shows it again at the next start, so closing is no free retry.
    save->SetNumData(SavNum_EndedBelowTarget, save->GetLevelTarget());
    save->WriteData();
    if (ScreenOwner* screens = MenuLayer::Owner()) screens->MenuShow(kLayerResult);
    return;
  }
  // Compared before adding, so no level has a next one past the largest int.
  const bool wrapped = level >= levels;
  const int next = wrapped ? 1 : level + 1;
  save->SetNumData(SavNum_Level, next);
  save->WriteData();
  if (wrapped && levels > 0 && ShowAllLevelsDone(levels)) return;
  Restart();
}

bool LevelFlow::ShowAllLevelsDone(int levels) {
  char text[160];
  std::snprintf(text, sizeof text, "太棒了！全部%d关都通过了！\n接着从第1关再来，分数保留", levels);
  MsgMenu* msg = MsgMenu::Open(text);
  if (!msg) return false;
  msg->SetOnClose([] {
    if (ScreenOwner* screens = MenuLayer::Owner()) screens->Map_Restart();
  });
  return true;
}

// ---- the board's steps -------------------------------------------------------------------

void LevelFlow::BoardStep(float delay, BoardStepTag tag, const std::string& name) {
  if (!m_BoardClock) {
    m_BoardClock = eng::Node::create();
    m_Owner.addChild(m_BoardClock.get(), -1, kBoardClockTag);
  }
  m_Steps->actDelayTime(m_BoardClock.get(), delay, tag, name);
}

void LevelFlow::OnBoardFreed() {
  ClipBoardBelowHud(false);
  // The board may be freed from one of the clock's own steps (a level
  // decision restarts the board): the clock goes at the frame's end.
  if (eng::RefPtr<eng::Node> clock = std::move(m_BoardClock)) {
    clock->removeFromParentAndCleanup(true);
    ReleaseAtFrameEnd(std::move(clock));
  }
  m_Hud.DropFlyingLabels();
}

void LevelFlow::OnStep(eng::Node*, int tag) {
  ENG_LOGD("LevelFlow::OnStep, tag = %d", tag);
  switch (tag) {
    case BoardTag_DropSound: BaseMusic::Instance()->SoundControl("sound_drop_down.mp3"); break;
    case BoardTag_Firework: NpcManager::Instance()->Npc_ShowYanHua(0, false); break;
    case BoardTag_Ready: BoardReady(); break;
    case BoardTag_CheckEnd: NpcManager::Instance()->Npc_DoFinshi(); break;
    case BoardTag_LevelEnd: Decide(); break;
    default: IntroStep(tag); break;
  }
}

// ---- the board under the HUD ---------------------------------------------------------------

float LevelFlow::HudEdgeAboveBoard() {
  const float screenTop = eng::Director::instance().getWinSize().height;
  if (!m_MapHolder) return screenTop;
  const float boardTop = m_MapHolder->convertToWorldSpace({0, m_MapHolder->getContentSize().height}).y;
  return m_Hud.LowestEdgeAbove(boardTop, screenTop);
}

void LevelFlow::ClipBoardBelowHud(bool on) {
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
