#include "Game/GameScene/HelpMenu.h"


void HelpMenu::InitRes() {
  uiLoad(1, "help_menu.csb", {0, 0});
  UpdateUI();
}

// A tap anywhere closes the picture.
void HelpMenu::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  LogPoint("onTouchEnded", getTouch(touch, event));
  PlayTouchSound();
  if (ScreenHost* host = Host()) host->MenuRemove(kLayerHelp);
}
