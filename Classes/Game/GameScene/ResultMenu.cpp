#include "Game/GameScene/ResultMenu.h"

#include <cstdio>
#include <string>

#include "Game/GameScene/MsgMenu.h"
#include "Game/GameScene/SaveManager.h"
#include "eng/base/Ref.h"

namespace {
// Text beyond 127 bytes is cut off. A format with a single %d simply leaves b unused, which printf
// allows.
std::string format(const char* fmt, int a, int b = 0) {
  char text[128];
  std::snprintf(text, sizeof text, fmt, a, b);
  return text;
}
}  // namespace

void ResultMenu::InitRes() {
  uiLoad(1, "result_menu.csb", {0, 0});
  UpdateUI();
}

// What the player reached, what was asked, and what a retry costs.
void ResultMenu::Update(float) {
  if (!m_Refresh) return;
  m_Refresh = false;
  SaveManager* save = SaveManager::Instance();
  const int score = save->GetNumData(SavNum_Score);
  const int target = save->GetLevelTarget();
  uiText(uiGetChild(1, "txt_msg"), format("还差%d分就达到目标了", target - score));
  uiText(uiGetChild(1, "txt_score"), format("得分 %d / 目标 %d", score, target));
  uiText(uiGetChild(1, "txt_hint"),
         format("本关重来一次：%d颗钻石（现有%d颗）", kRetryDiamonds, save->GetNumData(SavNum_Diamond)));
  if (eng::Node* retry = Button_Get("btn_continue"))
    for (const char* cost : {"txt_cost", "txt_cost_edge"})
      uiText(retry->findDescendantByName(cost), std::to_string(kRetryDiamonds));
}

void ResultMenu::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  const std::string hit = ReleasedButton(getTouch(touch, event));
  if (hit == "btn_continue") {
    PlayTouchSound();
    Retry();
  } else if (hit == "btn_close") {
    PlayTouchSound();
    GoHome();
  }
}

// The close, asked first: a phone's back key is pressed without thinking,
// and the close ends the saved game. Cancel keeps this screen.
bool ResultMenu::OnBackKey() {
  if (MsgMenu* ask = MsgMenu::Open(kGiveUpQuestion)) {
    eng::WeakRef<ResultMenu> self(this);
    ask->SetQuestion([self] {
      if (ResultMenu* result = self.get(); result && !result->IsClosing()) result->GoHome();
    });
  }
  return true;
}

// Too few diamonds: the screen stays and a message says what is missing.
void ResultMenu::Retry() {
  SaveManager* save = SaveManager::Instance();
  if (save->GetNumData(SavNum_Diamond) < kRetryDiamonds) {
    MsgMenu::Open(MsgMenu::NotEnoughDiamonds("再试一次", kRetryDiamonds));
    return;
  }
  // One write: the retry paid and the level no longer ended.
  save->SetNumData(SavNum_EndedBelowTarget, 0);
  save->UseDiamond(kRetryDiamonds);
  ScreenOwner* owner = Owner();
  if (!owner) return;
  owner->Map_Restart();
  owner->MenuRemove(kLayerResult);
}

void ResultMenu::GoHome() {
  SaveManager* save = SaveManager::Instance();
  save->SetNumData(SavNum_Score, 0);
  save->SetNumData(SavNum_Level, 1);
  save->SetNumData(SavNum_EndedBelowTarget, 0);
  save->WriteData();
  ScreenOwner* owner = Owner();
  if (!owner) return;
  owner->MenuShow(kLayerMainMenu);
  owner->MenuRemove(kLayerResult);
}

// Without its buttons nothing can answer the result: the game is kept as it
// is, to be continued from the main menu.
void ResultMenu::LayoutMissing() {
  SaveManager* save = SaveManager::Instance();
  save->SetNumData(SavNum_EndedBelowTarget, 0);
  save->WriteData();
  if (ScreenOwner* owner = Owner()) owner->MenuShow(kLayerMainMenu);
}
