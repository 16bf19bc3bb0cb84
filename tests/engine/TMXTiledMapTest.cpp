/*
 * Checks how a tiled map is loaded, queried and drawn, using small hand-made pictures and maps
 * plus a committed map file. The drawing tests share one path: a tile-set picture is written to a
 * temporary folder, a map that uses it is built and added to the scene, and the Director draws
 * that scene. The result is examined either as recorded quads, which give exact boxes and texture
 * coordinates, or as pixels read back from an offscreen renderer. Picture rows count downwards
 * while node positions count upwards, so the expected numbers switch between the two directions.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "TestSupport.h"
#include "eng/render/SdlRenderer.h"
#include "eng/render/TextureCache.h"
#include "eng/scene/Director.h"
#include "eng/tilemap/TMXTiledMap.h"
#include "render/RenderTestUtil.h"

using eng::Color4B;
using eng::Rect;
using eng::TMXTiledMap;
using eng::Vec2;
using testing_support::LogCapture;
using testing_support::RecordingRenderer;

namespace {
const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

// Four 4 x 4 tiles (red, green, blue, white) in two columns, with a black
// margin of 1 and black spacing of 1: 11 x 11 pixels. A tile cut at the wrong
// place shows black.
bool writeTileSet(const std::string& path) {
  std::vector<Color4B> px(11 * 11, kBlack);
  const Color4B colours[4] = {kRed, kGreen, kBlue, kWhite};
  // Tiles start every 5 pixels (4 of tile and 1 of spacing) after the margin of 1. Tile 3 is in
  // column 1 and row 1, so its top-left pixel is (1 + 5, 1 + 5) = (6, 6).
  for (int t = 0; t < 4; ++t)
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        px[static_cast<size_t>((1 + (t / 2) * 5 + y) * 11 + 1 + (t % 2) * 5 + x)] = colours[t];
  SDL_Surface* s = render_test::makeSurface(11, 11, px);
  // IMG_SavePNG returns 0 on success. The result is kept in a variable so that the surface is
  // freed whether or not saving worked.
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// 4 x 2 cells of 4 x 4. "ground": row 0 red, green, blue, red flipped
// horizontally; row 1 white, red flipped vertically, red turned clockwise
// (diagonal + horizontal), empty. "cover" (hidden) is all white. "ghosts" uses
// a set whose picture does not exist.
const char* kBoardTmx = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="4" height="2" tilewidth="4" tileheight="4" infinite="0">
 <tileset firstgid="1" name="colours" tilewidth="4" tileheight="4" spacing="1" margin="1" tilecount="4" columns="2">
  <image source="colours.png" width="11" height="11"/>
 </tileset>
 <tileset firstgid="5" name="ghost" tilewidth="4" tileheight="4" tilecount="1" columns="1">
  <image source="ghost.png" width="4" height="4"/>
 </tileset>
 <layer name="ground" width="4" height="2"><data encoding="csv">1,2,3,2147483649,4,1073741825,2684354561,0</data></layer>
 <layer name="cover" width="4" height="2" visible="0"><data encoding="csv">4,4,4,4,4,4,4,4</data></layer>
 <layer name="ghosts" width="4" height="2" opacity="0.5"><data encoding="csv">5,0,0,0,0,0,0,5</data></layer>
</map>
)";

struct TiledMapTest : testing_support::EngineFixture {
  testing_support::TempDir dir;
  // Writes the picture before creating the map, because the map looks for it while loading.
  // ghost.png is deliberately never written. Returns null if the map could not be created, so
  // callers assert on the result before using it; otherwise the map is already in the scene and
  // the next drawScene draws it.
  TMXTiledMap* loadBoard() {
    EXPECT_TRUE(writeTileSet(dir.file("colours.png")));
    dir.write("board.tmx", kBoardTmx);
    TMXTiledMap* map = TMXTiledMap::create(dir.file("board.tmx"));
    if (map) scene->addChild(map);
    return map;
  }
};

std::string fixture(const std::string& name) { return testing_support::testDataDir() + "tmx/" + name; }

// u or v of a tile edge in the 11 x 11 tile-set picture.
float edge(int pixel) { return static_cast<float>(pixel) / 11.0f; }
}  // namespace

TEST_F(TiledMapTest, ReadsSizesLayersGidsTileSetsAndProperties) {
  LogCapture log;  // the fixture's pictures are not committed
  TMXTiledMap* map = TMXTiledMap::create(fixture("map_csv.tmx"));
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getMapSize(), eng::Size(4, 3));
  EXPECT_EQ(map->getTileSize(), eng::Size(16, 16));
  // The content size is cells times tile size: 4 * 16 by 3 * 16.
  EXPECT_EQ(map->getContentSize(), eng::Size(64, 48));
  EXPECT_EQ(map->getProperty("title"), "Small test map");
  EXPECT_TRUE(log.contains("terrain"));

  ASSERT_EQ(map->getLayers().size(), 2u);
  eng::TMXLayer* ground = map->getLayer("ground");
  eng::TMXLayer* tags = map->getLayer("map_tag");
  ASSERT_TRUE(ground && tags);
  EXPECT_EQ(map->getChildByName("map_tag"), tags);
  EXPECT_TRUE(ground->isVisible());
  EXPECT_FALSE(tags->isVisible());
  EXPECT_EQ(tags->getOpacity(), 128);
  EXPECT_EQ(tags->getProperty("role"), "markers");
  EXPECT_EQ(map->getLayer("nope"), nullptr);

  // Besides ordinary cells, the table covers the edges of the 4 x 3 map: -1 and the first index
  // past each side (x = 4, y = 3) must give 0, the same answer as an empty cell or an unknown
  // layer name.
  struct Case {
    const char* layer;
    Vec2 cell;
    uint32_t gid;
  } cases[] = {
      {"ground", {0, 0}, 1},  {"ground", {3, 1}, 8},  {"ground", {0, 2}, 0},
      {"ground", {1, 2}, 2},  // flipped horizontally in the file
      {"ground", {2, 2}, 1},  {"ground", {3, 2}, 3},  {"map_tag", {3, 2}, 12},
      {"ground", {-1, 0}, 0}, {"ground", {4, 0}, 0},  {"ground", {0, 3}, 0},
      {"ground", {0, -1}, 0}, {"missing", {0, 0}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(map->getTileGIDAt(c.layer, c.cell), c.gid) << c.layer << " " << c.cell.x << "," << c.cell.y;
  // The returned gid has its flip bits removed, and they come back only through the optional
  // second argument. A caller that needs the orientation must pass it.
  uint32_t flags = 0;
  EXPECT_EQ(ground->getTileGIDAt({1, 2}, &flags), 2u);
  EXPECT_EQ(flags, eng::TmxFlip::kHorizontal);

  // A set's first gid turns a map-wide gid into an id within that set: gid 12 in "map_tag" is tile
  // 12 - 9 = 3 of "items".
  ASSERT_NE(map->getTilesetForLayer("ground"), nullptr);
  EXPECT_EQ(map->getTilesetForLayer("ground")->name, "terrain");
  EXPECT_EQ(map->getFirstGidForLayer("ground"), 1u);
  ASSERT_NE(map->getTilesetForLayer("map_tag"), nullptr);
  EXPECT_EQ(map->getTilesetForLayer("map_tag")->name, "items");
  EXPECT_EQ(map->getFirstGidForLayer("map_tag"), 9u);
  EXPECT_EQ(map->getTilesetForLayer("missing"), nullptr);
  EXPECT_EQ(map->getFirstGidForLayer("missing"), 0u);

  using Props = std::map<std::string, std::string>;
  EXPECT_EQ(map->getPropertiesForGID(2), (Props{{"kind", "water"}}));
  // Flip bits must be stripped before the lookup, or a flipped tile would lose its properties.
  EXPECT_EQ(map->getPropertiesForGID(eng::TmxFlip::kVertical | 2), (Props{{"kind", "water"}}));
  EXPECT_EQ(map->getPropertiesForGID(5), (Props{{"cost", "3"}}));
  EXPECT_EQ(map->getPropertiesForGID(11), (Props{{"note", "first line\nsecond line"}, {"score", "50"}}));
  // A tile without properties, the empty gid 0 and a gid beyond the sets all give an empty result,
  // so callers need no check beforehand.
  EXPECT_TRUE(map->getPropertiesForGID(1).empty());
  EXPECT_TRUE(map->getPropertiesForGID(0).empty());
  EXPECT_TRUE(map->getPropertiesForGID(999).empty());
}

TEST_F(TiledMapTest, UnreadableFileGivesNullOrAnEmptyMapWithALogLine) {
  LogCapture log;
  EXPECT_EQ(TMXTiledMap::create(fixture("no_such_map.tmx")), nullptr);
  EXPECT_TRUE(log.contains("no_such_map.tmx"));

  // A subclass loads through its own init: a good map, then a bad one empties it.
  struct BoardMap : TMXTiledMap {
    bool load(const std::string& file) { return initWithFile(file); }
  };
  eng::RefPtr<BoardMap> map(new BoardMap());
  // The RefPtr holds its own reference, so the one left by new is given up here. Without this the
  // map would outlive the test.
  map->release();
  ASSERT_TRUE(map->load(fixture("map_csv.tmx")));
  EXPECT_EQ(map->getChildrenCount(), 4u);  // two tile layers, an object layer and an image layer
  // Loading again on the same object must leave nothing of the earlier map: sizes, children and
  // layer lookups are all checked, since a stale layer would still answer with old gids.
  EXPECT_FALSE(map->load(fixture("no_such_map.tmx")));
  EXPECT_EQ(map->getMapSize(), eng::Size());
  EXPECT_EQ(map->getContentSize(), eng::Size());
  EXPECT_EQ(map->getChildrenCount(), 0u);
  EXPECT_EQ(map->getLayer("ground"), nullptr);
  EXPECT_EQ(map->getTileGIDAt("ground", {0, 0}), 0u);
}

TEST_F(TiledMapTest, EachTileIsAQuadAtItsCellWithItsPartOfThePictureRowZeroOnTop) {
  // The capture has to exist before loadBoard, because the missing picture is reported during
  // loading, before anything is drawn.
  LogCapture log;
  TMXTiledMap* map = loadBoard();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(log.contains("'ghost'"));
  RecordingRenderer r;
  eng::Director::instance().drawScene(r);

  // Only "ground" draws: "cover" is hidden and "ghosts" has no picture.
  ASSERT_EQ(r.calls.size(), 1u);
  const auto quads = r.calls[0].quads();
  // The layer has 8 cells and the last one is empty, so it yields 7 quads.
  ASSERT_EQ(quads.size(), 7u);
  // Texture v grows downwards, so an unflipped tile has the larger v at its bottom-left corner.
  // Boxes grow upwards: the map is 8 high, which puts row 0 at y = 4 and row 1 at y = 0. A
  // clockwise turn brings the tile's bottom-right to the bottom-left and its top-left to the
  // top-right, so those two corners read the same as for the mirrored tile.
  const float r0 = edge(1), r1 = edge(5);  // the red tile, left/top and right/bottom
  struct Expect {
    Rect box;
    Vec2 uvBottomLeft, uvTopRight;
  } expected[] = {
      {{0, 4, 4, 4}, {r0, r1}, {r1, r0}},                        // red
      {{4, 4, 4, 4}, {edge(6), r1}, {edge(10), r0}},             // green
      {{8, 4, 4, 4}, {r0, edge(10)}, {r1, edge(6)}},             // blue
      {{12, 4, 4, 4}, {r1, r1}, {r0, r0}},                       // red, mirrored
      {{0, 0, 4, 4}, {edge(6), edge(10)}, {edge(10), edge(6)}},  // white
      {{4, 0, 4, 4}, {r0, r0}, {r1, r1}},                        // red, upside down
      {{8, 0, 4, 4}, {r1, r1}, {r0, r0}},                        // red, turned clockwise
  };
  // Quads come in cell order, along row 0 and then row 1, so the index alone pairs each with its
  // expectation.
  for (size_t i = 0; i < quads.size(); ++i) {
    EXPECT_EQ(quads[i].box, expected[i].box) << i;
    EXPECT_FLOAT_EQ(quads[i].uvBottomLeft.x, expected[i].uvBottomLeft.x) << i;
    EXPECT_FLOAT_EQ(quads[i].uvBottomLeft.y, expected[i].uvBottomLeft.y) << i;
    EXPECT_FLOAT_EQ(quads[i].uvTopRight.x, expected[i].uvTopRight.x) << i;
    EXPECT_FLOAT_EQ(quads[i].uvTopRight.y, expected[i].uvTopRight.y) << i;
  }

  // Showing the hidden layer adds its draw call on top.
  map->getLayer("cover")->setVisible(true);
  // The recorder keeps only the latest scene: 2 calls are this draw's "ground" and "cover", where
  // adding to the earlier draw would give 3.
  eng::Director::instance().drawScene(r);
  ASSERT_EQ(r.calls.size(), 2u);
  EXPECT_EQ(r.calls[1].quads().size(), 8u);
}

TEST_F(TiledMapTest, QuadsFollowTileChangesMovesAndOpacity) {
  LogCapture log;
  TMXTiledMap* map = loadBoard();
  ASSERT_NE(map, nullptr);
  RecordingRenderer r;
  // Drawing once before the edits matters: the later checks then prove that quads already built
  // are updated, not merely built correctly the first time.
  eng::Director::instance().drawScene(r);
  ASSERT_EQ(r.calls.at(0).quads().size(), 7u);

  eng::TMXLayer* ground = map->getLayer("ground");
  // Cell (3, 1) was empty and gains a tile while (0, 0) loses one, so the count stays at 7
  // although both ends of the quad list change.
  ground->setTileGID(3, {3, 1});
  ground->removeTileAt({0, 0});
  ground->setTileGID(3, {9, 9});  // outside: ignored
  EXPECT_EQ(ground->getTileGIDAt({3, 1}), 3u);
  map->setPosition(10, 20);
  // Position and opacity are set on the map, not on the layer, so the quads show that both pass
  // down to children. Cell (1, 0) at (4, 4) moves by (10, 20) to (14, 24), and the alpha becomes
  // 51.
  map->setOpacity(51);
  eng::Director::instance().drawScene(r);
  auto quads = r.calls.at(0).quads();
  ASSERT_EQ(quads.size(), 7u);
  EXPECT_EQ(quads.front().box, Rect(14, 24, 4, 4));  // green is first now
  EXPECT_EQ(quads.back().box, Rect(22, 20, 4, 4));   // the new blue tile
  EXPECT_EQ(quads.back().color, Color4B(255, 255, 255, 51));
}

TEST_F(TiledMapTest, OffscreenPixelsShowRowZeroAlongTheTop) {
  LogCapture log;
  TMXTiledMap* map = loadBoard();
  ASSERT_NE(map, nullptr);
  auto r = eng::SdlRenderer::createOffscreen(16, 8);
  ASSERT_NE(r, nullptr);
  // The window size equals both the target and the map (4 * 4 by 2 * 4), so one map unit covers
  // one pixel and the sample positions below hold.
  eng::Director::instance().setWinSize({16, 8});
  eng::Director::instance().drawScene(*r);
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(r->readPixels(px, w, h));
  ASSERT_EQ(w, 16);
  // Pixel rows count from the top of the window: cell row 0 is pixel rows 0-3.
  const Color4B expected[2][4] = {{kRed, kGreen, kBlue, kRed}, {kWhite, kRed, kRed, kBlack}};
  // Samples inside each cell, 2 pixels from its top-left, away from the tile edges: cell (3, 1) is
  // read at (14, 6). That cell is empty, so it shows the black background.
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 4; ++col)
      EXPECT_TRUE(render_test::near(render_test::pixelAt(px, w, col * 4 + 2, row * 4 + 2), expected[row][col]))
          << "cell " << col << "," << row;
}

// Builds the map data in code instead of parsing a file, which allows a set without a tile count
// and gids that a normal map would not hold.
TEST_F(TiledMapTest, GidsBeyondTheTileSetPictureAreSkippedWithALogLine) {
  ASSERT_TRUE(writeTileSet(dir.file("colours.png")));
  eng::TmxMapData data;
  data.width = 3;
  data.height = 1;
  data.tileWidth = data.tileHeight = 4;
  eng::TmxTileset set;
  set.name = "colours";
  set.firstGid = 1;
  set.tileWidth = set.tileHeight = 4;
  set.margin = set.spacing = 1;
  set.columns = 2;  // no tile count: only the picture bounds the ids
  set.imagePath = dir.file("colours.png");
  data.tilesets.push_back(set);
  eng::TmxLayer layer;
  layer.name = "ground";
  layer.width = 3;
  layer.height = 1;
  // The 11 x 11 picture holds 2 columns and 2 rows, so gid 4 (id 3) is its last tile. Gid 5 (id 4)
  // would start at pixel row 1 + 2 * 5 = 11, just past the picture. The third value is huge but
  // has no flip bits set, so it tests the range check with a far-off id.
  layer.gids = {4, 5, 0x0FFFFFFF};
  data.layers.push_back(layer);

  LogCapture log;
  TMXTiledMap* map = TMXTiledMap::createWithData(data);
  scene->addChild(map);
  RecordingRenderer r;
  eng::Director::instance().drawScene(r);
  ASSERT_EQ(r.calls.size(), 1u);
  ASSERT_EQ(r.calls[0].quads().size(), 1u);
  EXPECT_EQ(r.calls[0].quads()[0].box, Rect(0, 0, 4, 4));
  // Both bad gids are counted in one message, and the valid tile beside them is still drawn.
  EXPECT_TRUE(log.contains("2 tiles"));
}
