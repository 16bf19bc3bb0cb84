/*
 * Opens the colour menu over one candy of a small known board and checks the pieces it offers,
 * what a choice does to the board, and how it copes when the candy is freed or the menu is closed.
 * SetUp begins play, because the board needs the map, and swaps the candies for three of its own.
 * OpenFor then takes the play layer's part, and the tests tap pieces found through PieceAt. The
 * candy belongs to the board and not to the menu, so it can vanish while the menu is up.
 */
#include "Base/BaseTiledMap.h"
#include "Game/GameScene/PaintMenu.h"
#include "ScreenFixture.h"

namespace screen_test {
namespace {

class PaintMenuTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    StartAtMainMenu();
    play->MenuRemove(kLayerMainMenu);  // play begins: the map is up
    FinishPop();
    ASSERT_NE(play->GetMap(), nullptr);
    NpcManager* board = NpcManager::Instance();
    // Clears what play put on the board, leaving colours 1, 3 and 2 side by side in cells (0,9),
    // (1,9) and (2,9).
    board->FreeAll();
    board->LoadByMapGrid(1, {0, 9}, NpcManagerTag_Candy);
    candy = board->LoadByMapGrid(3, kCell, NpcManagerTag_Candy);
    board->LoadByMapGrid(2, {2, 9}, NpcManagerTag_Candy);
  }

  // What the play layer does when a candy is tapped with the paint brush.
  PaintMenu* OpenFor(Npc* npc) {
    // The map gives a screen point, while setPosition wants one in the play layer's own space.
    const eng::Vec2 p = play->convertToNodeSpace(play->GetMap()->PointSwitch_MapGrid2Screen(npc->GetMapGrid()));
    npc->SetSelect(true);
    auto* menu = dynamic_cast<PaintMenu*>(play->MenuShow(kLayerPaint));
    menu->setPosition(360, p.y + 100);
    // The candy is handed over before the refresh, since its colour decides which piece is left
    // out.
    menu->SetSelectNpc(npc);
    menu->UpdateUI();
    // Pieces are still moving during the pop-in; their positions can be trusted for a tap only
    // afterwards.
    FinishPop();
    ClearAudio();
    return menu;
  }
  static eng::Vec2 PieceAt(PaintMenu* menu, int colour) { return CentreOf(menu->GetColourPiece(colour)->uiGet(1)); }

  const eng::Vec2 kCell{1, 9};
  Npc* candy = nullptr;
};

TEST_F(PaintMenuTest, TheRowShowsTheOtherFourColoursCentredInIdOrder) {
  PaintMenu* menu = OpenFor(candy);
  EXPECT_EQ(menu->GetColourPiece(3), nullptr);
  // Four pieces 100 apart around 0 start at -(3 * 100) / 2 = -150. Colour 3 leaves no gap: 4 takes
  // the next place, at 50.
  const std::pair<int, float> expected[] = {{1, -150}, {2, -50}, {4, 50}, {5, 150}};
  for (const auto& [colour, x] : expected) {
    Npc* piece = menu->GetColourPiece(colour);
    ASSERT_NE(piece, nullptr) << colour;
    EXPECT_EQ(piece->GetId(), colour);
    EXPECT_FLOAT_EQ(piece->getPositionX(), x);
    EXPECT_FLOAT_EQ(piece->getPositionY(), 0);
  }
  // A second refresh rebuilds the row instead of adding to it.
  menu->UpdateUI();
  Frames(1);
  EXPECT_EQ(menu->getChildrenCount(), 5u);  // the layout and four pieces
}

TEST_F(PaintMenuTest, AChoiceReplacesTheCandyInItsCellWithoutADeath) {
  PaintMenu* menu = OpenFor(candy);
  // A weak reference does not keep the candy alive, so it can tell that the board let go of it.
  // The plain pointer must not be used after the tap.
  eng::WeakRef<Npc> old(candy);
  NpcManager* board = NpcManager::Instance();
  Tap(PieceAt(menu, 5));
  EXPECT_EQ(TouchSounds(), 1);
  EXPECT_EQ(CountAudio(eng::AudioOp::PlayEffect, "sound_dead.mp3"), 0);
  EXPECT_TRUE(old.expired());
  EXPECT_EQ(board->GetCount(NpcManagerTag_Candy), 3);
  EXPECT_EQ(board->GetCount(NpcManagerTag_Burst), 0);
  Npc* recoloured = board->GetByMapGrid(kCell, NpcManagerTag_Candy);
  ASSERT_NE(recoloured, nullptr);
  EXPECT_EQ(recoloured->GetId(), 5);
  // The new candy joins at the end of the list, although its cell is the old one's.
  EXPECT_EQ(board->GetList(NpcManagerTag_Candy).back(), recoloured);
  EXPECT_EQ(SaveManager::Instance()->GetNumData(SavNum_Score), 0);
  FinishPop();
  EXPECT_EQ(play->MenuIsShow(kLayerPaint), 0);
}

TEST_F(PaintMenuTest, ACandyFreedUnderTheMenuIsNeverUsed) {
  PaintMenu* menu = OpenFor(candy);
  // Taken while the candy lives, as PieceAt needs a piece to measure.
  const eng::Vec2 colour1 = PieceAt(menu, 1);
  NpcManager::Instance()->FreeAll();  // the board is cleared while the menu is up
  EXPECT_EQ(menu->GetSelectNpc(), nullptr);
  menu->UpdateUI();
  Frames(1);
  Tap(colour1);
  EXPECT_EQ(NpcManager::Instance()->GetCount(NpcManagerTag_Candy), 0) << "no candy made for a freed one";
  EXPECT_EQ(TouchSounds(), 0);
  EXPECT_EQ(play->MenuIsShow(kLayerPaint), 1);

  Tap(CentreOf(menu->uiGetChild(1, "btn_close")));  // closing still works
  FinishPop();
  EXPECT_EQ(play->MenuIsShow(kLayerPaint), 0);
}

TEST_F(PaintMenuTest, CloseNeedsAPressOnItAndLeavesTheBoardAsItWas) {
  // One brush, so that giving one back would show as 2.
  SaveManager::Instance()->SetNumData(SavNum_Paint, 1);
  PaintMenu* menu = OpenFor(candy);
  const eng::Vec2 close = CentreOf(menu->uiGetChild(1, "btn_close"));
  // Lifts on the close button but begins far from it, so the menu has to stay.
  Drag({20, 1200}, close);
  FinishPop();
  EXPECT_EQ(play->MenuIsShow(kLayerPaint), 1);

  Tap(close);
  EXPECT_EQ(TouchSounds(), 1);
  FinishPop();
  EXPECT_EQ(play->MenuIsShow(kLayerPaint), 0);
  EXPECT_FALSE(candy->IsSelect());
  // The same object, not merely a candy of the same colour.
  EXPECT_EQ(NpcManager::Instance()->GetByMapGrid(kCell, NpcManagerTag_Candy), candy);
  EXPECT_EQ(candy->GetId(), 3);
  EXPECT_EQ(SaveManager::Instance()->GetNumData(SavNum_Paint), 1) << "nothing is given back";
}

}  // namespace
}  // namespace screen_test
