#include "Game/GameScene/ResultMenu.h"

#include "Game/GameScene/SaveManager.h"

void ResultMenu::InitRes() {
  uiLoad(1, "result_menu.csb", {0, 0});
  UpdateUI();
}

void ResultMenu::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  const std::string hit = ReleasedButton(getTouch(touch, event));
  SaveManager* save = SaveManager::Instance();
  ScreenHost* host = Host();
  if (hit == "btn_continue") {
    // Too few diamonds: nothing happens and the screen stays.
    if (!save->UseDiamond(kRetryDiamonds)) return;
    PlayTouchSound();
    if (!host) return;
    host->Map_Restart();
    host->MenuRemove(kLayerResult);
  } else if (hit == "btn_close") {
    PlayTouchSound();
    save->SetNumData(SavNum_Score, 0);
    save->SetNumData(SavNum_Level, 1);
    save->WriteData();
    if (!host) return;
    host->MenuShow(kLayerMainMenu);
    host->MenuRemove(kLayerResult);
  }
}
