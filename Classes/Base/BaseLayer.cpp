#include "Base/BaseLayer.h"

#include "eng/scene/Director.h"

BaseLayer::BaseLayer() = default;

BaseLayer::~BaseLayer() {
  auto& d = eng::Director::instance().getEventDispatcher();
  if (m_touchListener) {
    d.removeEventListener(m_touchListener);
    m_touchListener->release();
  }
  if (m_touchAllListener) {
    d.removeEventListener(m_touchAllListener);
    m_touchAllListener->release();
  }
  if (m_keyboardListener) {
    d.removeEventListener(m_keyboardListener);
    m_keyboardListener->release();
  }
}

bool BaseLayer::onTouchBegan(eng::Touch*, eng::Event*) { return true; }
void BaseLayer::onTouchMoved(eng::Touch*, eng::Event*) {}
void BaseLayer::onTouchEnded(eng::Touch*, eng::Event*) {}
void BaseLayer::onTouchCancelled(eng::Touch*, eng::Event*) {}
void BaseLayer::onKeyPressed(eng::KeyCode, eng::Event*) {}
void BaseLayer::onKeyReleased(eng::KeyCode, eng::Event*) {}

void BaseLayer::Update(float) {}
void BaseLayer::TouchAllBegan(const std::vector<eng::Touch*>&, eng::Event*) {}
void BaseLayer::TouchAllEnded(const std::vector<eng::Touch*>&, eng::Event*) {}
void BaseLayer::TouchAllCancelled(const std::vector<eng::Touch*>&, eng::Event*) {}
void BaseLayer::TouchAllMoved(const std::vector<eng::Touch*>&, eng::Event*) {}
void BaseLayer::uiLastFrameCallFun(const std::string&) {}
void BaseLayer::uiFrameEventCallFun(const UiFrameEvent*, const std::string&) {}
void BaseLayer::arMovementEventCallFun(eng::Armature*, eng::MovementEventType, const std::string&,
                                       const std::string&) {}
void BaseLayer::arFrameEventCallFun(eng::Bone*, const std::string&, int, int, const std::string&) {}
void BaseLayer::actCallFun(eng::Node*, int, const std::string&) {}
