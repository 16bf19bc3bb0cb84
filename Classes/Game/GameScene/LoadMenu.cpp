#include "Game/GameScene/LoadMenu.h"

void LoadMenu::InitRes() {
  if (eng::Node* layout = uiLoad(1, "load_menu.csb", {0, 0})) uiPlay(layout, "an0", true);
  UpdateUI();
}

bool LoadMenu::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  m_TouchStart = getTouch(touch, event);
  m_PressedTag = 0;
  return true;
}
