/*
 * Checks how BaseTiledMap loads a map and converts between cells, map positions and screen points.
 * The fixture writes a generated 10 x 10 board to a temporary folder and puts the loaded map in
 * the scene. Cell rows count downwards from the top while positions count upwards from the bottom,
 * and many of the expected numbers follow from that. Other tests cover tile lookup, fitting,
 * scrolling and failed loading.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "Base/BaseTiledMap.h"
#include "EngineFixture.h"
#include "TestSupport.h"
#include "eng/platform/FileUtils.h"

using eng::Size;
using eng::Vec2;

namespace {

// A 10 x 10 map of 72-pixel tiles with a backdrop layer and a "map_tag"
// layer whose cell (2, 3) is empty and (4, 5) holds the set's third tile.
std::string boardMap() {
  std::ostringstream bg, tag;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      bool last = x == 9 && y == 9;
      // A chequered pattern of tiles 1 and 2, so (1, 0) holds 2. The last cell gets no comma, as
      // the list must not end with one.
      bg << ((x + y) % 2 + 1) << (last ? "" : ",");
      // The second set starts at 11, so 11 is its first tile and 13 its third. In the XML below
      // the tile id counts from 0, so id 2 is the same tile 13 and carries the "kind" property.
      int t = (x == 2 && y == 3) ? 0 : (x == 4 && y == 5) ? 13 : 11;
      tag << t << (last ? "" : ",");
    }
  return R"(<?xml version="1.0"?>
<map version="1.0" orientation="orthogonal" width="10" height="10" tilewidth="72" tileheight="72">
 <tileset firstgid="1" name="board" tilewidth="72" tileheight="72" tilecount="2" columns="2">
  <image source="none.png" width="144" height="72"/>
 </tileset>
 <tileset firstgid="11" name="tags" tilewidth="72" tileheight="72" tilecount="4" columns="4">
  <image source="none2.png" width="288" height="72"/>
  <tile id="2"><properties><property name="kind" value="rock"/></properties></tile>
 </tileset>
 <layer name="map_bg" width="10" height="10"><data encoding="csv">)" +
         bg.str() + R"(</data></layer>
 <layer name="map_tag" width="10" height="10"><data encoding="csv">)" +
         tag.str() + R"(</data></layer>
</map>)";
}

struct TiledMap : testing_support::EngineFixture {
  testing_support::TempDir dir;
  BaseTiledMap* map = nullptr;
  void SetUp() override {
    EngineFixture::SetUp();
    dir.write("board.tmx", boardMap());
    eng::FileUtils::instance().setSearchPaths({dir.path()});
    testing_support::LogCapture quiet;  // the tile pictures are missing on purpose
    map = BaseTiledMap::create("board.tmx");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use `map` without
    // checking it.
    ASSERT_NE(map, nullptr);
    scene->addChild(map);
  }
};

}  // namespace

TEST_F(TiledMap, LoadsSizesAndConvertsCellsAndMapPositions) {
  EXPECT_EQ(map->m_MapSize, Size(10, 10));
  EXPECT_EQ(map->m_TileSize, Size(72, 72));
  EXPECT_FLOAT_EQ(map->m_Scale, 1.0f);
  struct Case {
    Vec2 cell, pos;
  };
  // The board is 720 units high, so a cell's centre is (72x + 36, 720 - 72y - 36). Cell (3, 4)
  // gives (252, 396), and row -1 lies above the board at 756.
  for (Case c : {Case{{0, 0}, {36, 684}}, Case{{9, 9}, {684, 36}}, Case{{0, -1}, {36, 756}}, Case{{3, 4}, {252, 396}}})
    EXPECT_EQ(map->PointSwitch_MapGrid2Pos(c.cell), c.pos);
  EXPECT_EQ(map->PointSwitch_Pos2MapGrid({36, 684}), Vec2(0, 0));
  // The division has to round down. Rounding towards zero would turn -10 into column 0 and place a
  // point beside the board on it.
  EXPECT_EQ(map->PointSwitch_Pos2MapGrid({-10, 300}).x, -1);
  EXPECT_EQ(map->PointSwitch_Pos2MapGrid({300, -10}).y, 10);
  EXPECT_LT(map->PointSwitch_Pos2MapGrid({300, 730}).y, 0);
  EXPECT_EQ(map->PointSwitch_Pos2MapGrid({71.9f, 0.1f}), Vec2(0, 9));
}

TEST_F(TiledMap, ScreenConversionsFollowTheNodeTransform) {
  map->setPosition(0, 150);
  map->setScale(0.5f);
  // The centre of cell (0, 9) is (36, 36) on the map. Half of that plus the offset (0, 150) gives
  // (18, 168).
  EXPECT_EQ(map->PointSwitch_MapGrid2Screen({0, 9}), Vec2(18, 168));
  EXPECT_EQ(map->PointSwitch_Screen2MapGrid({18, 168}), Vec2(0, 9));
  EXPECT_EQ(map->PointSwitch_Screen2MapGrid({5, 100}).y, 11);  // 100 map pixels below the board
}

TEST_F(TiledMap, APointFarOutOrNotANumberIsOnACellFarOffTheBoardThatFitsAnInt) {
  const float far = std::numeric_limits<float>::max(), inf = std::numeric_limits<float>::infinity();
  // Converting a float that does not fit an int is undefined in C++, so the cell has to be bounded
  // first. It must still lie off the board, and for finite points on the correct side.
  for (Vec2 point : {Vec2(1e30f, -1e30f), Vec2(-1e30f, 1e30f), Vec2(far, far), Vec2(-far, -far), Vec2(inf, -inf),
                     Vec2(-inf, inf), Vec2(3e9f, 100), Vec2(100, -3e9f)}) {
    const Vec2 cell = map->PointSwitch_Screen2MapGrid(point);
    EXPECT_TRUE(std::abs(cell.x) <= 1 << 25 && std::abs(cell.y) <= 1 << 25) << point.x << " " << point.y;
    EXPECT_TRUE(cell.x < 0 || cell.x >= 10 || cell.y < 0 || cell.y >= 10) << point.x << " " << point.y;
    if (std::isinf(point.x)) continue;  // the node's transform makes it not a number
    EXPECT_EQ(cell.x < 0, point.x < 0) << point.x << " " << point.y;
    EXPECT_EQ(cell.y >= 10, point.y < 0) << point.x << " " << point.y;
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A comparison with NaN is false, so a plain range check can let it through. One bad coordinate
  // is enough to put the cell off the board.
  for (Vec2 point : {Vec2(nan, 100), Vec2(100, nan), Vec2(nan, nan)}) {
    const Vec2 cell = map->PointSwitch_Screen2MapGrid(point);
    EXPECT_TRUE(std::abs(cell.x) <= 1 << 24 && std::abs(cell.y) <= 1 << 25) << point.x << " " << point.y;
    EXPECT_TRUE(cell.x < 0 || cell.x >= 10 || cell.y < 0 || cell.y >= 10) << point.x << " " << point.y;
  }
  EXPECT_EQ(map->GetTileGID("map_tag", map->PointSwitch_Screen2MapGrid({1e30f, 1e30f})), 0);
}

TEST_F(TiledMap, TileIndexCountsFromOneWithinTheLayersSet) {
  EXPECT_EQ(map->GetTileGID("map_tag", {0, 0}), 1);
  // The layer holds 13 here and its set starts at 11, so the index is 13 - 11 + 1 = 3.
  // GetGidProperties below takes the full number 13, not this index.
  EXPECT_EQ(map->GetTileGID("map_tag", {4, 5}), 3);
  EXPECT_EQ(map->GetTileGID("map_tag", {2, 3}), 0);   // empty tile
  EXPECT_EQ(map->GetTileGID("map_tag", {10, 0}), 0);  // outside
  EXPECT_EQ(map->GetTileGID("map_tag", {0, -1}), 0);
  EXPECT_EQ(map->GetTileGID("nope", {0, 0}), 0);
  EXPECT_EQ(map->GetTileGID("map_bg", {1, 0}), 2);
  EXPECT_EQ(map->GetGidProperties(13, "kind"), "rock");
  EXPECT_EQ(map->GetGidProperties(13, "other"), "");
  EXPECT_EQ(map->GetGidProperties(11, "kind"), "");
}

TEST_F(TiledMap, FitScaleOnlyShrinks) {
  // The 720 x 720 board fits 360 x 640 with factors 0.5 and 0.889. Keeping the proportions uses
  // the smaller one for both axes.
  Vec2 keep = map->GetScale({360, 640}, true), free = map->GetScale({360, 640}, false);
  EXPECT_FLOAT_EQ(keep.x, 0.5f);
  EXPECT_FLOAT_EQ(keep.y, 0.5f);
  EXPECT_FLOAT_EQ(free.x, 0.5f);
  EXPECT_NEAR(free.y, 640.0f / 720.0f, 1e-6);
  EXPECT_EQ(map->GetScale({2000, 2000}, true), Vec2(1, 1));
  // A zero width gives scale 1, not 0, which would make the map vanish.
  EXPECT_EQ(map->GetScale({0, 500}, true), Vec2(1, 1));
}

TEST_F(TiledMap, ScrollHelpersLeaveAPointInTheMiddleAlone) {
  // Window 720 x 1280 and the map at the origin: (360, 640) is mid-screen.
  EXPECT_EQ(map->MapMove_GetMove({360, 640}, {100, 100}, {50, 50}), Vec2(0, 0));
  // With the second point at x 10 the result is the difference, 20 - 10 = 10. With it at 30 the
  // difference would be -10, and no move is given.
  EXPECT_EQ(map->MapMove_GetMove({20, 640}, {10, 640}, {50, 50}), Vec2(10, 0));
  EXPECT_EQ(map->MapMove_GetMove({20, 640}, {30, 640}, {50, 50}), Vec2(0, 0));
  EXPECT_EQ(map->MapMove_GetPosition({360, 640}, {50, 50}), Vec2(0, 0));
  // x 20 is 30 short of the margin of 50, and that is how far the map is shifted.
  EXPECT_EQ(map->MapMove_GetPosition({20, 640}, {50, 50}).x, 30);
}

TEST(TiledMapLoading, AMissingMapGivesNullAndALogLine) {
  testing_support::LogCapture log;
  EXPECT_EQ(BaseTiledMap::create("no_such_map.tmx"), nullptr);
  EXPECT_TRUE(log.contains("BaseTiledMap::loadMap, cannot load no_such_map.tmx"));
  int before = eng::assertionCount();
  EXPECT_EQ(BaseTiledMap::create(""), nullptr);
  EXPECT_EQ(eng::assertionCount(), before + 1);
  // This test has no engine fixture, so it empties the pool itself.
  eng::AutoreleasePool::instance().drain();
}
