/*
 * Loads the layout and, if that worked, starts its animation.
 */
#include "Game/GameScene/LoadMenu.h"

void LoadMenu::InitRes() {
  if (eng::Node* layout = uiLoad(1, "load_menu.csb", {0, 0})) uiPlay(layout, "an0", true);
  UpdateUI();
}
