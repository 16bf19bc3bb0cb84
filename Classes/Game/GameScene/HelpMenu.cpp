#include "Game/GameScene/HelpMenu.h"

#include "eng/platform/Application.h"
#include "eng/scene/Director.h"

// On a host with a keyboard the picture makes room for the keys below it.
void HelpMenu::InitRes() {
  const eng::View* view = eng::Director::instance().getView();
  uiLoad(1, view && view->hasKeyboard() ? "help_menu_keys.csb" : "help_menu.csb", {0, 0});
  UpdateUI();
}

// A tap anywhere closes the picture.
void HelpMenu::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  LogPoint("onTouchEnded", getTouch(touch, event));
  PlayTouchSound();
  if (ScreenOwner* owner = Owner()) owner->MenuRemove(kLayerHelp);
}
