// What the game opens by itself: a result left unanswered by the last run,
// the sign-in calendar on the first start of a day with a claim due, the
// tutorial on a player's first board, and the pause menu when the game comes
// back from the background during play (the desktop's pause key and the
// HUD's pause button open it too).
#include "Base/BaseUtil.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"

void GamePlay::OnBoardReady() {
  DoTeach();  // starts only for a save that has not seen it
}

void GamePlay::OpenSignInIfDue() {
  SaveManager* save = SaveManager::Instance();
  const int today = static_cast<int>(BaseUtil::TimeToDay(BaseUtil::Time()));
  const bool claimDue = save->GetNumData(SavNum_SignInDay) < today;
  if (!claimDue || save->GetNumData(SavNum_SignInShownDay) == today) return;
  save->SetNumData(SavNum_SignInShownDay, today);
  save->WriteData();
  MenuShow(kLayerSignIn);
}

bool GamePlay::ReopenEndedLevel() {
  const int target = SaveManager::Instance()->GetNumData(SavNum_EndedBelowTarget);
  if (target <= 0) return false;
  removeChildByTag(kLayerMainMenu, true);
  LoadPlayScreen();
  m_Level.ShowEnded(target);
  MenuShow(kLayerResult);
  return true;
}

bool GamePlay::IsInPlay() { return uiGet(kLayerHud) && !MenuIsShow(kLayerMainMenu); }

// A screen over play (the result, a message) stays as it is; the colour
// choice and the script overlays wait under the pause menu.
void GamePlay::OnEnterForeground() {
  if (!IsInPlay()) return;
  BaseLayer* top = TopScreen();
  if (top && top->getTag() != kLayerPaint) return;
  MenuShow(kLayerPause);
}

void GamePlay::TogglePause() {
  if (auto* pause = dynamic_cast<MenuLayer*>(ScreenLayerAt(kLayerPause)); pause && TopScreen() == pause) {
    if (MenuLayer::TakesPresses(pause)) MenuRemove(kLayerPause);
    return;
  }
  OnEnterForeground();
}
