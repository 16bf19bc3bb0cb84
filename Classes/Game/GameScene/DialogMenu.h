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
  // A choice list is up over the line (until the next line): the hint in
  // the corner says to choose, not to tap on.
  void SetChoosing(bool choosing);
  // The hint in the corner: what goes on, by touch or, with a keyboard, by key.
  std::string TapHint() const;
  const std::string& GetName() const { return m_Name; }
  const std::string& GetText() const { return m_Text; }
  const std::string& GetHead() const { return m_Head; }

 private:
  void Redraw();

  std::string m_Name, m_Text, m_Head;
  bool m_Choosing = false;
};
