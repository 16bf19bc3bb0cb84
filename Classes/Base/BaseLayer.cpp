/*
 * Supplies the do-nothing defaults for the hooks of a layer, so a derived layer overrides just
 * those it needs. The listeners feed the touch and key handlers, timelines reach the two ui
 * call-backs, and tagged actions end in actCallFun.
 */
#include "Base/BaseLayer.h"

BaseLayer::BaseLayer() = default;

// The one-by-one touch listener hands this answer straight back to the dispatcher, so a layer that
// does not override it accepts the touch.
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
void BaseLayer::arMovementEventCallFun(eng::Armature*, eng::MovementEventType, const std::string&, const std::string&) {
}
void BaseLayer::arFrameEventCallFun(eng::Bone*, const std::string&, int, int, const std::string&) {}
void BaseLayer::actCallFun(eng::Node*, int, const std::string&) {}
