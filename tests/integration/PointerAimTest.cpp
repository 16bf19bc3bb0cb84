// A desktop's pointer over the board: the group a click would clear and its
// points (against the independent board model), nothing while the board
// takes no touches, the tools' own previews, and a press that shows on its
// candy at once while the touch rules stay the phone's.
#include <set>

#include "Base/BaseTiledMap.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "PlayHelpers.h"
#include "eng/render/SdlRenderer.h"

using namespace play_test;
using board_model::Cell;
using board_model::Rows;

namespace {

using CellSet = std::set<Cell>;

struct Pointer : PlayFixture {
  const BoardMarks& marks() { return GamePlay::Instance()->GetAim().Marks(); }
  CellSet shown() {
    CellSet out;
    for (const eng::Vec2& c : marks().ShownCells()) out.insert({int(c.x), int(c.y)});
    return out;
  }
  std::string points() { return marks().ShownPoints(); }
  // What the board should show over (c, r) of `rows`: its group when a
  // click would clear one, else nothing.
  static CellSet expectedGroup(const Rows& rows, int c, int r) {
    const auto g = board_model::group(rows, c, r);
    return g.size() >= 2 ? CellSet(g.begin(), g.end()) : CellSet();
  }
  static std::string expectedPoints(size_t n) {
    return n >= 2 ? "+" + std::to_string(board_model::groupPoints(int(n))) : "";
  }
  Npc* candyAt(int c, int r) { return NpcManager::Instance()->GetLiveByMapGrid({float(c), float(r)}); }
  int selectedCandies() {
    int n = 0;
    for (Npc* npc : NpcManager::Instance()->GetList(NpcManagerTag_Candy)) n += npc->IsSelect();
    return n;
  }
  // Over (c, r) and one frame for the board to show it.
  void over(int c, int r) {
    hoverCell(c, r);
    frames(1);
  }
};

// Two of the corner square's cells empty, so the bomb there takes fewer.
Rows bombBoard() {
  Rows rows = noGroups();
  rows[0][1] = '.';
  rows[1][0] = '.';
  return rows;
}

}  // namespace

TEST_F(Pointer, EveryCellShowsTheGroupAClickThereWouldClearAndItsPoints) {
  startNewGame();
  const Rows rows = now();
  int groups = 0;
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 10; ++c) {
      over(c, r);
      const CellSet want = expectedGroup(rows, c, r);
      EXPECT_EQ(shown(), want) << "over (" << c << ", " << r << ")";
      EXPECT_EQ(points(), expectedPoints(want.size())) << "over (" << c << ", " << r << ")";
      groups += !want.empty();
    }
  }
  EXPECT_GT(groups, 10) << "the seeded board has groups to show";
  EXPECT_EQ(now(), rows) << "hovering changed the board";
  EXPECT_EQ(selectedCandies(), 0);
}

TEST_F(Pointer, HoveringNeverChangesWhatAClickDoes) {
  startNewGame();
  Rows rows = guardedBoard();
  rows[9].replace(0, 3, "111");
  setBoard(rows);
  tapCell(5, 5);  // a lone candy: marked, as on a phone
  ASSERT_TRUE(candyAt(5, 5)->IsSelect());
  over(1, 9);
  EXPECT_EQ(shown(), (CellSet{{0, 9}, {1, 9}, {2, 9}}));
  over(5, 5);
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(candyAt(5, 5)->IsSelect()) << "the preview took the mark away";
  tapCell(1, 9);
  wait(2.0);
  EXPECT_EQ(now(), board_model::afterClear(rows, {{0, 9}, {1, 9}, {2, 9}}));
}

TEST_F(Pointer, NothingShowsWhileTheBoardTakesNoTouchesAndItFollowsTheFall) {
  wait(4.2);
  run("tap-node 10/btn_start");
  wait(1.0);  // the level's introduction: no input yet
  over(5, 9);
  EXPECT_TRUE(shown().empty()) << "during the introduction";
  ASSERT_GT(framesUntilInput(10), 0);

  // The biggest group: hovered, tapped with the pointer left there, then
  // hidden while it clears, and the new group under the pointer once the
  // candies have fallen.
  Rows rows = now();
  Cell target{0, 0};
  size_t best = 0;
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c)
      if (const size_t n = board_model::group(rows, c, r).size(); n > best) best = n, target = {c, r};
  ASSERT_GE(best, 2u);
  over(target.first, target.second);
  EXPECT_EQ(shown(), expectedGroup(rows, target.first, target.second));
  tapCell(target.first, target.second);
  for (int i = 0; i < 20; ++i) {
    frames(1);
    ASSERT_TRUE(shown().empty()) << "frame " << i << " of the clear";
  }
  wait(2.0);
  const Rows after = board_model::afterClear(rows, board_model::group(rows, target.first, target.second));
  ASSERT_EQ(now(), after);
  EXPECT_EQ(shown(), expectedGroup(after, target.first, target.second));
}

TEST_F(Pointer, AScreenOrTheLevelsEndHidesItAndItComesBack) {
  startNewGame();
  Rows rows = noGroups();
  rows[4].replace(4, 2, "11");
  setBoard(rows);
  frames(1);
  hoverCell(4, 4);
  const CellSet pair{{4, 4}, {5, 4}};
  ASSERT_EQ(shown(), pair) << "at once, before the next frame: a hover is an input event";
  key("p");
  frames(1);
  ASSERT_TRUE(shows(state(), kLayerPause));
  over(4, 4);
  EXPECT_TRUE(shown().empty()) << "under the pause menu";
  key("p");
  wait(0.5);
  over(4, 4);
  EXPECT_EQ(shown(), pair);

  // An armed tool previews on any candy, until the level's end begins.
  setBoard(noGroups());
  key("b");
  over(7, 7);
  EXPECT_EQ(shown().size(), 9u);
  NpcManager::Instance()->Npc_DoFinshi();  // no group: every candy blinks away
  over(7, 7);
  EXPECT_TRUE(shown().empty()) << "at the level's end";
}

TEST_F(Pointer, ArmedToolsShowTheBombsSquareAndTheBrushsCandy) {
  startNewGame();
  const Rows rows = bombBoard();
  setBoard(rows);
  key("b");
  ASSERT_TRUE(GamePlay::Instance()->IsBombMode());
  over(0, 0);
  EXPECT_EQ(shown(), (CellSet{{0, 0}, {1, 1}})) << "the square's live candies only";
  EXPECT_EQ(points(), "+" + std::to_string(board_model::groupPoints(2)));
  over(5, 5);
  EXPECT_EQ(shown().size(), 9u);
  EXPECT_EQ(points(), "+" + std::to_string(board_model::groupPoints(9)));
  over(1, 0);
  EXPECT_TRUE(shown().empty()) << "the bomb needs a candy to aim at";
  tapCell(5, 5);
  wait(2.0);
  std::vector<Cell> square;
  for (int c = 4; c <= 6; ++c)
    for (int r = 4; r <= 6; ++r) square.push_back({c, r});
  EXPECT_EQ(now(), board_model::afterClear(rows, square));

  setBoard(rows);
  key("c");
  ASSERT_TRUE(GamePlay::Instance()->IsPaintMode());
  over(3, 3);
  EXPECT_EQ(shown(), (CellSet{{3, 3}}));
  EXPECT_EQ(points(), "") << "a recolour scores nothing";
  over(0, 1);
  EXPECT_TRUE(shown().empty());
}

TEST_F(Pointer, APressShowsAtOnceAndAReleaseElsewhereDoesWhatThePhonesRuleSays) {
  startNewGame();
  Rows rows = guardedBoard();
  rows[9].replace(0, 2, "11");
  setBoard(rows);
  touch(eng::TouchPhase::Began, cellAt(5, 5));
  EXPECT_TRUE(candyAt(5, 5)->IsPressed()) << "at once, before any frame";
  frames(1);
  touch(eng::TouchPhase::Moved, cellAt(6, 5));
  EXPECT_FALSE(candyAt(5, 5)->IsPressed());
  EXPECT_TRUE(candyAt(6, 5)->IsPressed()) << "the press follows the touch";
  touch(eng::TouchPhase::Ended, cellAt(7, 5));
  EXPECT_FALSE(candyAt(6, 5)->IsPressed());
  EXPECT_TRUE(candyAt(7, 5)->IsSelect()) << "the release's lone candy is marked";
  EXPECT_FALSE(candyAt(5, 5)->IsSelect());
  EXPECT_FALSE(candyAt(6, 5)->IsSelect());
  EXPECT_EQ(selectedCandies(), 1) << "no stray ring";

  // Pressed on the pair, released above the board: nothing is cleared.
  drag(cellAt(0, 9), cellAt(0, 9) + eng::Vec2(0, 900));
  EXPECT_FALSE(candyAt(0, 9)->IsPressed());
  wait(1.0);
  EXPECT_EQ(board_model::candies(now()), 100);

  // Pressed on a lone candy, released on the pair: the pair goes.
  drag(cellAt(4, 4), cellAt(1, 9));
  wait(2.0);
  EXPECT_EQ(now(), board_model::afterClear(rows, {{0, 9}, {1, 9}}));
  EXPECT_EQ(selectedCandies(), 0);
}

// Hidden by a held touch and shown again, the marks look as they did: the
// points keep their outline.
TEST_F(Pointer, MarksShownAgainAfterATouchLookAsBefore) {
  startNewGame();
  Rows rows = guardedBoard();
  rows[9].replace(0, 3, "111");
  setBoard(rows);
  auto screen = eng::SdlRenderer::createOffscreen(360, 640);
  ASSERT_NE(screen, nullptr);
  std::vector<uint8_t> first, again;
  int w = 0, h = 0;
  over(1, 9);
  ASSERT_EQ(points(), "+" + std::to_string(board_model::groupPoints(3)));
  eng::Director::instance().drawScene(*screen);
  ASSERT_TRUE(screen->readPixels(first, w, h));
  const eng::Vec2 aboveTheBoard = cellAt(5, 0) + eng::Vec2(0, 150);
  touch(eng::TouchPhase::Began, aboveTheBoard);
  frames(1);
  ASSERT_TRUE(shown().empty()) << "a held touch hides the marks";
  touch(eng::TouchPhase::Ended, aboveTheBoard);
  over(1, 9);
  eng::Director::instance().drawScene(*screen);
  ASSERT_TRUE(screen->readPixels(again, w, h));
  EXPECT_TRUE(first == again) << "the marks shown again look different";
}

// The board fills the window's width: a line on its border, and the keys'
// cursor ring round a cell there, are drawn just inside it, not half cut
// off by the window's edge.
TEST_F(Pointer, TheOutlineAndTheCursorLieWhollyOnTheBoardAtItsEdges) {
  startNewGame();
  Rows rows = noGroups();
  rows[0].replace(0, 2, "11");    // top left
  rows[4][9] = rows[5][9] = '1';  // the right edge
  rows[7][0] = rows[8][0] = '1';  // the left edge
  rows[9].replace(8, 2, "11");    // bottom right
  setBoard(rows);
  BaseTiledMap* map = GamePlay::Instance()->GetMap();
  ASSERT_NE(map, nullptr);
  const eng::Vec2 low = map->convertToWorldSpace({0, 0});
  const eng::Vec2 high = map->convertToWorldSpace(
      {map->m_MapSize.width * map->m_TileSize.width, map->m_MapSize.height * map->m_TileSize.height});
  ASSERT_NEAR(high.x - low.x, 720, 1) << "the board spans the window";
  const auto onTheBoard = [&](const eng::Rect& box) {
    EXPECT_GE(box.minX(), low.x - 0.01f);
    EXPECT_LE(box.maxX(), high.x + 0.01f);
    EXPECT_GE(box.minY(), low.y - 0.01f);
    EXPECT_LE(box.maxY(), high.y + 0.01f);
    EXPECT_GT(box.size.width * box.size.height, 0);
  };
  for (const Cell& c : {Cell{0, 0}, Cell{9, 4}, Cell{0, 7}, Cell{9, 9}}) {
    SCOPED_TRACE(std::to_string(c.first) + ", " + std::to_string(c.second));
    over(c.first, c.second);
    const std::vector<eng::Rect> lines = marks().ShownLineBoxes();
    EXPECT_EQ(lines.size(), 6u) << "two cells' outline";
    for (const eng::Rect& line : lines) onTheBoard(line);
  }

  // The keys' cursor from the middle (5, 5) to the right edge, two corners
  // and round the top to the bottom left.
  struct Move {
    const char* key;
    int times;
    Cell to;
  };
  for (const Move& m :
       {Move{"right", 4, {9, 5}}, Move{"up", 5, {9, 0}}, Move{"left", 9, {0, 0}}, Move{"up", 1, {0, 9}}}) {
    for (int i = 0; i < m.times; ++i) key(m.key);
    SCOPED_TRACE(std::to_string(m.to.first) + ", " + std::to_string(m.to.second));
    ASSERT_EQ(state()["cursor"], nlohmann::json::array({m.to.first, m.to.second}));
    const std::optional<eng::Rect> ring = marks().ShownCursorBox();
    ASSERT_TRUE(ring.has_value());
    onTheBoard(*ring);
    const float cell = (high.x - low.x) / map->m_MapSize.width;
    EXPECT_GT(ring->size.width, cell) << "still round the whole cell";
    EXPECT_GT(ring->size.height, cell);
  }
}
