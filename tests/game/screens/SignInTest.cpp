/*
 * Drives the sign-in calendar by taps under a clock the tests set, and checks what a claim pays,
 * marks and saves. SetUp routes the game's clock to `now`, so SetDay moves time at once. Open
 * builds a new calendar, which takes its state from the save and the day at that moment; one
 * already open keeps its state, so a test sets the day first and then opens. Results are read from
 * the save slots, the box list and the looks of the day cells.
 */
#include "Game/GameScene/QianDaoMenu.h"
#include "ScreenFixture.h"
#include "eng/ui/Text.h"

namespace screen_test {
namespace {

// The fixture table has three days: 1-10 | 3-2 | 1-30-2-7.
class SignInTest : public ScreenFixture {
 protected:
  static constexpr int kId = kLayerSignIn;
  static constexpr long kDay = 20000;

  void SetUp() override {
    ScreenFixture::SetUp();
    BaseUtil::SetClockSource([this] { return now; });
    SetDay(kDay);
    // Never signed in; the calendar is opened by each test, not by itself.
    SaveManager::Instance()->SetNumData(SavNum_SignInDay, 0);
    SaveManager::Instance()->SetNumData(SavNum_SignInShownDay, static_cast<int>(kDay));
    StartAtMainMenu();
  }
  // Seconds since day 0: day 20000 at the default noon is 20000 * 86400 + 43200 = 1728043200. Noon
  // keeps a test well away from the change of day.
  void SetDay(long day, long secondsIn = 12 * 3600) { now = day * 86400 + secondsIn; }
  QianDaoMenu* Open() {
    // The old calendar goes first, so the tag finds only the new one; pointers taken from the old
    // one are dead after this.
    play->removeChildByTag(kId, true);
    menu = AddScreen<QianDaoMenu>(kId);
    ClearAudio();
    return menu;
  }
  eng::Node* SignButton() { return menu->uiGetChild(1, "btn_qiandao"); }
  // A press on the sign-in button; the reward screen it may open is closed
  // at once, so the next touch reaches the calendar again.
  void Claim() {
    Tap(CentreOf(SignButton()));
    play->removeChildByTag(kLayerReward, true);
  }
  std::vector<int> Marks() {
    std::vector<int> looks;
    for (int day = 1; day <= 3; ++day) looks.push_back(LookOf(menu->GetDayCell(day)));
    return looks;
  }
  static int Num(SavNumIndex slot) { return SaveManager::Instance()->GetNumData(slot); }

  long now = 0;
  QianDaoMenu* menu = nullptr;
};

TEST_F(SignInTest, AFreshSaveClaimsDayOne) {
  Open();
  EXPECT_TRUE(SignButton()->isVisible());
  EXPECT_EQ(Marks(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Num(SavNum_SignInRow), 1);
  auto* label = dynamic_cast<eng::Text*>(menu->GetDayCell(2)->getChildByName("txt_day"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getString(), "第2天");

  Claim();
  EXPECT_EQ(TouchSounds(), 1);
  EXPECT_FALSE(SignButton()->isVisible());
  EXPECT_EQ(Marks(), (std::vector<int>{1, 0, 0}));
  // Row 2 is the day to claim next, not the one just claimed.
  EXPECT_EQ(Saved(SavNum_SignInRow), 2);
  EXPECT_EQ(Saved(SavNum_SignInDay), kDay);
  EXPECT_EQ(Saved(SavNum_Diamond), 10);
}

TEST_F(SignInTest, EachLaterDayTakesTheNextDayOfTheCycleThenItStartsAgain) {
  Open();
  Claim();
  SetDay(kDay + 1);
  Open();
  EXPECT_EQ(Marks(), (std::vector<int>{1, 0, 0}));
  Claim();
  EXPECT_EQ(SaveManager::Instance()->BoxGetCount(), 1);
  EXPECT_EQ(SaveManager::Instance()->BoxGet(0).m_BoxId, 2);

  SetDay(kDay + 5);  // three days missed: still the next day of the cycle
  Open();
  Claim();
  // 10 from day one plus 30 from day three; day two paid a box, not diamonds.
  EXPECT_EQ(Num(SavNum_Diamond), 40);
  EXPECT_EQ(SaveManager::Instance()->SnakeIdIsExist(7), 1);
  // One past the last day: the row goes back to 1 at the next opening, not at the claim.
  EXPECT_EQ(Num(SavNum_SignInRow), 4);

  SetDay(kDay + 6);
  Open();
  EXPECT_EQ(Num(SavNum_SignInRow), 1) << "a new cycle";
  EXPECT_EQ(Marks(), (std::vector<int>{1, 1, 1})) << "marked from the index before the reset";
  Claim();
  EXPECT_EQ(Num(SavNum_Diamond), 50);
  EXPECT_EQ(Num(SavNum_SignInRow), 2);
}

TEST_F(SignInTest, OneClaimPerUtcDay) {
  SetDay(kDay, 86400 - 60);  // 23:59 UTC
  Open();
  Claim();
  Claim();  // the button is hidden now
  EXPECT_EQ(Num(SavNum_Diamond), 10);
  Open();
  EXPECT_FALSE(SignButton()->isVisible()) << "opened again the same day";

  // Only two minutes after the first claim, but the day number is one higher.
  SetDay(kDay + 1, 60);  // 00:01 UTC
  Claim();
  EXPECT_EQ(Num(SavNum_Diamond), 10) << "the open screen keeps its state across midnight";
  Open();
  EXPECT_TRUE(SignButton()->isVisible());
  Claim();
  EXPECT_EQ(Num(SavNum_SignInRow), 3);
}

TEST_F(SignInTest, AClockSetBackAllowsNoClaim) {
  Open();
  Claim();
  // The saved day is now later than today, so a check for a different day alone would offer the
  // button again.
  SetDay(kDay - 3);
  Open();
  EXPECT_FALSE(SignButton()->isVisible());
}

TEST_F(SignInTest, DayCellsOnlySoundAndCloseCloses) {
  Open();
  Tap(CentreOf(menu->GetDayCell(3)));
  EXPECT_EQ(TouchSounds(), 1);
  EXPECT_EQ(Num(SavNum_SignInRow), 1);
  Tap(CentreOf(menu->uiGetChild(1, "btn_close")));
  EXPECT_EQ(TouchSounds(), 2);
  FinishPop();
  EXPECT_EQ(play->getChildByTag(kId), nullptr);
}

}  // namespace
}  // namespace screen_test
