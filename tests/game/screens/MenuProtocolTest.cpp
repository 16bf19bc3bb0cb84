// The press-and-release protocol that every screen's buttons share, on the
// pause screen, whose rating button does nothing but sound.
#include "Game/GameScene/DirMenu.h"
#include "Game/GameScene/PauseMenu.h"
#include "ScreenFixture.h"

namespace screen_test {
namespace {

// Shows the pause screen over the main menu and lets its pop-in finish, so that button positions
// are settled before a touch is aimed at them. Both layers stay in place, which lets one test look
// at the buttons and the other at the screen beneath.
class MenuProtocolTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    StartAtMainMenu();
    pause = dynamic_cast<PauseMenu*>(play->MenuShow(kLayerPause));
    FinishPop();
    ClearAudio();
  }
  eng::Node* Button(const char* name) { return pause->uiGetChild(1, name); }
  eng::Vec2 At(const char* name) { return CentreOf(Button(name)); }

  PauseMenu* pause = nullptr;
};

TEST_F(MenuProtocolTest, APressCountsOnlyWhenItBeginsAndEndsOnTheSameVisibleButton) {
  const eng::Vec2 outside(40, 1200);
  struct Case {
    const char* what;
    const char* begin;  // null: outside every button
    const char* end;
    bool hideBeforeEnd;
    bool detour;  // the finger leaves the button and comes back before lifting
    int sounds;
  };
  const Case cases[] = {
      {"on and off the same button", "btn_pingjia", "btn_pingjia", false, false, 1},
      {"sliding off and back", "btn_pingjia", "btn_pingjia", false, true, 1},
      {"begun on another button", "btn_quit", "btn_pingjia", false, false, 0},
      {"begun outside every button", nullptr, "btn_pingjia", false, false, 0},
      {"released outside", "btn_pingjia", nullptr, false, false, 0},
      {"hidden before the release", "btn_pingjia", "btn_pingjia", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearAudio();
    // Both points are worked out before the first touch, so hiding a button later does not change
    // where the finger lifts.
    const eng::Vec2 from = c.begin ? At(c.begin) : outside;
    const eng::Vec2 to = c.end ? At(c.end) : outside;
    TouchAt(eng::TouchPhase::Began, from);
    if (c.begin) {
      EXPECT_EQ(LookOf(Button(c.begin)), 1) << "pressed look";
    }
    // Leaving the button does not cancel the press: only where the finger lifts counts, so this
    // row still expects one sound.
    if (c.detour) {
      TouchAt(eng::TouchPhase::Moved, outside);
      TouchAt(eng::TouchPhase::Moved, to);
    }
    // The release lands on the right spot, but the button there is no longer visible and must not
    // fire. A row that sets this flag needs a non-null end.
    if (c.hideBeforeEnd) Button(c.end)->setVisible(false);
    TouchAt(eng::TouchPhase::Ended, to);
    EXPECT_EQ(TouchSounds(), c.sounds);
    // All four are checked and not just the one pressed: a press begun on btn_quit and lifted on
    // btn_pingjia must leave neither looking pressed.
    for (const char* name : {"btn_continue", "btn_quit", "btn_tuijian", "btn_pingjia"})
      EXPECT_EQ(LookOf(Button(name)), 0) << name << " is back to its released look";
    // Undoes the hiding, so the rows do not depend on their order.
    Button("btn_pingjia")->setVisible(true);
  }
  // One row pressed btn_quit and lifted elsewhere; had that counted as a quit, the screen could be
  // gone.
  EXPECT_EQ(play->MenuIsShow(kLayerPause), 1);
}

TEST_F(MenuProtocolTest, OnlyTheTopmostScreenGetsTouchesAndFrames) {
  // The pause screen lies over the main menu: the menu's sound switch under
  // the finger does nothing, and the menu's fireworks wait.
  auto* menu = ScreenAt<MenuLayer>(kLayerMainMenu);
  // Asks for a refresh that only a frame reaching the menu can carry out, so the request still
  // pending after 200 frames shows that none did. Those frames last 3.3 s, longer than the two
  // seconds after which a menu on top starts its fireworks.
  menu->UpdateUI();
  Tap(CentreOf(menu->uiGetChild(2, "btn_sound")));
  Frames(200);
  EXPECT_TRUE(BaseMusic::Instance()->m_MusicOn);
  EXPECT_TRUE(menu->IsRefreshRequested());
  EXPECT_EQ(CountAudio(eng::AudioOp::PlayEffect, "sound_yanhua_1.mp3") +
                CountAudio(eng::AudioOp::PlayEffect, "sound_yanhua_2.mp3"),
            0);

  play->MenuRemove(kLayerPause);
  FinishPop();
  EXPECT_FALSE(menu->IsRefreshRequested()) << "refreshed once it is on top again";
}

}  // namespace
}  // namespace screen_test

namespace screen_test {
namespace {

using ScreenFactoryTest = ScreenFixture;

TEST_F(ScreenFactoryTest, TheFactoryPairRunsTheLayerInitialisationAndBuildsOnEntering) {
  eng::Scene* scene = DirMenu::createScene();
  ASSERT_NE(scene, nullptr);
  eng::Director::instance().runWithScene(scene);
  // Asserted rather than expected, because the next line indexes the first child.
  ASSERT_EQ(scene->getChildrenCount(), 1u);
  auto* pad = dynamic_cast<DirMenu*>(scene->getChildren()[0]);
  ASSERT_NE(pad, nullptr);
  EXPECT_FLOAT_EQ(pad->getContentSize().width, 720) << "the window's size, unlike a screen made by the play layer";
  EXPECT_NE(pad->uiGet(1), nullptr) << "built when it entered the stage";
  // Entering the stage has built the layout, but no frame has run yet, so the refresh is still
  // waiting.
  EXPECT_TRUE(pad->IsRefreshRequested());
  Frames(1);
  EXPECT_EQ(pad->referenceCount(), 1u) << "the scene's reference only";
}

}  // namespace
}  // namespace screen_test
