#pragma once
// The pattern every screen layer follows: it builds itself when it enters the
// stage (InitRes) and releases what it made when it leaves (FreeRes); code
// that changes what it shows calls UpdateUI, and the next Update redraws; a
// button fires only when a touch begins and ends on it (same visible button).
#include <initializer_list>
#include <string>

#include "Base/BaseLayer.h"

class MenuLayer : public BaseLayer {
 public:
  explicit MenuLayer(const char* className);

  void onEnter() override;
  void onExit() override;
  virtual void InitRes() = 0;
  virtual void FreeRes() {}
  void UpdateUI() { m_Refresh = true; }
  bool IsRefreshRequested() const { return m_Refresh; }

  // Screens take no key events; the play layer handles the back key.
  void onKeyPressed(eng::KeyCode, eng::Event*) override {}
  void onKeyReleased(eng::KeyCode, eng::Event*) override {}
  void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
  void Update(float dt) override;

  void uiLastFrameCallFun(const std::string& name) override;
  void uiFrameEventCallFun(const UiFrameEvent* frame, const std::string& name) override;
  void arMovementEventCallFun(eng::Armature* armature, eng::MovementEventType type,
                              const std::string& movementId, const std::string& name) override;
  void arFrameEventCallFun(eng::Bone* bone, const std::string& eventName, int originFrame,
                           int currentFrame, const std::string& name) override;
  void actCallFun(eng::Node* node, int tag, const std::string& name) override;

 protected:
  using ButtonList = std::initializer_list<const char*>;
  // Touch began: remembers the point, clears the pressed tag, and presses the
  // first of `buttons` (layout 1) under the point: its tag is kept and its
  // "an1" plays. Returns that button's name, or null.
  const char* PressFirstButton(eng::Vec2 point, ButtonList buttons);
  // Touch ended: "an0" on every button, then the first button that the point
  // is on, that is visible and whose tag is the pressed one; null for none.
  const char* ReleasedButton(eng::Vec2 point, ButtonList buttons);
  // Logs "<Class>::<what> (x,y)".
  void LogPoint(const char* what, eng::Vec2 point);
  void PlayTouchSound();

  int m_PressedTag = 0;
  eng::Vec2 m_TouchStart;
  bool m_Refresh = false;
  std::string m_ClassName;
};
