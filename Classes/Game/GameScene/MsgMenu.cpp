#include "Game/GameScene/MsgMenu.h"


void MsgMenu::InitRes() {
  uiLoad(1, "msg_menu.csb", {0, 0});
  UpdateUI();
}

void MsgMenu::SetMessage(const std::string& message) {
  m_Message = message;
  UpdateUI();
}

void MsgMenu::Update(float) {
  if (!m_Refresh) return;
  m_Refresh = false;
  uiText(uiGetChild(1, "txt_msg"), m_Message);
}

// A touch anywhere closes the box, silently.
void MsgMenu::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  LogPoint("onTouchEnded", getTouch(touch, event));
  if (ScreenHost* host = Host()) host->MenuRemove(kLayerMsg);
}
