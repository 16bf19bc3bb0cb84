/*
 * Turns a finger on the pad into an angle and moves the knob to match. Touches on the pad go
 * through AngleUpdate, and a release on it puts the knob back at the centre and sets the angle to
 * kReleased.
 */
#include "Game/GameScene/DirMenu.h"

#include "Base/BaseUtil.h"
#include "eng/scene/Sprite.h"

void DirMenu::InitRes() {
  uiLoad(1, "dir_menu.csb", {0, 0});
  m_Knob.reset(dynamic_cast<eng::Sprite*>(uiGetChild(1, "btn_2")));
  UpdateUI();
}

void DirMenu::AngleUpdate(eng::Vec2 point) {
  // The knob's parent has its origin at the pad's centre.
  eng::Sprite* knob = m_Knob.get();
  // Without a knob the direction is still taken, relative to the layout's root.
  eng::Node* pad = knob && knob->getParent() ? knob->getParent() : uiGet(1);
  if (!pad) return;
  const eng::Vec2 centre(0, 0);
  eng::Vec2 p = pad->convertToNodeSpace(point);
  m_Angle = BaseUtil::AngleForLine(centre, p);
  // Only the knob is held back: a finger 80 units to the right puts it at (50, 0), and the angle
  // stays 0.
  if (BaseUtil::GetPointDistance(centre, p) > kKnobRadius) p = BaseUtil::GetLinePoint(centre, m_Angle, kKnobRadius);
  if (knob) knob->setPosition(p);
}

bool DirMenu::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  const eng::Vec2 point = getTouch(touch, event);
  if (IsOnPad(point)) {
    m_TouchStart = point;
    m_PressedTag = 0;
    AngleUpdate(point);
  }
  return true;
}

void DirMenu::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  const eng::Vec2 point = getTouch(touch, event);
  if (IsOnPad(point)) AngleUpdate(point);
}

void DirMenu::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  if (!IsOnPad(getTouch(touch, event))) return;
  if (eng::Sprite* knob = m_Knob.get()) knob->setPosition(0, 0);
  m_Angle = kReleased;
}
