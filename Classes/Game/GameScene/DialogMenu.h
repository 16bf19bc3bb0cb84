#pragma once
// DialogMenu: the scripts' dialogue box (name plate, head picture, text). A
// touch anywhere hides it and runs the current script on.
#include <string>

#include "Game/GameScene/MenuLayer.h"

class DialogMenu : public MenuScreen<DialogMenu> {
 public:
  DialogMenu() : MenuScreen("DialogMenu") {}
  void InitRes() override;
  void Update(float dt) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  // "null" texts show nothing: no name plate, no head picture, no text.
  void ShowDialog(const std::string& name, const std::string& text, const std::string& head);
  const std::string& GetName() const { return m_Name; }
  const std::string& GetText() const { return m_Text; }
  const std::string& GetHead() const { return m_Head; }

 private:
  void Redraw();

  std::string m_Name, m_Text, m_Head;
};
