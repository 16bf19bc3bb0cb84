#include "Game/GameScene/HelpMenu.h"

#include "eng/platform/Application.h"
#include "eng/scene/Director.h"

namespace {
// On a host with a keyboard the picture makes room for the keys below it,
// and with a gamepad connected as the screen opens, for its buttons too.
const char* layoutFor(const eng::View* view) {
  if (!view) return "help_menu.csb";
  if (view->hasGamepad()) return "help_menu_pad.csb";
  return view->hasKeyboard() ? "help_menu_keys.csb" : "help_menu.csb";
}
}  // namespace

void HelpMenu::InitRes() {
  uiLoad(1, layoutFor(eng::Director::instance().getView()), {0, 0});
  UpdateUI();
}

// A tap anywhere closes the picture.
void HelpMenu::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  LogPoint("onTouchEnded", getTouch(touch, event));
  PlayTouchSound();
  if (ScreenOwner* owner = Owner()) owner->MenuRemove(kLayerHelp);
}
