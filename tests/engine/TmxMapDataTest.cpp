/*
 * Checks the parser that turns TMX map text into layers, groups, tile sets and properties without
 * drawing anything. Input comes either from fixture files or from short maps put together by the
 * string helpers below, and a rejected map yields an empty result plus a log line. Tile values
 * carry flip flags in the same number as the global id, so the tests compare raw values as well as
 * the separated parts. The last test builds compressed layers in memory to reach the limits on
 * cells and drawn tiles.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <map>

#include "EngineScope.h"
#include "RejectionCases.h"
#include "TestSupport.h"
#include "eng/platform/FileUtils.h"
#include "eng/tilemap/TmxMapData.h"

using eng::TmxLayer;
using eng::TmxLoadOptions;
using eng::TmxMapData;
using testing_support::LogCapture;
using testing_support::testDataDir;

namespace {
namespace Flip = eng::TmxFlip;

// The grid every fixture map holds; the four files differ only in how
// <data> is encoded (made with Python's base64, zlib and gzip modules).
const std::vector<uint32_t> kGround = {
    1, 2, 3, 4, 5, 6, 7, 8, 0, Flip::kHorizontal | 2, Flip::kVertical | 1, Flip::kDiagonal | 3};
// Cells run row by row, four to a row, so index y * 4 + x: 10 sits at index 5, which is (1, 1),
// and 11 at index 10, which is (2, 2). The zeros before 10 matter, since the first used gid
// decides the layer's tile set.
const std::vector<uint32_t> kMarkers = {0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 11, Flip::kHorizontal | 12};

std::string fixture(const std::string& name) { return testDataDir() + "tmx/" + name; }

// A 4 x 1 map with 16 px tiles around `body`.
std::string smallMap(const std::string& body, const std::string& mapAttrs = "orientation=\"orthogonal\"") {
  // The second argument replaces the default orientation instead of adding to it, so a caller that
  // needs both must repeat the orientation, as the render order test does.
  return "<map width=\"4\" height=\"1\" tilewidth=\"16\" tileheight=\"16\" " + mapAttrs + ">" + body + "</map>";
}

// The size matches smallMap's single row of four, so `text` has to supply four cells: four CSV
// values, or 16 bytes once base64 and any compression are undone.
std::string layerWith(const std::string& dataAttrs, const std::string& text) {
  return "<layer name=\"l\" width=\"4\" height=\"1\"><data " + dataAttrs + ">" + text + "</data></layer>";
}

// Reads through rawGidAt, not the stored vector, so the comparison also covers the accessor's row
// order. The flip flags stay in the values.
std::vector<uint32_t> rawGrid(const TmxLayer& l) {
  std::vector<uint32_t> out;
  for (int y = 0; y < l.height; ++y)
    for (int x = 0; x < l.width; ++x) out.push_back(l.rawGidAt(x, y));
  return out;
}
}  // namespace

// The parameter is a fixture file name. The tests need no set-up of their own, so the class body
// is empty.
class TmxEncodings : public ::testing::TestWithParam<const char*> {};

TEST_P(TmxEncodings, EveryEncodingReadsTheSameMap) {
  auto map = TmxMapData::loadFile(fixture(GetParam()));
  ASSERT_TRUE(map);
  EXPECT_EQ(map->width, 4);
  EXPECT_EQ(map->height, 3);
  EXPECT_EQ(map->tileWidth, 16);
  EXPECT_EQ(map->tileHeight, 16);
  ASSERT_EQ(map->layers.size(), 2u);

  const TmxLayer* ground = map->layer("ground");
  ASSERT_TRUE(ground);
  EXPECT_EQ(rawGrid(*ground), kGround);
  EXPECT_TRUE(ground->visible);
  EXPECT_FLOAT_EQ(ground->opacity, 1.0f);

  const TmxLayer* markers = map->layer("map_tag");
  ASSERT_TRUE(markers);
  EXPECT_EQ(rawGrid(*markers), kMarkers);
  EXPECT_FALSE(markers->visible);
  EXPECT_FLOAT_EQ(markers->opacity, 0.5f);
  EXPECT_EQ(markers->properties.at("role").value, "markers");
}

INSTANTIATE_TEST_SUITE_P(Files, TmxEncodings,
                         ::testing::Values("map_csv.tmx", "map_base64.tmx", "map_zlib.tmx", "map_gzip.tmx"));

// Uses the last row of the ground grid, where three cells carry one flag each. Cell (1, 2) is
// index 2 * 4 + 1 = 9 and holds the horizontal flag with 2: gidAt must give the bare 2 and flagsAt
// the bare flag. Cell (0, 0) shows that an unflagged tile reports no flags.
TEST(TmxMapData, FlipFlagsAreStrippedAndKeptApart) {
  auto map = TmxMapData::loadFile(fixture("map_csv.tmx"));
  ASSERT_TRUE(map);
  const TmxLayer& g = *map->layer("ground");
  EXPECT_EQ(g.gidAt(1, 2), 2u);
  EXPECT_EQ(g.flagsAt(1, 2), Flip::kHorizontal);
  EXPECT_EQ(g.gidAt(2, 2), 1u);
  EXPECT_EQ(g.flagsAt(2, 2), Flip::kVertical);
  EXPECT_EQ(g.gidAt(3, 2), 3u);
  EXPECT_EQ(g.flagsAt(3, 2), Flip::kDiagonal);
  EXPECT_EQ(g.gidAt(0, 0), 1u);
  EXPECT_EQ(g.flagsAt(0, 0), 0u);
  // Outside the layer reads as empty.
  for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 3}}) EXPECT_EQ(g.rawGidAt(x, y), 0u);
}

TEST(TmxMapData, EmbeddedAndExternalTileSets) {
  auto map = TmxMapData::loadFile(fixture("map_csv.tmx"));
  ASSERT_TRUE(map);
  ASSERT_EQ(map->tilesets.size(), 2u);
  const auto& terrain = map->tilesets[0];
  EXPECT_EQ(terrain.name, "terrain");
  EXPECT_EQ(terrain.firstGid, 1u);
  EXPECT_EQ(terrain.source, "");
  EXPECT_EQ(terrain.tileWidth, 16);
  EXPECT_EQ(terrain.spacing, 2);
  EXPECT_EQ(terrain.margin, 1);
  // Eight tiles agree with the picture: (72 - 1 + 2) / 18 = 4 columns and (36 - 1 + 2) / 18 = 2
  // rows, where 18 is the tile size plus spacing.
  EXPECT_EQ(terrain.tileCount, 8);
  EXPECT_EQ(terrain.columns, 4);
  EXPECT_EQ(terrain.imageSource, "img/terrain.png");
  EXPECT_EQ(terrain.imagePath, fixture("img/terrain.png"));
  EXPECT_EQ(terrain.imageWidth, 72);
  EXPECT_EQ(terrain.imageHeight, 36);

  const auto& items = map->tilesets[1];
  EXPECT_EQ(items.name, "items");
  EXPECT_EQ(items.firstGid, 9u);
  EXPECT_EQ(items.source, "tsx/items.tsx");
  EXPECT_EQ(items.tileCount, 4);
  EXPECT_EQ(items.columns, 2);
  // The image is named relative to the .tsx, not to the map.
  EXPECT_EQ(items.imageSource, "../img/items.png");
  // Starting from tsx/, the "../" step leads back to the map's folder, so the stored path is
  // already normalised and comes out without "tsx/../".
  EXPECT_EQ(items.imagePath, fixture("img/items.png"));

  EXPECT_EQ(map->properties.at("level").value, "1001");
  EXPECT_EQ(map->properties.at("level").type, "int");
  EXPECT_EQ(map->properties.at("title").type, "string");
}

TEST(TmxMapData, LayerTileSetIsTheSetOfItsFirstUsedGid) {
  auto map = TmxMapData::loadFile(fixture("map_csv.tmx"));
  ASSERT_TRUE(map);
  const TmxLayer& ground = *map->layer("ground");
  const TmxLayer& markers = *map->layer("map_tag");
  ASSERT_TRUE(map->tilesetForLayer(ground));
  EXPECT_EQ(map->tilesetForLayer(ground)->name, "terrain");
  EXPECT_EQ(map->firstGidForLayer(ground), 1u);
  ASSERT_TRUE(map->tilesetForLayer(markers));
  EXPECT_EQ(map->tilesetForLayer(markers)->name, "items");
  EXPECT_EQ(map->firstGidForLayer(markers), 9u);
  // Index within the set of the tile at (1, 1): gid 10 in a set starting at 9.
  EXPECT_EQ(markers.gidAt(1, 1) - map->firstGidForLayer(markers) + 1, 2u);

  EXPECT_EQ(map->tilesetForGid(0), nullptr);
  // Terrain covers gids 1 to 8, so 8 and 9 lie on either side of the border between the two sets.
  // Gid 0 means no tile and belongs to no set.
  EXPECT_EQ(map->tilesetForGid(8)->name, "terrain");
  EXPECT_EQ(map->tilesetForGid(9)->name, "items");
  EXPECT_EQ(map->tilesetForGid(Flip::kHorizontal | 9)->name, "items");
  EXPECT_EQ(map->layer("missing"), nullptr);
}

// With four zeros there is no used gid to choose a set by. The first gid is then 0, so callers
// cannot subtract it to get a meaningful index; they have to check for the null set first.
TEST(TmxMapData, EmptyLayerHasNoTileSet) {
  auto map = TmxMapData::parse(smallMap(layerWith("encoding=\"csv\"", "0,0,0,0")));
  ASSERT_TRUE(map);
  EXPECT_EQ(map->tilesetForLayer(map->layers[0]), nullptr);
  EXPECT_EQ(map->firstGidForLayer(map->layers[0]), 0u);
}

TEST(TmxMapData, TilePropertiesByGlobalId) {
  auto map = TmxMapData::loadFile(fixture("map_csv.tmx"));
  ASSERT_TRUE(map);
  EXPECT_EQ(map->tileProperty(2, "kind"), "water");
  // A raw cell value works as a key too: the flag must be masked off before the lookup, or this
  // number would match no tile.
  EXPECT_EQ(map->tileProperty(Flip::kHorizontal | 2, "kind"), "water");
  ASSERT_TRUE(map->tileProperties(5));
  EXPECT_EQ(map->tileProperties(5)->at("cost").value, "3");
  EXPECT_EQ(map->tileProperties(5)->at("cost").type, "int");
  // External set: gid 11 is its local tile 2; multi-line values come from element text.
  EXPECT_EQ(map->tileProperty(11, "score"), "50");
  EXPECT_EQ(map->tileProperty(11, "note"), "first line\nsecond line");

  // The two lookups report absence differently: tileProperty gives an empty string for an unknown
  // tile or name, while tileProperties gives a null pointer. An empty result from the first
  // therefore cannot tell a missing property from one set to an empty value.
  EXPECT_EQ(map->tileProperty(2, "missing"), "");
  EXPECT_EQ(map->tileProperties(1), nullptr);
  EXPECT_EQ(map->tileProperties(0), nullptr);
  EXPECT_EQ(map->tileProperty(999, "kind"), "");
}

TEST(TmxMapData, WhatIsNotDrawnIsNotedByFeatureWithWhoUsesIt) {
  auto simple = TmxMapData::loadFile(fixture("map_csv.tmx"));
  ASSERT_TRUE(simple);
  using Notes = std::map<std::string, std::vector<std::string>>;
  // The whole map is compared, so an unexpected extra note fails the test just as a missing one
  // does. A note does not make the load fail.
  EXPECT_EQ(simple->unsupported, (Notes{{"shape objects", {"layer 'spawns'"}}}));

  auto all = TmxMapData::loadFile(fixture("drawn/unsupported.tmx"));
  ASSERT_TRUE(all);
  EXPECT_EQ(all->unsupported, (Notes{{"shape objects", {"layer 'lights'"}},
                                     {"repeated image layers", {"layer 'sun'"}},
                                     {"parallax", {"layer 'sea'", "group 'sky'"}},
                                     {"tint colours", {"layer 'sea'", "group 'sky'"}},
                                     {"tile animations", {"tile set 'water' (2 tiles)"}},
                                     {"tile render size", {"tile set 'water'"}}}));
  // The tile layers are read as usual, the one inside the group too.
  ASSERT_EQ(all->layers.size(), 3u);
  EXPECT_EQ(all->layers[1].name, "clouds");
  EXPECT_EQ(all->layers[1].group, 0);
}

TEST(TmxMapData, GroupsAreReadNestedWithTheirLayersInDocumentOrder) {
  // Parents are given as indices into the groups vector, with -1 for the top level. Document order
  // makes "hidden" index 3, so "deeper" names 3 as its parent, and the layer "secret" inside it
  // names 4. A parent therefore precedes its children in the vector.
  auto map = TmxMapData::loadFile(fixture("drawn/groups.tmx"));
  ASSERT_TRUE(map);
  struct Group {
    std::string name;
    int parent;
    bool visible;
    float opacity, offsetX, offsetY;
  };
  // Each group keeps its own values; nothing is inherited while reading. "deeper" stays visible
  // although its parent is hidden, and "marks" has opacity 1 inside a parent at 0.5. Whoever draws
  // the map has to combine them along the parent chain.
  const Group groups[] = {{"board", -1, true, 0.5f, 8, -4},
                          {"marks", 0, true, 1, 2, 2},
                          {"empty", 0, true, 1, 0, 0},
                          {"hidden", -1, false, 1, 0, 0},
                          {"deeper", 3, true, 1, 0, 0}};
  ASSERT_EQ(map->groups.size(), std::size(groups));
  for (size_t i = 0; i < std::size(groups); ++i) {
    const auto& g = map->groups[i];
    EXPECT_EQ(g.name, groups[i].name);
    EXPECT_EQ(g.group, groups[i].parent) << g.name;
    EXPECT_EQ(g.visible, groups[i].visible) << g.name;
    EXPECT_FLOAT_EQ(g.opacity, groups[i].opacity) << g.name;
    EXPECT_FLOAT_EQ(g.offsetX, groups[i].offsetX) << g.name;
    EXPECT_FLOAT_EQ(g.offsetY, groups[i].offsetY) << g.name;
  }
  EXPECT_EQ(map->groups[0].properties.at("role").value, "play area");

  struct Layer {
    std::string name;
    int group;
    float opacity, offsetX;
  };
  // Layer values are likewise uncombined: "map_tag" has offsetX 1, although the groups around it
  // shift by 2 and 8.
  const Layer layers[] = {
      {"floor", -1, 1, 0}, {"map_bg", 0, 0.5f, 0}, {"map_tag", 1, 1, 1}, {"secret", 4, 1, 0}, {"top", -1, 1, 0}};
  ASSERT_EQ(map->layers.size(), std::size(layers));
  for (size_t i = 0; i < std::size(layers); ++i) {
    EXPECT_EQ(map->layers[i].name, layers[i].name);
    EXPECT_EQ(map->layers[i].group, layers[i].group) << layers[i].name;
    EXPECT_FLOAT_EQ(map->layers[i].opacity, layers[i].opacity) << layers[i].name;
    EXPECT_FLOAT_EQ(map->layers[i].offsetX, layers[i].offsetX) << layers[i].name;
  }
  // Found by its own name inside two groups.
  ASSERT_TRUE(map->layer("map_tag"));
  EXPECT_EQ(map->layer("map_tag")->gidAt(1, 0), 3u);
  EXPECT_TRUE(map->unsupported.empty());
}

TEST(TmxMapData, TileOffsetsAndImageCollectionTiles) {
  auto offsets = TmxMapData::loadFile(fixture("drawn/offsets.tmx"));
  ASSERT_TRUE(offsets);
  EXPECT_EQ(offsets->tilesets[0].tileOffsetX, 1);
  EXPECT_EQ(offsets->tilesets[0].tileOffsetY, 2);
  EXPECT_EQ(offsets->tilesets[1].tileOffsetX, 0);
  EXPECT_FLOAT_EQ(offsets->layers[2].offsetX, -1.5f);
  EXPECT_FLOAT_EQ(offsets->layers[2].offsetY, 0.5f);

  auto collection = TmxMapData::loadFile(fixture("drawn/collection.tmx"));
  ASSERT_TRUE(collection);
  const auto& set = collection->tilesets[0];
  EXPECT_TRUE(set.isImageCollection());
  EXPECT_FALSE(offsets->tilesets[0].isImageCollection());
  // The images are looked up by key, not by position: key 5 exists with only four entries, so keys
  // may have gaps and a loop from 0 to the count would miss some.
  ASSERT_EQ(set.tileImages.size(), 4u);
  const auto& strip = set.tileImages.at(5);
  EXPECT_EQ(strip.source, "strip.png");
  EXPECT_EQ(strip.path, fixture("drawn/strip.png"));
  EXPECT_EQ(strip.width, 8);
  EXPECT_EQ(strip.height, 4);
  EXPECT_EQ(strip.x, 2);
  EXPECT_EQ(strip.y, 1);
  // The part used is a rectangle inside the picture: x 2 + 4 = 6 fits the width of 8, and y 1 + 3
  // = 4 reaches the bottom edge exactly.
  EXPECT_EQ(strip.rectWidth, 4);
  EXPECT_EQ(strip.rectHeight, 3);
  EXPECT_EQ(set.tileImages.at(3).rectWidth, 0);  // the whole picture
  EXPECT_EQ(set.columns, 0);
  EXPECT_EQ(set.tileCount, 4);
}

TEST(TmxMapData, GridFromThePictureSizeCountsTheMarginOnce) {
  struct Case {
    const char* attrs;
    int columns, tileCount;
  } cases[] = {
      // 2 + 3 x 4 + 2 x 1 = 16: the margin on the leading edges only.
      {R"(margin="2" spacing="1"><image source="a.png" width="16" height="11"/>)", 3, 6},
      // The margin on all four edges gives the same grid.
      {R"(margin="2" spacing="1"><image source="a.png" width="18" height="13"/>)", 3, 6},
      {R"(><image source="a.png" width="12" height="8"/>)", 3, 6},
      {R"(><image source="a.png" width="11" height="8"/>)", 2, 4},
      // What the file gives is kept.
      {R"(columns="1" tilecount="2"><image source="a.png" width="12" height="8"/>)", 1, 2},
      {R"(><image source="a.png"/>)", 0, 0},  // left to the loaded picture
  };
  // The leading margin is taken off once and one spacing is added, because the last tile has none
  // after it: (16 - 2 + 1) / 5 = 3 columns and (11 - 2 + 1) / 5 = 2 rows, so 6 tiles. Subtracting
  // the margin twice would leave 13 / 5 = 2 columns. Division rounds down, so a width of 11 with 4
  // px tiles holds 2 columns and the rest is ignored.
  for (const auto& c : cases) {
    auto map = TmxMapData::parse(smallMap(
        std::string(R"(<tileset firstgid="1" name="s" tilewidth="4" tileheight="4" )") + c.attrs + "</tileset>"));
    ASSERT_TRUE(map) << c.attrs;
    EXPECT_EQ(map->tilesets[0].columns, c.columns) << c.attrs;
    EXPECT_EQ(map->tilesets[0].tileCount, c.tileCount) << c.attrs;
  }
}

TEST(TmxMapData, RenderOrderIsRead) {
  struct Case {
    const char* attr;
    eng::TmxRenderOrder order;
  } cases[] = {{"", eng::TmxRenderOrder::RightDown},
               {R"(renderorder="right-up")", eng::TmxRenderOrder::RightUp},
               {R"(renderorder="left-down")", eng::TmxRenderOrder::LeftDown},
               {R"(renderorder="left-up")", eng::TmxRenderOrder::LeftUp},
               {R"(renderorder="spiral")", eng::TmxRenderOrder::RightDown}};
  for (const auto& c : cases) {
    // A fresh capture per case keeps the spiral message from being seen by another case.
    LogCapture log;
    auto map = TmxMapData::parse(smallMap("", std::string("orientation=\"orthogonal\" ") + c.attr));
    ASSERT_TRUE(map) << c.attr;
    EXPECT_EQ(map->renderOrder, c.order) << c.attr;
    // Compares two booleans, so the warning has to appear for the unknown name and must stay away
    // for the known names and for the absent attribute. An unknown order falls back to RightDown
    // rather than failing the map.
    EXPECT_EQ(log.contains("render order 'spiral' is unknown"),
              std::string(c.attr).find("spiral") != std::string::npos);
  }
}

TEST(TmxMapData, LoadsThroughSearchPaths) {
  testing_support::EngineScope engine;
  eng::FileUtils::instance().setSearchPaths({testDataDir() + "tmx"});
  auto map = TmxMapData::loadFile("map_gzip.tmx");
  ASSERT_TRUE(map);
  // The map was asked for by bare name, yet the image path carries the full folder: relative
  // references are resolved from where the map was found, not from the name passed in.
  EXPECT_EQ(map->tilesets[1].imagePath, fixture("img/items.png"));
}

TEST(TmxMapData, ExternalTileSetGoesThroughTheGivenReader) {
  std::vector<std::string> asked;
  TmxLoadOptions options;
  options.folder = "maps/";
  // The reader stands in for the file system, so no such file has to exist. It records each path
  // it is asked for, which shows that the tile set's source is joined to options.folder and that
  // it is read just once.
  options.readFile = [&](const std::string& path, std::string& out) {
    asked.push_back(path);
    out =
        "<tileset name=\"a\" tilewidth=\"8\" tileheight=\"8\" margin=\"1\" spacing=\"2\">"
        "<image source=\"../img/a.png\" width=\"30\" height=\"20\"/></tileset>";
    return true;
  };
  auto map = TmxMapData::parse(
      smallMap("<tileset firstgid=\"1\" source=\"sets/a.tsx\"/>" + layerWith("encoding=\"csv\"", "1,2,3,4")), options);
  ASSERT_TRUE(map);
  EXPECT_EQ(asked, std::vector<std::string>{"maps/sets/a.tsx"});
  const auto& ts = map->tilesets[0];
  // The image is resolved from the tile set's own folder: maps/sets/ plus ../img/a.png gives
  // maps/img/a.png.
  EXPECT_EQ(ts.imagePath, "maps/img/a.png");
  // Without columns or tilecount the grid comes from the image: (30-1+2)/10 by (20-1+2)/10.
  EXPECT_EQ(ts.columns, 3);
  EXPECT_EQ(ts.tileCount, 6);
}

TEST(TmxMapData, OtherAcceptedDataForms) {
  struct Case {
    const char* what;
    std::string layer;
    std::vector<uint32_t> gids;
  };
  // These spellings differ from the fixtures' but must give the same kind of grid. The first layer
  // states no size and still yields the map's four cells, and a <tile> without a gid reads as 0.
  // One comma after the last value is tolerated, unlike an empty cell in the middle, which the
  // rejection test covers.
  const Case cases[] = {
      {"one <tile> per cell",
       "<layer name=\"l\"><data><tile gid=\"3\"/><tile/><tile gid=\"1\"/>"
       "<tile gid=\"2\"/></data></layer>",
       {3, 0, 1, 2}},
      {"trailing comma and spaces", layerWith("encoding=\"csv\"", "\n 1, 2 ,3,\n4,\n"), {1, 2, 3, 4}},
      {"unpadded base64", layerWith("encoding=\"base64\"", "AQAAAAIAAAADAAAABAAAAA"), {1, 2, 3, 4}},
      {"empty compression attribute",
       layerWith("encoding=\"base64\" compression=\"\"", "AQAAAAIAAAADAAAABAAAAA=="),
       {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    auto map = TmxMapData::parse(smallMap(c.layer));
    ASSERT_TRUE(map) << c.what;
    EXPECT_EQ(map->layers[0].gids, c.gids) << c.what;
  }
}

TEST(TmxMapData, BadInputFailsWithALogLine) {
  const std::string b64 = "encoding=\"base64\"";
  const std::string zlib = "encoding=\"base64\" compression=\"zlib\"";
  const std::string gzip = "encoding=\"base64\" compression=\"gzip\"";
  const std::string csv = "encoding=\"csv\"";
  // Each entry has a title, the map text and part of a message. Several sit just past a boundary:
  // 65536 x 65536 is 2^32, which would wrap to 0 in 32 bits, and 4294967296 is one more than a
  // 32-bit cell can hold. The truncated base64 has 21 digits, and the single one left after five
  // groups of four cannot make a byte, whereas the accepted unpadded form has 22.
  expectAllRejected(
      {
          {"not XML", "<map width=\"4\"", "is not valid XML"},
          {"empty input", "", "is not valid XML"},
          {"wrong root", "<tileset/>", "no <map> root"},
          {"isometric", smallMap("", "orientation=\"isometric\""), "orientation 'isometric' is not supported"},
          {"infinite", smallMap("", "infinite=\"1\""), "infinite maps are not supported"},
          {"zero tile size", "<map width=\"4\" height=\"1\" tilewidth=\"0\" tileheight=\"16\"/>", "is unusable"},
          {"malformed number", "<map width=\"4x\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"/>",
           "bad width=\"4x\""},
          {"huge map", "<map width=\"65536\" height=\"65536\" tilewidth=\"1\" tileheight=\"1\"/>", "is unusable"},
          {"layer without data", smallMap("<layer name=\"l\"/>"), "has no <data>"},
          {"CSV too short", smallMap(layerWith(csv, "1,2,3")), "has 3 cells of data, expected 4"},
          {"CSV too long", smallMap(layerWith(csv, "1,2,3,4,5,6")), "has more than 4 cells"},
          {"too many <tile>s",
           smallMap("<layer name=\"l\"><data><tile/><tile/><tile/><tile/><tile/>"
                    "</data></layer>"),
           "has more than 4 cells"},
          {"CSV bad value", smallMap(layerWith(csv, "1,two,3,4")), "bad CSV value 'two'"},
          {"CSV value too big", smallMap(layerWith(csv, "1,2,3,4294967296")), "bad CSV value"},
          {"CSV empty cell", smallMap(layerWith(csv, "1,,3,4")), "bad CSV value ''"},
          {"truncated base64", smallMap(layerWith(b64, "AQAAAAIAAAADAAAABAAAA")), "damaged base64 data"},
          {"base64 junk", smallMap(layerWith(b64, "AQAA*AIAAAADAAAABAAAAA==")), "damaged base64 data"},
          {"base64 too short", smallMap(layerWith(b64, "AQAAAAIAAAADAAAA")), "has 12 bytes of data, expected 16"},
          {"zlib truncated", smallMap(layerWith(zlib, "eJxjZGBgYAJiZiBmAQ==")), "zlib data: stream is truncated"},
          {"zlib corrupt", smallMap(layerWith(zlib, "eJz/////////////")), "zlib data: corrupt data"},
          {"zlib too long", smallMap(layerWith(zlib, "eJxjZGBgYAJiZiBmAWJWIAYAAKAAEA==")), "larger than expected"},
          {"zlib trailing bytes", smallMap(layerWith(zlib, "eJxjZGBgYAJiZiBmAWIAAGAAC1hZWg==")),
           "after the end of the stream"},
          {"gzip bad checksum", smallMap(layerWith(gzip, "H4sIAAAAAAACA2NkYGBgAmJmIGYBYgAQ1AWvEAAAAA==")),
           "gzip data: corrupt data"},
          {"zlib on plain bytes", smallMap(layerWith(zlib, "AQAAAAIAAAADAAAABAAAAA==")), "zlib data: corrupt data"},
          {"zstd", smallMap(layerWith("encoding=\"base64\" compression=\"zstd\"", "KLUv/QBYAA==")),
           "compression 'zstd' is not supported"},
          {"compressed CSV", smallMap(layerWith("encoding=\"csv\" compression=\"zlib\"", "1,2,3,4")),
           "needs base64 encoding"},
          {"unknown encoding", smallMap(layerWith("encoding=\"hex\"", "01020304")), "encoding 'hex' is not supported"},
          {"chunked data", smallMap("<layer name=\"l\"><data encoding=\"csv\"><chunk/></data></layer>"),
           "chunked (infinite) data"},
          {"tileset without firstgid", smallMap("<tileset name=\"t\" tilewidth=\"16\"/>"), "needs a firstgid"},
          {"negative spacing", smallMap("<tileset firstgid=\"1\" spacing=\"-2\"/>"), "has a negative spacing"},
          {"shared firstgid", smallMap("<tileset firstgid=\"1\"/><tileset firstgid=\"1\"/>"), "share firstgid 1"},
          {"missing tsx", smallMap("<tileset firstgid=\"1\" source=\"nowhere/none.tsx\"/>"),
           "cannot read tile set file"},
          {"bad group opacity", smallMap("<group opacity=\"half\">" + layerWith(csv, "1,2,3,4") + "</group>"),
           "<group> has a bad opacity=\"half\""},
          {"bad layer inside a group", smallMap("<group><group>" + layerWith(csv, "1,2,3") + "</group></group>"),
           "has 3 cells of data, expected 4"},
          {"bad layer offset",
           smallMap("<layer name=\"l\" offsetx=\"1e999\"><data encoding=\"csv\">1,2,3,4</data></layer>"),
           "bad offsetx"},
          {"bad tile offset", smallMap("<tileset firstgid=\"1\"><tileoffset x=\"one\"/></tileset>"),
           "<tileoffset> has a bad x=\"one\""},
          {"negative tile picture part",
           smallMap("<tileset firstgid=\"1\"><tile id=\"0\" width=\"-4\">"
                    "<image source=\"a.png\"/></tile></tileset>"),
           "<tile> has a negative width"},
      },
      [](const std::string& in) { return bool(TmxMapData::parse(in)); });
}

TEST(TmxMapData, BrokenTsxFailsTheMap) {
  TmxLoadOptions options;
  // Returning true means the read itself worked, so the failure has to come from parsing the
  // unfinished element. The whole map is refused instead of being loaded without that tile set.
  options.readFile = [](const std::string&, std::string& out) {
    out = "<tileset name=\"a\"";
    return true;
  };
  LogCapture log;
  EXPECT_FALSE(TmxMapData::parse(smallMap("<tileset firstgid=\"1\" source=\"a.tsx\"/>"), options));
  EXPECT_TRUE(log.contains("a.tsx is not valid XML"));
}

TEST(TmxMapData, MissingFileFailsWithALogLine) {
  LogCapture log;
  EXPECT_FALSE(TmxMapData::loadFile(fixture("no_such_map.tmx")));
  EXPECT_TRUE(log.contains("cannot read"));
  EXPECT_FALSE(TmxMapData::loadFile(""));
}

namespace {
// A layer of w x h cells all holding `gid`, as base64 of zlib (small however large).
std::string zlibLayer(const std::string& name, int w, int h, uint32_t gid) {
  std::string cells(size_t(w) * size_t(h) * 4, '\0');
  // Writes the gid into each cell with its lowest byte first: gid 1 becomes 1, 0, 0, 0. For gid 0
  // the loop stops at once, as the string is already filled with zeros.
  for (size_t i = 0; gid != 0 && i < cells.size(); ++i) cells[i] = char((gid >> (8 * (i % 4))) & 255);
  uLongf packedSize = compressBound(uLong(cells.size()));
  std::string packed(packedSize, '\0');
  // packedSize goes in as the room available and comes back as the bytes used, so the resize below
  // has to follow this call. Otherwise the unused tail would be encoded too and count as data
  // after the end of the stream.
  compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(cells.data()),
           uLong(cells.size()));
  packed.resize(packedSize);
  static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (size_t i = 0; i < packed.size(); i += 3) {
    // The cast to uint8_t comes first because char may be signed: a byte such as 0xFF would
    // otherwise widen to a number with all its upper bits set and spoil the other digits.
    uint32_t v = uint32_t(uint8_t(packed[i])) << 16;
    if (i + 1 < packed.size()) v |= uint32_t(uint8_t(packed[i + 1])) << 8;
    if (i + 2 < packed.size()) v |= uint8_t(packed[i + 2]);
    // Three bytes make four digits. A last group of one byte gives two digits and "==", and one of
    // two bytes gives three digits and "=".
    const size_t n = std::min<size_t>(3, packed.size() - i);
    text += kDigits[(v >> 18) & 63];
    text += kDigits[(v >> 12) & 63];
    text += n > 1 ? kDigits[(v >> 6) & 63] : '=';
    text += n > 2 ? kDigits[v & 63] : '=';
  }
  return "<layer name=\"" + name + "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\"><data encoding=\"base64\" compression=\"zlib\">" + text + "</data></layer>";
}
}  // namespace

// A small file may hold layers of any number of cells: over all its layers
// a map holds at most kTmxMaxMapCells cells and kTmxMaxDrawnTiles tiles to
// draw, and the layer that passes either is refused before its data is
// decoded (its data here is damaged, and no line says so).
TEST(TmxMapData, AMapPastItsLimitsIsRefusedBeforeThePassingLayerIsDecoded) {
  const std::string damaged =
      "<layer name=\"last\" width=\"1\" height=\"1\"><data encoding=\"base64\">*</data></layer>";
  // The map itself is 1 x 1, but the layers state their own sizes, so the totals come from the
  // layers and not from the map's width and height.
  auto mapOf = [](const std::string& layers) {
    return "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\">" + layers +
           "</map>";
  };
  {
    // 4096 x 4096 empty cells: the limit itself, taken.
    LogCapture log;
    const std::string full = zlibLayer("full", 4096, 4096, 0);
    EXPECT_TRUE(TmxMapData::parse(mapOf(full)));
    // The full layer uses up all 4096 x 4096 = 16777216 cells, so even a single further cell is
    // too many.
    EXPECT_FALSE(TmxMapData::parse(mapOf(full + damaged)));
    EXPECT_TRUE(log.contains("layer 'last' takes the map past 16777216 cells over all its layers: refused"));
    EXPECT_FALSE(log.contains("damaged"));
  }
  {
    // 1024 x 1024 tiles to draw, then one more.
    LogCapture log;
    // 1024 x 1024 = 1048576 cells is far below the cell limit, so only the limit on drawn tiles
    // can refuse the next layer. The map has no tile set, which shows that the count rests on
    // non-zero gids alone.
    const std::string drawn = zlibLayer("drawn", 1024, 1024, 1);
    EXPECT_TRUE(TmxMapData::parse(mapOf(drawn)));
    EXPECT_FALSE(TmxMapData::parse(mapOf(drawn + zlibLayer("last", 1, 1, 1))));
    EXPECT_TRUE(log.contains("layer 'last' takes the map past 1048576 tiles to draw: refused"));
    // Tile objects count among them.
    EXPECT_FALSE(TmxMapData::parse(mapOf(drawn + "<objectgroup name=\"props\"><object gid=\"1\"/></objectgroup>")));
    EXPECT_TRUE(log.contains("layer 'props' takes the map past 1048576 tiles and objects: refused"));
  }
}
