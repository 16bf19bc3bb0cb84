// The dialogue box and the choice list that scripts drive, on the play
// screen (no screen layer up, so they get the touches and frames).
#include "Game/GameScene/DialogMenu.h"
#include "Game/GameScene/SelectMenu.h"
#include "ScreenFixture.h"
#include "eng/scene/Sprite.h"
#include "eng/ui/ScrollView.h"
#include "eng/ui/Text.h"

namespace screen_test {
namespace {

// Leaves play running with no screen on top. The dialogue box exists from then on, before any line
// is shown, so one pointer serves a whole test; the choice list is looked up again after each
// SelectInit.
class ScriptScreensTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    StartAtMainMenu();
    play->MenuRemove(kLayerMainMenu);
    FinishPop();
    dialog = ScreenAt<DialogMenu>(kLayerDialog);
    ASSERT_NE(dialog, nullptr);
  }
  std::string DialogText(const char* name) {
    auto* label = dynamic_cast<eng::Text*>(dialog->uiGetChild(1, name));
    return label ? label->getString() : "<none>";
  }
  bool Shown(const char* name) { return dialog->uiGetChild(1, name)->isVisible(); }

  // A shown choice list with items ("text:action" or "text:action:marker").
  SelectMenu* ShowChoices(const std::vector<std::vector<std::string>>& items) {
    // The order matters: SelectInit empties the list, SelectAdd fills it, SelectShow brings it up.
    // The half second of frames lets it settle before a test measures its items, and clearing the
    // audio leaves only later touches to count.
    play->SelectInit();
    for (const auto& item : items) play->SelectAdd(item[0], item[1], item.size() > 2 ? item[2] : "null");
    play->SelectShow();
    Frames(30);
    ClearAudio();
    return ScreenAt<SelectMenu>(kLayerSelect);
  }
  // The container starts empty, so child i is the item added as number i. The index is not
  // checked: i must be below the number added.
  static eng::Node* Item(SelectMenu* list, int i) {
    return list->GetScrollView()->getInnerContainer()->getChildren()[static_cast<size_t>(i)];
  }

  DialogMenu* dialog = nullptr;
};

TEST_F(ScriptScreensTest, TheDialogueDrawsOnlyWhatIsNotNull) {
  play->DialogShow("null", "hello", "null");
  Frames(1);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(Shown("txt_name"));
  EXPECT_FALSE(Shown("img_name"));
  EXPECT_FALSE(Shown("img_head"));
  EXPECT_EQ(DialogText("txt_desc"), "hello");
  eng::Timeline* tl = eng::Timeline::find(dialog->uiGet(1), BaseLayer::kTimelineTag);
  EXPECT_TRUE(tl->isPlaying() && !tl->isLooping()) << "\"an0\" once";

  // Two calls without a frame between them: drawing waits for the frame, by which time Tom's line
  // has replaced Amy's.
  play->DialogShow("Amy", "first", "null");
  play->DialogShow("Tom", "Hi", "girl_01");  // only the last one is drawn
  Frames(1);
  EXPECT_TRUE(Shown("txt_name") && Shown("img_name") && Shown("img_head"));
  EXPECT_EQ(DialogText("txt_name"), "Tom");
  EXPECT_EQ(DialogText("txt_desc"), "Hi");
  // The script names the picture without its ending; ".png" is added.
  EXPECT_EQ(dynamic_cast<eng::Sprite*>(dialog->uiGetChild(1, "img_head"))->getFileName(), "girl_01.png");

  // "Hi" and the head are still showing from the line before, so both have to be cleared and not
  // just left alone.
  for (const char* empty : {"", "NULL"}) {
    play->DialogShow("Tom", empty, "null");
    Frames(1);
    EXPECT_EQ(DialogText("txt_desc"), "");
    EXPECT_FALSE(Shown("img_head"));
  }
}

TEST_F(ScriptScreensTest, ATouchOnTheDialogueHidesItAndRunsTheScriptOn) {
  ScriptManager::Instance()->StartScript("fx_chat.s");
  Frames(1);
  EXPECT_EQ(DialogText("txt_desc"), "one");
  Tap({100, 100});
  EXPECT_EQ(TouchSounds(), 1);
  Frames(1);
  EXPECT_TRUE(dialog->isVisible()) << "shown again by the script's next line";
  EXPECT_EQ(DialogText("txt_desc"), "two");
  // No line follows "two", so this touch ends the script, and both effects show at once, without a
  // frame.
  Tap({100, 100});
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(ScriptManager::Instance()->GetScript("fx_chat.s"), nullptr) << "finished and freed";
}

TEST_F(ScriptScreensTest, ItemsAreLaidOutNinetySixApartFromTheTop) {
  play->SelectInit();
  Frames(1);
  auto* list = ScreenAt<SelectMenu>(kLayerSelect);
  EXPECT_FLOAT_EQ(list->GetScrollView()->getInnerContainerSize().height, 400);
  EXPECT_FALSE(list->uiGetChild(1, "scroll_item")->isVisible());
  EXPECT_EQ(list->GetScrollView()->getInnerContainer()->getChildrenCount(), 0u) << "emptied at start";

  // Centres are measured from the bottom. Three items need 3 * 96 = 288, less than the least
  // height of 400, so the first sits at 400 - 48 = 352. Five need 480, so the first sits at 480 -
  // 48 = 432 and the last at 48; the container is then 482 high.
  const std::pair<int, std::vector<float>> layouts[] = {{3, {352, 256, 160}}, {5, {432, 336, 240, 144, 48}}};
  for (const auto& [count, centres] : layouts) {
    SCOPED_TRACE(count);
    play->SelectInit();
    list = ScreenAt<SelectMenu>(kLayerSelect);
    for (int i = 0; i < count; ++i) play->SelectAdd("item", "null", "null");
    Frames(1);
    for (int i = 0; i < count; ++i) {
      EXPECT_FLOAT_EQ(Item(list, i)->getPositionY(), centres[static_cast<size_t>(i)]);
      EXPECT_FLOAT_EQ(Item(list, i)->getPositionX(), 200);
      EXPECT_TRUE(Item(list, i)->isVisible());
    }
    EXPECT_FLOAT_EQ(list->GetScrollView()->getInnerContainerSize().height, count == 5 ? 482 : 400);
  }
}

TEST_F(ScriptScreensTest, ATouchThatTravelsFifteenUnitsIsAScroll) {
  ScriptManager::Instance()->StartScript("fx_chat.s");
  struct Case {
    float travel;
    bool picks;
  };
  // The limit itself already scrolls: 14.9 picks and 15 does not, and the direction makes no
  // difference.
  for (const Case& c : {Case{14, true}, Case{-14, true}, Case{14.9f, true}, Case{15, false}, Case{-15, false}}) {
    SCOPED_TRACE(c.travel);
    SelectMenu* list = ShowChoices({{"Stay", "main_menu"}});
    const eng::Vec2 at = CentreOf(Item(list, 0));
    // Half the travel lies on each side of the centre: 14 runs from 7 above to 7 below. The finger
    // also moves 30 sideways, twice the limit, which shows that only the vertical distance counts.
    Drag(at + eng::Vec2(30, c.travel / 2), at - eng::Vec2(0, c.travel / 2));
    EXPECT_EQ(TouchSounds(), c.picks ? 1 : 0);
    EXPECT_EQ(ScreenAt<SelectMenu>(kLayerSelect), list) << "\"main_menu\" keeps the list";
  }
}

TEST_F(ScriptScreensTest, OnlyAVisibleItemUnderTheFingerIsPicked) {
  SelectMenu* list =
      ShowChoices({{"a", "null"}, {"b", "null", "img_lock"}, {"c", "null"}, {"d", "null"}, {"e", "null"}});
  // Centres are 96 apart, so this point is 48 from both and must fall on neither item.
  const eng::Vec2 between = (CentreOf(Item(list, 0)) + CentreOf(Item(list, 1))) * 0.5f;
  Tap(between);
  EXPECT_EQ(TouchSounds(), 0);
  const eng::Vec2 hiddenBelow = CentreOf(Item(list, 4));
  // Makes sure the tap really aims at a hidden item; otherwise the check below would prove
  // nothing.
  ASSERT_FALSE(list->GetScrollView()->isPointInVisibleArea(hiddenBelow));
  Tap(hiddenBelow);
  EXPECT_EQ(TouchSounds(), 0) << "scrolled out of the visible area";

  // A mark changes nothing about picking.
  EXPECT_TRUE(Item(list, 1)->getChildByName("img_lock")->isVisible());
  EXPECT_FALSE(Item(list, 1)->getChildByName("img_hot")->isVisible());
  EXPECT_FALSE(Item(list, 1)->getChildByName("txt_action")->isVisible());
  Tap(CentreOf(Item(list, 1)));
  EXPECT_EQ(TouchSounds(), 1);
}

TEST_F(ScriptScreensTest, ActionsGoOnStartAScriptOrCloseTheList) {
  ScriptManager* scripts = ScriptManager::Instance();
  // Waits at its first line, "one", which gives "continue" something to go on from.
  scripts->StartScript("fx_chat.s");

  SelectMenu* list = ShowChoices({{"Onward", "continue"}});
  Tap(CentreOf(Item(list, 0)));
  EXPECT_EQ(TouchSounds(), 1);
  EXPECT_EQ(ScreenAt<SelectMenu>(kLayerSelect), nullptr);
  // The script has moved on already, but the box draws its new text only in a frame.
  Frames(1);
  EXPECT_EQ(DialogText("txt_desc"), "two") << "the script went on";
  EXPECT_TRUE(dialog->isVisible());

  // The action names the script without ".s". It is the one already running, so going back to
  // "one" shows a restart and not a step onward.
  list = ShowChoices({{"Again", "fx_chat"}});
  Tap(CentreOf(Item(list, 0)));
  EXPECT_EQ(ScreenAt<SelectMenu>(kLayerSelect), nullptr);
  EXPECT_EQ(scripts->GetScriptName(), "fx_chat.s");
  Frames(1);
  EXPECT_EQ(DialogText("txt_desc"), "one") << "started afresh";

  // Closes the list and the dialogue alike but leaves the script where it was, so after a frame
  // the text is still "one".
  list = ShowChoices({{"Play", "teach_start_game"}});
  Tap(CentreOf(Item(list, 0)));
  EXPECT_EQ(ScreenAt<SelectMenu>(kLayerSelect), nullptr);
  EXPECT_FALSE(dialog->isVisible());
  Frames(1);
  EXPECT_EQ(DialogText("txt_desc"), "one") << "the script did not move";

  // "null" does nothing, and the very same list stays up.
  list = ShowChoices({{"Nothing", "null"}});
  Tap(CentreOf(Item(list, 0)));
  EXPECT_EQ(ScreenAt<SelectMenu>(kLayerSelect), list);
}

}  // namespace
}  // namespace screen_test
