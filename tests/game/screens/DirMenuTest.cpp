/*
 * Presses, slides and lifts a finger around the direction pad and checks the angle it reports and
 * where its knob sits. SetUp opens the main menu and adds the pad above it, so the pad is the
 * topmost screen and gets the touches. Angles are in degrees, counter-clockwise from the right,
 * and -1 means no direction.
 */
#include "Game/GameScene/DirMenu.h"
#include "ScreenFixture.h"
#include "eng/scene/Sprite.h"

namespace screen_test {
namespace {

class DirMenuTest : public ScreenFixture {
 protected:
  static constexpr int kId = 19;  // a free screen id of the play layer
  void SetUp() override {
    ScreenFixture::SetUp();
    StartAtMainMenu();
    pad = AddScreen<DirMenu>(kId);
    ASSERT_NE(pad->GetKnob(), nullptr);
  }
  // AddScreen places the pad at this point, so an offset added to it is also the finger's offset
  // from the pad's middle.
  const eng::Vec2 kCentre{360, 640};
  DirMenu* pad = nullptr;
};

TEST_F(DirMenuTest, TheKnobFollowsTheFingerWithinFiftyUnits) {
  EXPECT_FLOAT_EQ(pad->AngleGet(), -1.0f);
  struct Case {
    eng::Vec2 offset;
    float angle;
    eng::Vec2 knob;
  };
  const Case cases[] = {
      {{30, 0}, 0, {30, 0}},     {{0, 100}, 90, {0, 50}},   {{0, 0}, 0, {0, 0}},
      {{-40, 0}, 180, {-40, 0}}, {{0, -80}, 270, {0, -50}}, {{60, 60}, 45, {35.355f, 35.355f}},
  };
  // A reach beyond 50 is cut to 50 along the same direction: {60, 60} is about 84.85 long, so each
  // part becomes 60 * 50 / 84.85 = 35.355.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
    TouchAt(eng::TouchPhase::Began, kCentre + c.offset);
    EXPECT_NEAR(pad->AngleGet(), c.angle, 0.01);
    EXPECT_NEAR(pad->GetKnob()->getPositionX(), c.knob.x, 0.01);
    EXPECT_NEAR(pad->GetKnob()->getPositionY(), c.knob.y, 0.01);
    TouchAt(eng::TouchPhase::Ended, kCentre + c.offset);
    EXPECT_FLOAT_EQ(pad->AngleGet(), -1.0f);
    EXPECT_FLOAT_EQ(pad->GetKnob()->getPositionX(), 0);
  }
}

TEST_F(DirMenuTest, AFingerOffThePadLeavesTheKnobWhereItWas) {
  TouchAt(eng::TouchPhase::Began, kCentre + eng::Vec2(0, 40));
  TouchAt(eng::TouchPhase::Moved, kCentre + eng::Vec2(-40, 0));
  EXPECT_NEAR(pad->AngleGet(), 180, 0.01);
  TouchAt(eng::TouchPhase::Moved, kCentre + eng::Vec2(300, 0));  // off the pad
  // A release out here does not reset the pad, so the angle stays at 180 instead of going back to
  // -1.
  TouchAt(eng::TouchPhase::Ended, kCentre + eng::Vec2(300, 0));
  EXPECT_NEAR(pad->AngleGet(), 180, 0.01);
  EXPECT_NEAR(pad->GetKnob()->getPositionX(), -40, 0.01);
}

}  // namespace
}  // namespace screen_test
