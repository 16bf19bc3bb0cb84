#include "Game/GameScene/MenuLayer.h"

#include "Base/BaseMusic.h"
#include "Base/BaseUtil.h"
#include "eng/base/Log.h"
#include "eng/scene/Director.h"

MenuLayer::MenuLayer(const char* className) : m_ClassName(className) {}

void MenuLayer::onEnter() {
  BaseLayer::onEnter();
  const eng::Size s = eng::Director::instance().getWinSize();
  ENG_LOGD("%s::InitRes, Screen Size=(%f,%f).....", m_ClassName.c_str(), s.width, s.height);
  InitRes();
}

void MenuLayer::onExit() {
  FreeRes();
  BaseLayer::onExit();
}

void MenuLayer::Update(float) {
  if (m_Refresh) m_Refresh = false;
}

void MenuLayer::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
  LogPoint("onTouchCancelled", getTouch(touch, event));
}

void MenuLayer::LogPoint(const char* what, eng::Vec2 p) {
  ENG_LOGD("%s::%s (%f,%f)", m_ClassName.c_str(), what, p.x, p.y);
}

void MenuLayer::PlayTouchSound() { BaseMusic::Instance()->SoundControl("sound_touch.mp3"); }

const char* MenuLayer::PressFirstButton(eng::Vec2 point, ButtonList buttons) {
  m_TouchStart = point;
  m_PressedTag = 0;
  for (const char* name : buttons) {
    eng::Node* button = uiGetChild(1, name);
    if (!button || !isTouchOnNode(button, point, true)) continue;
    ENG_LOGD("%s::onTouchBegan Touch %s.......", m_ClassName.c_str(), name);
    m_PressedTag = button->getTag();
    uiPlay(button, "an1");
    return name;
  }
  return nullptr;
}

const char* MenuLayer::ReleasedButton(eng::Vec2 point, ButtonList buttons) {
  for (const char* name : buttons)
    if (eng::Node* button = uiGetChild(1, name)) uiPlay(button, "an0");
  for (const char* name : buttons) {
    eng::Node* button = uiGetChild(1, name);
    if (!button || !isTouchOnNode(button, point, true) || !button->isVisible() ||
        button->getTag() != m_PressedTag)
      continue;
    ENG_LOGD("%s::onTouchEnded Touch %s.......", m_ClassName.c_str(), name);
    return name;
  }
  return nullptr;
}

void MenuLayer::uiLastFrameCallFun(const std::string& name) {
  ENG_LOGD("%s::uiLastFrameCallFun, %s ", m_ClassName.c_str(), name.c_str());
}

void MenuLayer::uiFrameEventCallFun(const UiFrameEvent* frame, const std::string& name) {
  ENG_LOGD("%s::uiFrameEventCallFun, event_name = %s,  varstr=%s ", m_ClassName.c_str(),
           frame ? frame->event.c_str() : "", name.c_str());
}

void MenuLayer::arMovementEventCallFun(eng::Armature*, eng::MovementEventType, const std::string&,
                                       const std::string& name) {
  ENG_LOGD("%s::arMovementEventCallFun, %s ", m_ClassName.c_str(), name.c_str());
}

void MenuLayer::arFrameEventCallFun(eng::Bone*, const std::string&, int, int, const std::string& name) {
  ENG_LOGD("%s::arFrameEventCallFun, %s ", m_ClassName.c_str(), name.c_str());
}

void MenuLayer::actCallFun(eng::Node*, int tag, const std::string& name) {
  ENG_LOGD("%s::actCallFun, actTag = %d, %s ", m_ClassName.c_str(), tag, name.c_str());
}
