#pragma once
// DirMenu: an on-screen direction pad. The knob follows the finger within 50
// units of the pad's centre, and the pad reports the finger's direction from
// the centre in degrees (0 right, 90 up), or -1 while released.
#include "Game/GameScene/MenuLayer.h"
#include "eng/base/Ref.h"

namespace eng {
class Sprite;
}

class DirMenu : public MenuScreen<DirMenu> {
 public:
  static constexpr float kReleased = -1.0f;
  static constexpr float kKnobRadius = 50.0f;
  DirMenu() : MenuScreen("DirMenu") {}
  void InitRes() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  void onTouchCancelled(eng::Touch*, eng::Event*) override {}
  // Moves the knob toward a scene point and takes its direction.
  void AngleUpdate(eng::Vec2 point);
  float AngleGet() const { return m_Angle; }
  eng::Sprite* GetKnob() const { return m_Knob.get(); }

 private:
  bool IsOnPad(eng::Vec2 point) { return isTouchOnNode(uiGet(1), point, true); }

  eng::WeakRef<eng::Sprite> m_Knob;
  float m_Angle = kReleased;
};
