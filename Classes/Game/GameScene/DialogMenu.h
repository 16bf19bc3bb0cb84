#pragma once
// DialogMenu: the scripts' dialogue box (name plate, head picture, text). A
// touch anywhere hides it and runs the current script on.
#include <string>

#include "Game/GameScene/MenuLayer.h"

class DialogMenu : public MenuLayer {
 public:
  DialogMenu() : MenuLayer("DialogMenu") {}
  static DialogMenu* create();
  static eng::Scene* createScene();
  void InitRes() override;
  void Update(float dt) override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  void ShowDialog(const std::string& name, const std::string& text, const std::string& head);
  const std::string& GetName() const { return m_Name; }
  const std::string& GetText() const { return m_Text; }
  const std::string& GetHead() const { return m_Head; }

 private:
  std::string m_Name, m_Text, m_Head;
};
