// Maps written the way the Tiled editor writes them (bare external tile sets,
// margins without columns, group layers, image collections, offsets, and what
// the engine does not draw), drawn through the recording renderer and checked
// quad by quad: each corner's window position and the picture pixel it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "TestSupport.h"
#include "eng/render/TextureCache.h"
#include "eng/scene/Director.h"
#include "eng/tilemap/TMXTiledMap.h"
#include "render/RenderTestUtil.h"

using eng::Rect;
using eng::Size;
using eng::TMXTiledMap;
using eng::Vec2;
using testing_support::LogCapture;
using testing_support::RecordingRenderer;

namespace {

// Which picture corner each quad corner shows, counter-clockwise from the
// quad's bottom-left.
enum class Turn { None, MirrorX, Diagonal };

struct QuadExpect {
  Rect box;      // window points, y up
  Rect picture;  // picture pixels, origin top-left
  Turn turn = Turn::None;
};

// The picture pixels at the quad's bottom-left, bottom-right, top-right and
// top-left corners.
std::vector<Vec2> pictureCorners(const Rect& p, Turn turn) {
  const float l = p.minX(), r = p.maxX(), t = p.minY(), b = p.maxY();
  switch (turn) {
    case Turn::MirrorX: return {{r, b}, {l, b}, {l, t}, {r, t}};
    case Turn::Diagonal:  // x and y of the picture swapped
      return {{r, t}, {r, b}, {l, b}, {l, t}};
    case Turn::None: break;
  }
  return {{l, b}, {r, b}, {r, t}, {l, t}};
}

void expectQuads(const RecordingRenderer::Call& call, Size pictureSize, const std::vector<QuadExpect>& expected,
                 const std::string& what) {
  // Each quad arrives as two triangles over its corners 0-1-2 and 0-2-3.
  constexpr size_t kCorner[4] = {0, 1, 2, 5};
  ASSERT_EQ(call.vertices.size(), expected.size() * 6) << what;
  for (size_t q = 0; q < expected.size(); ++q) {
    const Rect& box = expected[q].box;
    const Vec2 positions[4] = {
        {box.minX(), box.minY()}, {box.maxX(), box.minY()}, {box.maxX(), box.maxY()}, {box.minX(), box.maxY()}};
    const std::vector<Vec2> pixels = pictureCorners(expected[q].picture, expected[q].turn);
    for (size_t k = 0; k < 4; ++k) {
      const eng::Vertex& v = call.vertices[q * 6 + kCorner[k]];
      const std::string where = what + ", quad " + std::to_string(q) + ", corner " + std::to_string(k);
      EXPECT_NEAR(v.pos.x, positions[k].x, 1e-4) << where;
      EXPECT_NEAR(v.pos.y, positions[k].y, 1e-4) << where;
      EXPECT_NEAR(v.u * pictureSize.width, pixels[k].x, 1e-3) << where;
      EXPECT_NEAR(v.v * pictureSize.height, pixels[k].y, 1e-3) << where;
    }
  }
}

struct TiledFeaturesTest : testing_support::EngineFixture {
  testing_support::TempDir dir;

  // The maps of tests/data/tmx/drawn beside the pictures they name, each
  // picture filled with one colour (only its size matters to the quads).
  void SetUp() override {
    EngineFixture::SetUp();
    namespace fs = std::filesystem;
    fs::copy(testing_support::testDataDir() + "tmx/drawn", dir.path(), fs::copy_options::recursive);
    struct Picture {
      const char* name;
      int w, h;
    } pictures[] = {{"plain.png", 12, 8}, {"spaced.png", 16, 11}, {"colours.png", 8, 8}, {"small.png", 4, 4},
                    {"tall.png", 4, 8},   {"strip.png", 8, 4},    {"sun.png", 4, 4}};
    for (const auto& p : pictures) ASSERT_TRUE(render_test::writePng(dir.file(p.name), p.w, p.h, {200, 100, 50, 255}));
  }
  void TearDown() override {
    EngineFixture::TearDown();
    eng::AutoreleasePool::instance().drain();
    eng::TextureCache::instance().removeAll();
  }

  TMXTiledMap* load(const std::string& name) {
    TMXTiledMap* map = TMXTiledMap::create(dir.file(name));
    if (map) scene->addChild(map);
    return map;
  }
  std::vector<RecordingRenderer::Call> draw() {
    RecordingRenderer r;
    eng::Director::instance().drawScene(r);
    return r.calls;
  }
};

// A 4 x 4 cell at column c, row r of a grid with the given margin and spacing.
Rect gridCell(int c, int r, int margin = 0, int spacing = 0) {
  return {static_cast<float>(margin + c * (4 + spacing)), static_cast<float>(margin + r * (4 + spacing)), 4, 4};
}

}  // namespace

TEST_F(TiledFeaturesTest, SetsWithoutColumnsTakeTheirGridFromThePictureCountingTheMarginOnce) {
  LogCapture log;
  TMXTiledMap* map = load("bare_sets.tmx");
  ASSERT_NE(map, nullptr);
  const auto calls = draw();
  EXPECT_FALSE(log.contains("name no tile")) << "every tile has its picture part";
  ASSERT_EQ(calls.size(), 3u);

  struct Case {
    const char* set;
    int margin, spacing;
  } cases[] = {{"plain", 0, 0}, {"spaced_sized", 2, 1}, {"spaced_bare", 2, 1}};
  const auto& sets = map->getTilesets();
  ASSERT_EQ(sets.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(sets[i].name, c.set);
    EXPECT_EQ(sets[i].columns, 3) << c.set;
    EXPECT_EQ(sets[i].tileCount, 6) << c.set;
    // Row 0 of the 3 x 2 map along the top (y 4), gids in picture order.
    std::vector<QuadExpect> quads;
    for (int t = 0; t < 6; ++t) {
      const Rect box(static_cast<float>((t % 3) * 4), t < 3 ? 4.0f : 0.0f, 4, 4);
      quads.push_back({box, gridCell(t % 3, t / 3, c.margin, c.spacing)});
    }
    if (i == 0) quads[5].turn = Turn::MirrorX;  // its last tile is flipped in the file
    expectQuads(calls[i], i == 0 ? Size(12, 8) : Size(16, 11), quads, c.set);
  }
}

TEST_F(TiledFeaturesTest, GroupsApplyVisibilityOpacityAndOffsetToWhatTheyHoldNestedToo) {
  LogCapture log;
  TMXTiledMap* map = load("groups.tmx");
  ASSERT_NE(map, nullptr);

  // Every tile layer is found by its own name, in document order.
  std::vector<std::string> names;
  for (auto* layer : map->getLayers()) names.push_back(layer->getLayerName());
  EXPECT_EQ(names, (std::vector<std::string>{"floor", "map_bg", "map_tag", "secret", "top"}));
  ASSERT_NE(map->getLayer("map_tag"), nullptr);
  EXPECT_EQ(map->getTileGIDAt("map_tag", {1, 0}), 3u);
  EXPECT_EQ(map->getLayer("map_tag")->getParent()->getName(), "marks");
  // Children of the map in document order; the group without tile layers has no node.
  std::vector<std::string> top;
  for (auto* child : map->getChildren())
    top.push_back(child->getName() + "@" + std::to_string(child->getLocalZOrder()));
  EXPECT_EQ(top, (std::vector<std::string>{"floor@0", "board@1", "hidden@2", "top@3"}));
  EXPECT_EQ(map->getGroups().size(), 5u);
  EXPECT_EQ(map->getGroups()[0].properties.at("role").value, "play area");

  auto calls = draw();
  ASSERT_EQ(calls.size(), 4u) << "the hidden group draws nothing";
  const Size picture(8, 8);
  expectQuads(calls[0], picture, {{{0, 0, 4, 4}, gridCell(0, 0)}, {{4, 0, 4, 4}, gridCell(0, 0)}}, "floor");
  // "board" moves 8 right, 4 up; half of half opacity.
  expectQuads(calls[1], picture, {{{8, 4, 4, 4}, gridCell(1, 0)}}, "map_bg");
  EXPECT_EQ(calls[1].vertices[0].color.a, 64);
  // "marks" adds 2 right, 2 down; the layer 1 more right.
  expectQuads(calls[2], picture, {{{4 + 8 + 2 + 1, 4 - 2, 4, 4}, gridCell(0, 1)}}, "map_tag");
  EXPECT_EQ(calls[2].vertices[0].color.a, 128);
  expectQuads(calls[3], picture, {{{4, 0, 4, 4}, gridCell(1, 1)}}, "top");
  EXPECT_EQ(calls[3].vertices[0].color.a, 255);

  // The game hides its tag layer by name wherever it sits; showing the
  // hidden group brings out its nested layer.
  map->getLayer("map_tag")->setVisible(false);
  map->getChildByName("hidden")->setVisible(true);
  calls = draw();
  ASSERT_EQ(calls.size(), 4u);
  expectQuads(calls[2], picture, {{{0, 0, 4, 4}, gridCell(1, 1)}, {{4, 0, 4, 4}, gridCell(1, 1)}}, "secret");
}

TEST_F(TiledFeaturesTest, ImageCollectionTilesDrawTheirOwnPicturesInRenderOrder) {
  LogCapture log;
  TMXTiledMap* map = load("collection.tmx");
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(log.contains("tile set 'props': 1 tile pictures cannot be read (the first: 'gone.png')"));
  const auto calls = draw();
  EXPECT_TRUE(log.contains("'things', 1 tiles name no tile"));

  // small, tall, strip, then tall again: one call per run of one picture.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_NE(calls[0].textureUid, calls[1].textureUid);
  EXPECT_NE(calls[1].textureUid, calls[2].textureUid);
  EXPECT_EQ(calls[3].textureUid, calls[1].textureUid);
  expectQuads(calls[0], {4, 4}, {{{0, 4, 4, 4}, {0, 0, 4, 4}}}, "small");
  // Taller than its cell: stands on the cell's bottom-left and rises above it.
  expectQuads(calls[1], {4, 8}, {{{4, 4, 4, 8}, {0, 0, 4, 8}}}, "tall");
  expectQuads(calls[2], {8, 4}, {{{8, 4, 4, 3}, {2, 1, 4, 3}}}, "strip part");
  // Turned by the diagonal flip: 8 wide, 4 high.
  expectQuads(calls[3], {4, 8}, {{{8, 0, 8, 4}, {0, 0, 4, 8}, Turn::Diagonal}}, "tall turned");
}

TEST_F(TiledFeaturesTest, TileOffsetsAndLayerOffsetsMoveTheQuads) {
  LogCapture log;
  ASSERT_NE(load("offsets.tmx"), nullptr);
  const auto calls = draw();
  ASSERT_EQ(calls.size(), 3u);
  const Size picture(8, 8);
  // The set's offset: 1 right, 2 down.
  expectQuads(calls[0], picture, {{{1, -2, 4, 4}, gridCell(0, 0)}, {{5, -2, 4, 4}, gridCell(1, 0)}}, "tile offset");
  // The layer's offset: 3 right, 5 up.
  expectQuads(calls[1], picture, {{{3, 5, 4, 4}, gridCell(0, 0)}}, "layer offset");
  // Both, the layer's fractions rounded to the nearest pixel (halves up) as
  // Tiled draws them: -1.5 to -1 and 0.5 (down) to 1.
  expectQuads(calls[2], picture, {{{4 + 1 - 1, -2 - 1, 4, 4}, gridCell(0, 0)}}, "both");
}

TEST_F(TiledFeaturesTest, EachFeatureNotDrawnIsOneWarningPerMapNamingWhoUsesIt) {
  LogCapture log;
  eng::setLogLevel(eng::LogLevel::Warning);  // what is seen below is a warning at least
  TMXTiledMap* map = load("unsupported.tmx");
  ASSERT_NE(map, nullptr);
  const char* lines[] = {
      "uses parallax, which this engine does not draw (layer 'sea', group 'sky')",
      "uses repeated image layers, which this engine does not draw (layer 'sun')",
      "uses shape objects, which this engine does not draw (layer 'lights')",
      "uses tile animations, which this engine does not draw (tile set 'water' (2 tiles))",
      "uses tile render size, which this engine does not draw (tile set 'water')",
      "uses tint colours, which this engine does not draw (layer 'sea', group 'sky')",
  };
  for (const char* line : lines) EXPECT_EQ(log.count(line), 1) << line;
  EXPECT_EQ(log.count("docs/tilemap.md"), 6);

  // The tiles draw as if the features were absent: still, untinted, in
  // place; the sun once.
  const auto calls = draw();
  ASSERT_EQ(calls.size(), 5u);
  expectQuads(calls[0], {8, 8}, {{{0, 0, 4, 4}, gridCell(0, 0)}}, "sea");
  expectQuads(calls[1], {8, 8}, {{{0, 0, 4, 4}, gridCell(0, 1)}}, "clouds");
  EXPECT_EQ(calls[0].vertices[0].color, eng::Color4B(255, 255, 255, 255));

  // A second map logs its own lines again; drawing adds none.
  log.clear();
  draw();
  EXPECT_EQ(log.count("docs/tilemap.md"), 0);
  map->initWithFile(dir.file("unsupported.tmx"));
  EXPECT_EQ(log.count("docs/tilemap.md"), 6);
}

TEST_F(TiledFeaturesTest, RenderOrderDecidesWhichOverlappingTileIsOnTop) {
  // 2 x 2 cells of 4 x 4 with a tall picture: the quads come out in the order
  // the map's render order names.
  struct Case {
    eng::TmxRenderOrder order;
    std::vector<Vec2> corners;  // bottom-left of each quad, in drawing order
  } cases[] = {
      {eng::TmxRenderOrder::RightDown, {{0, 4}, {4, 4}, {0, 0}, {4, 0}}},
      {eng::TmxRenderOrder::RightUp, {{0, 0}, {4, 0}, {0, 4}, {4, 4}}},
      {eng::TmxRenderOrder::LeftDown, {{4, 4}, {0, 4}, {4, 0}, {0, 0}}},
      {eng::TmxRenderOrder::LeftUp, {{4, 0}, {0, 0}, {4, 4}, {0, 4}}},
  };
  for (const auto& c : cases) {
    eng::TmxMapData data;
    data.width = data.height = 2;
    data.tileWidth = data.tileHeight = 4;
    data.renderOrder = c.order;
    eng::TmxTileset set;
    set.name = "tall";
    set.firstGid = 1;
    set.tileWidth = 4;
    set.tileHeight = 8;
    set.imagePath = dir.file("tall.png");
    data.tilesets.push_back(set);
    eng::TmxLayer layer;
    layer.width = layer.height = 2;
    layer.gids = {1, 1, 1, 1};
    data.layers.push_back(layer);
    TMXTiledMap* map = TMXTiledMap::createWithData(data);
    scene->addChild(map);
    const auto calls = draw();
    ASSERT_EQ(calls.size(), 1u);
    std::vector<QuadExpect> quads;
    for (const Vec2& at : c.corners) quads.push_back({{at.x, at.y, 4, 8}, {0, 0, 4, 8}});
    expectQuads(calls[0], {4, 8}, quads, "order " + std::to_string(static_cast<int>(c.order)));
    map->removeFromParent();
  }
}
