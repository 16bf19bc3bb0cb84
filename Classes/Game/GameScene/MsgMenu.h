#pragma once
// MsgMenu: a message box with one text; any touch closes it.
#include <string>

#include "Game/GameScene/MenuLayer.h"

class MsgMenu : public MenuScreen<MsgMenu> {
 public:
  MsgMenu() : MenuScreen("MsgMenu") {}
  void InitRes() override;
  void Update(float dt) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  void SetMessage(const std::string& message);
  const std::string& GetMessage() const { return m_Message; }

 private:
  std::string m_Message;
};
