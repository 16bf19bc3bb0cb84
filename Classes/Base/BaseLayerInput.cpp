// Input listeners, touch reading and the hit test of BaseLayer.
#include "Base/BaseLayer.h"

#include "eng/base/Ref.h"
#include "eng/scene/Director.h"

namespace {
eng::EventDispatcher& dispatcher() { return eng::Director::instance().getEventDispatcher(); }

// The node's rectangle in its parent's space against a scene point.
bool pointInNodeRect(eng::Node* n, eng::Vec2 scenePoint) {
  // The rectangle is expressed in the parent's space, so the point has to be brought there first.
  // A node without a parent is compared with the scene point as it stands.
  eng::Vec2 p = n->getParent() ? n->getParent()->convertToNodeSpace(scenePoint) : scenePoint;
  return eng::unrotatedBoxInParent(*n).containsPoint(p);
}
}  // namespace

void BaseLayer::setTouchListener(bool swallow, int priority) {
  // The first call wins: while the handle is held, a further call returns early and its swallow
  // flag and priority have no effect. The other two setters keep the same rule with their own
  // handles, so one layer can have all three listeners at once.
  if (m_touchListener) return;
  auto* l = eng::EventListenerTouchOneByOne::create();
  l->setSwallowTouches(swallow);
  eng::WeakRef<BaseLayer> self(this);
  // A touch that arrives after the layer is gone is answered with false, so it is not claimed.
  // Otherwise the call is virtual and reaches the derived layer's handler.
  l->onTouchBegan = [self](eng::Touch* t, eng::Event* e) { return self ? self.get()->onTouchBegan(t, e) : false; };
  l->onTouchMoved = [self](eng::Touch* t, eng::Event* e) {
    if (self) self.get()->onTouchMoved(t, e);
  };
  l->onTouchEnded = [self](eng::Touch* t, eng::Event* e) {
    if (self) self.get()->onTouchEnded(t, e);
  };
  l->onTouchCancelled = [self](eng::Touch* t, eng::Event* e) {
    if (self) self.get()->onTouchCancelled(t, e);
  };
  m_touchListener = dispatcher().addEventListenerWithFixedPriority(l, priority);
}

void BaseLayer::setTouchAllListener(bool, int priority) {
  if (m_touchAllListener) return;
  auto* l = eng::EventListenerTouchAllAtOnce::create();
  eng::WeakRef<BaseLayer> self(this);
  l->onTouchesBegan = [self](const std::vector<eng::Touch*>& t, eng::Event* e) {
    if (self) self.get()->TouchAllBegan(t, e);
  };
  l->onTouchesMoved = [self](const std::vector<eng::Touch*>& t, eng::Event* e) {
    if (self) self.get()->TouchAllMoved(t, e);
  };
  l->onTouchesEnded = [self](const std::vector<eng::Touch*>& t, eng::Event* e) {
    if (self) self.get()->TouchAllEnded(t, e);
  };
  l->onTouchesCancelled = [self](const std::vector<eng::Touch*>& t, eng::Event* e) {
    if (self) self.get()->TouchAllCancelled(t, e);
  };
  m_touchAllListener = dispatcher().addEventListenerWithFixedPriority(l, priority);
}

void BaseLayer::setKeyboardListener(int priority) {
  if (m_keyboardListener) return;
  auto* l = eng::EventListenerKeyboard::create();
  eng::WeakRef<BaseLayer> self(this);
  l->onKeyPressed = [self](eng::KeyCode k, eng::Event* e) {
    if (self) self.get()->onKeyPressed(k, e);
  };
  l->onKeyReleased = [self](eng::KeyCode k, eng::Event* e) {
    if (self) self.get()->onKeyReleased(k, e);
  };
  m_keyboardListener = dispatcher().addEventListenerWithFixedPriority(l, priority);
}

// A null touch gives a default Vec2, which a caller cannot tell from a real touch at that point.
eng::Vec2 BaseLayer::getTouch(eng::Touch* touch, eng::Event*) { return touch ? touch->getLocation() : eng::Vec2(); }

eng::Vec2 BaseLayer::getTouch_Previous(eng::Touch* touch, eng::Event*) {
  return touch ? touch->getPreviousLocation() : eng::Vec2();
}

bool BaseLayer::isTouchOnNode(eng::Node* node, eng::Vec2 point, bool) {
  if (!node) return false;
  // A child named "size" can only widen the touch area, never narrow it, because a miss on it
  // still falls through to the node's own rectangle. With a node 100 wide and a centred "size"
  // child 160 wide, a point 70 from the centre hits through the child alone. Each test converts
  // the point itself, since the child's rectangle lies in the node's space and the node's in its
  // parent's.
  if (eng::Node* hitArea = node->getChildByName("size"))
    if (pointInNodeRect(hitArea, point)) return true;
  return pointInNodeRect(node, point);
}
