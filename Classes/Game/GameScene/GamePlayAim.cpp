// What the play layer shows of a player's aim: the pointer over the board
// (the board's preview of a touch there), the candy a touch holds down, the
// keyboard's cursor and focus ring, and the window's title. None of it
// changes what a touch does.
#include <cstdio>

#include "Base/BaseTiledMap.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "eng/platform/Application.h"
#include "eng/scene/Director.h"

// Input events show their effect at once, not with the next scheduled
// update: a host that sleeps until a frame is due draws it as it wakes.
void GamePlay::OnMouseMoved(eng::Vec2 point) {
  m_Aim.PointerMoved(point);
  UpdateAim();
}

void GamePlay::OnMouseLeft() {
  m_Aim.PointerLeft();
  UpdateAim();
}

void GamePlay::PressCandyAt(eng::Vec2 point) {
  Npc* npc = nullptr;
  BaseTiledMap* map = GetMap();
  if (IsGameInitSucc() && map && !TouchTarget())
    npc = NpcManager::Instance()->Npc_TouchableAt(map->PointSwitch_Screen2MapGrid(point));
  Npc* before = m_PressedCandy.get();
  if (npc == before) return;
  if (before) before->SetPressed(false);
  if (npc) npc->SetPressed(true);
  m_PressedCandy.reset(npc);
}

void GamePlay::ReleasePressedCandy() {
  if (Npc* npc = m_PressedCandy.get()) npc->SetPressed(false);
  m_PressedCandy.reset();
}

// A touch that began on a HUD button keeps to the button.
void GamePlay::PlayTouchMoved(eng::Vec2 point) {
  if (m_PressedTag == 0) PressCandyAt(point);
}

void GamePlay::UpdateAim() {
  BaseLayer* target = TouchTarget();
  const bool boardInView = GetMap() && !target && IsInPlay();
  BoardAim::Frame frame;
  frame.map = GetMap();
  frame.boardInView = boardInView;
  frame.boardTakesInput = boardInView && IsGameInitSucc() && !NpcManager::Instance()->IsFinished();
  frame.tool = IsBombMode() ? BoardAim::Tool::Bomb : IsPaintMode() ? BoardAim::Tool::Paint : BoardAim::Tool::None;
  m_Aim.Refresh(frame);

  // The ring shows on the screen that takes the keys, once keys are used.
  auto* screen = dynamic_cast<MenuLayer*>(target);
  MenuLayer* before = m_FocusShownOn.get();
  if (before && before != screen) before->ShowFocus(false);
  m_FocusShownOn.reset(screen);
  if (screen) screen->ShowFocus(m_Aim.KeysMode() && MenuLayer::TakesPresses(screen));
}

// "Plindor — 第3关 — 1250" in play, "Plindor" elsewhere; set only on a change.
void GamePlay::UpdateWindowTitle() {
  eng::View* view = eng::Director::instance().getView();
  if (!view) return;
  std::optional<std::pair<int, int>> shows;
  if (IsInPlay()) {
    SaveManager* save = SaveManager::Instance();
    shows.emplace(save->GetNumData(SavNum_Level), save->GetNumData(SavNum_Score));
  }
  if (m_TitleSet && shows == m_TitleShows) return;
  m_TitleSet = true;
  m_TitleShows = shows;
  if (!shows) {
    view->setTitle("Plindor");
    return;
  }
  char title[96];
  std::snprintf(title, sizeof title, "Plindor — 第%d关 — %d", shows->first, shows->second);
  view->setTitle(title);
}
