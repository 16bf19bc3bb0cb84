// The game context: each holds registries of its own, goes as a whole
// (the play scene first), and what was registered with it does nothing
// once it is gone.
#include "screens/ScreenFixture.h"

namespace {

struct Context : screen_test::ScreenFixture {};

TEST_F(Context, ANestedContextHasRegistriesOfItsOwnAndTheOuterComesBack) {
  GameContext& outer = game.context();
  SaveManager::Instance()->SetNumData(SavNum_Diamond, 5);
  int refreshes = 0;
  Registration hook = SaveManager::SetUiRefreshHook([&] { ++refreshes; });
  {
    testing_support::GameScope inner;
    EXPECT_EQ(GameContext::Current(), &inner.context());
    EXPECT_EQ(SaveManager::Instance()->GetNumData(SavNum_Diamond), 0) << "a new player's save";
    SaveManager::Instance()->UpdateUI();
    EXPECT_EQ(refreshes, 0) << "the outer context's hook";
    EXPECT_EQ(ScriptManager::Instance()->GetScriptCount(), 0u);
  }
  EXPECT_EQ(GameContext::Current(), &outer);
  EXPECT_EQ(SaveManager::Instance()->GetNumData(SavNum_Diamond), 5);
  SaveManager::Instance()->UpdateUI();
  EXPECT_EQ(refreshes, 1);
}

TEST_F(Context, DestroyingAContextEndsThePlaySceneAndFreesTheBoard) {
  eng::WeakRef<GamePlay> layer;
  eng::WeakRef<Npc> candy;
  Registration ending;
  {
    testing_support::GameScope inner;
    StartAtMainMenu();
    play->MenuRemove(kLayerMainMenu);  // play begins: the map is up
    FinishPop();
    ASSERT_NE(play->GetMap(), nullptr);
    layer.reset(play);
    candy.reset(NpcManager::Instance()->LoadByMapGrid(1, {0, 9}, NpcManagerTag_Candy));
    ASSERT_TRUE(candy);
    // A registration kept past its context.
    ending = SaveManager::SetUiRefreshHook([] { ADD_FAILURE() << "called after its context went"; });
  }
  EXPECT_FALSE(layer) << "the play layer went with the scene";
  EXPECT_FALSE(candy) << "the board's pieces went with the context";
  EXPECT_EQ(eng::Director::instance().getRunningScene(), nullptr);
  EXPECT_EQ(GamePlay::Instance(), nullptr);
  ending.Reset();  // safe: its registry is gone
  SaveManager::Instance()->UpdateUI();
}

}  // namespace
