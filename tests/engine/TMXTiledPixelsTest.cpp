// Small maps written for these tests, drawn on each renderer and compared
// pixel by pixel with the picture Tiled shows for them, worked out here from
// what the file means: every texel of a tile on its own pixel, flipped as
// the flags say (the diagonal flip first, then the horizontal and the
// vertical one).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "TestSupport.h"
#include "eng/render/TextureCache.h"
#include "eng/tilemap/TMXTiledMap.h"
#include "render/PictureFiles.h"
#include "render/PixelTargets.h"

using eng::Color4B;
using render_test::Picture;
using render_test::PixelTarget;

namespace {

constexpr Color4B kClear{20, 30, 40, 255};

// A colour for every texel of every tile, none repeated.
Color4B texel(int tile, int x, int y) {
  return {uint8_t(x * 31 + 7), uint8_t(y * 29 + 5), uint8_t(60 + tile * 45), 255};
}

// A tile set picture of `columns` x `rows` tiles of `tile` pixels, tiles
// numbered along the rows.
Picture sheet(int columns, int rows, int tile) {
  Picture p(columns * tile, rows * tile, kClear);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.at(x, y) = texel((y / tile) * columns + x / tile, x % tile, y % tile);
  return p;
}

SDL_Surface* surfaceOf(const Picture& p) { return render_test::makeSurface(p.width, p.height, p.pixels); }

bool savePng(const Picture& p, const std::string& path) {
  SDL_Surface* s = surfaceOf(p);
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// Where Tiled takes the texel of a tile's pixel (x, y) from, n pixels a side.
void flippedTexel(uint32_t flags, int n, int x, int y, int& tx, int& ty) {
  const int a = (flags & eng::TmxFlip::kHorizontal) ? n - 1 - x : x;
  const int b = (flags & eng::TmxFlip::kVertical) ? n - 1 - y : y;
  const bool diagonal = (flags & eng::TmxFlip::kDiagonal) != 0;
  tx = diagonal ? b : a;
  ty = diagonal ? a : b;
}

// Paints tile `tile` (n pixels a side) of `from` at (x, y) of `to`, flipped
// as `flags` say.
void paintTile(Picture& to, const Picture& from, int columns, int tile, int n, uint32_t flags, int x, int y) {
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      int tx = 0, ty = 0;
      flippedTexel(flags, n, i, j, tx, ty);
      to.at(x + i, y + j) = from.pixels[size_t((tile / columns * n + ty) * from.width + tile % columns * n + tx)];
    }
}

std::string csv(const std::vector<uint32_t>& gids) {
  std::string out;
  for (size_t i = 0; i < gids.size(); ++i) out += (i ? "," : "") + std::to_string(gids[i]);
  return out;
}

// A map of `width` x `height` tiles of 8 pixels; `body` holds its sets and layers.
std::string mapXml(int width, int height, const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
         "renderorder=\"right-down\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" tilewidth=\"8\" tileheight=\"8\">\n" +
         body + "</map>\n";
}

std::string tileSet(const std::string& picture, int columns, int rows, const std::string& attrs = "") {
  return "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"" +
         std::to_string(columns * rows) + "\" columns=\"" + std::to_string(columns) + "\"><image source=\"" + picture +
         "\" width=\"" + std::to_string(columns * 8) + "\" height=\"" + std::to_string(rows * 8) + "\"" + attrs +
         "/></tileset>\n";
}

std::string tileLayer(int width, int height, const std::vector<uint32_t>& gids, const std::string& attrs = "") {
  return "<layer name=\"tiles\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"" +
         attrs + "><data encoding=\"csv\">" + csv(gids) + "</data></layer>\n";
}

// Tiles 0 and 1 of a one-row set side by side, as a 2 x 1 map of gids 1
// and 2 shows them.
Picture sideBySide(const Picture& tiles) {
  Picture want(16, 8, kClear);
  paintTile(want, tiles, 2, 0, 8, 0, 0, 0);
  paintTile(want, tiles, 2, 1, 8, 0, 8, 0);
  return want;
}

std::string imageLayer(const std::string& name, const std::string& picture, const std::string& attrs,
                       const std::string& imageAttrs = "") {
  return "<imagelayer name=\"" + name + "\"" + attrs + "><image source=\"" + picture + "\"" + imageAttrs +
         "/></imagelayer>\n";
}

struct TiledPixels : testing_support::EngineFixture, ::testing::WithParamInterface<PixelTarget> {
  testing_support::TempDir dir;

  void TearDown() override {
    eng::AutoreleasePool::instance().drain();
    eng::TextureCache::instance().removeAll();
  }

  // The map in `xml`, saved as map.tmx beside its pictures, drawn on a
  // window of its own size in pixels.
  std::vector<uint8_t> drawMap(const std::string& xml, int width, int height) {
    dir.write("map.tmx", xml);
    eng::TMXTiledMap* map = eng::TMXTiledMap::create(dir.file("map.tmx"));
    if (!map) return {};
    scene->addChild(map);
    drawn = map;
    // The map's top-left corner at the window's: file pixels are target pixels.
    map->setPosition(0, float(height) - map->getContentSize().height);
    render_test::TargetDrawing target(GetParam(), width, height);
    if (!target.usable()) {
      skipped = target.whyNot();
      return {};
    }
    return target.draw(map, kClear);
  }
  std::string skipped;
  eng::TMXTiledMap* drawn = nullptr;
};

#define DRAW_OR_SKIP(rgba, call)                 \
  const std::vector<uint8_t> rgba = call;        \
  if (!skipped.empty()) GTEST_SKIP() << skipped; \
  ASSERT_FALSE(rgba.empty())

}  // namespace

// All eight flip combinations of a tile at the top-left of its picture and
// of one with neighbours above and to its left: each shows every texel of
// its own tile exactly once, mirrored or turned, and none of a neighbour's.
TEST_P(TiledPixels, EveryFlipCombinationShowsEveryTexelOnce) {
  ASSERT_TRUE(savePng(sheet(2, 2, 8), dir.file("tiles.png")));
  std::vector<uint32_t> gids;
  const int tiles[2] = {0, 3};
  for (int row = 0; row < 2; ++row)
    for (uint32_t combo = 0; combo < 8; ++combo) gids.push_back(uint32_t(tiles[row] + 1) | (combo << 29));
  const std::string xml = mapXml(8, 2,
                                 "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"4\" "
                                 "columns=\"2\"><image source=\"tiles.png\" width=\"16\" height=\"16\"/></tileset>\n" +
                                     tileLayer(8, 2, gids));
  DRAW_OR_SKIP(rgba, drawMap(xml, 64, 16));
  Picture want(64, 16, kClear);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 8; ++col)
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          int tx = 0, ty = 0;
          flippedTexel(uint32_t(col) << 29, 8, x, y, tx, ty);
          want.at(col * 8 + x, row * 8 + y) = texel(tiles[row], tx, ty);
        }
  EXPECT_TRUE(render_test::samePixels(rgba, want, GetParam().tolerance));
}

// A tile set's picture in each format that Tiled and SDL_image both read.
// JPEG is lossy and the WebP written here holds one colour: those two show
// one colour a tile.
TEST_P(TiledPixels, TileSetPicturesLoadInEveryFormat) {
  struct Case {
    const char* format;
    bool oneColour;
    int tolerance;
  } cases[] = {{"png", false, 0}, {"bmp", false, 0}, {"tga", false, 0},
               {"gif", false, 0}, {"jpg", true, 6},  {"webp", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const Picture tiles = c.oneColour ? Picture(16, 8, {200, 120, 40, 255}) : sheet(2, 1, 8);
    const std::string name = std::string("tiles.") + c.format;
    ASSERT_TRUE(render_test::writePicture(tiles, c.format, dir.file(name)));
    testing_support::LogCapture log;
    const std::vector<uint32_t> gids = {2, 1 | eng::TmxFlip::kHorizontal};
    const std::vector<uint8_t> rgba = drawMap(mapXml(2, 1, tileSet(name, 2, 1) + tileLayer(2, 1, gids)), 16, 8);
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    Picture want(16, 8, kClear);
    paintTile(want, tiles, 2, 1, 8, 0, 0, 0);
    paintTile(want, tiles, 2, 0, 8, eng::TmxFlip::kHorizontal, 8, 0);
    EXPECT_TRUE(render_test::samePixels(rgba, want, std::max(c.tolerance, GetParam().tolerance)));
    EXPECT_FALSE(log.contains("no readable picture")) << log.lines().size();
  }
}

// The picture grew after the ".tsx" was saved: its file still says 2
// columns, 4 tiles, 16 x 16; the picture holds 3 columns of 2 rows. Tiles
// are cut from the picture, and the log says so once.
TEST_P(TiledPixels, ASetWhosePictureGrewAfterItsFileIsCutFromThePicture) {
  const Picture tiles = sheet(3, 2, 8);
  ASSERT_TRUE(savePng(tiles, dir.file("grown.png")));
  dir.write("grown.tsx",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tileset version=\"1.10\" name=\"grown\" tilewidth=\"8\" "
            "tileheight=\"8\" tilecount=\"4\" columns=\"2\"><image source=\"grown.png\" width=\"16\" "
            "height=\"16\"/></tileset>\n");
  testing_support::LogCapture log;
  DRAW_OR_SKIP(
      rgba,
      drawMap(mapXml(3, 1, "<tileset firstgid=\"1\" source=\"grown.tsx\"/>\n" + tileLayer(3, 1, {3, 5, 6})), 24, 8));
  Picture want(24, 8, kClear);
  for (int i = 0; i < 3; ++i) paintTile(want, tiles, 3, std::vector<int>{2, 4, 5}[size_t(i)], 8, 0, i * 8, 0);
  EXPECT_TRUE(render_test::samePixels(rgba, want, GetParam().tolerance));
  EXPECT_EQ(log.count("its 3 columns and 6 tiles are cut from the picture, as Tiled does"), 1);
  EXPECT_FALSE(log.contains("name no tile"));
}

// A layer's offset, and a group's and its layer's added up, land on the
// nearest pixel as Tiled draws them: (2.5, 1.5) on (3, 2); (0.4 + 0.4,
// -0.3 + 0.6) on (1, 0).
TEST_P(TiledPixels, FractionalOffsetsLandOnTheNearestPixel) {
  const Picture tiles = sheet(2, 1, 8);
  ASSERT_TRUE(savePng(tiles, dir.file("tiles.png")));
  const std::string body = tileSet("tiles.png", 2, 1) + tileLayer(2, 1, {1, 0}, " offsetx=\"2.5\" offsety=\"1.5\"") +
                           "<group name=\"g\" offsetx=\"0.4\" offsety=\"-0.3\">" +
                           tileLayer(2, 1, {0, 2}, " offsetx=\"0.4\" offsety=\"0.6\"") + "</group>\n";
  DRAW_OR_SKIP(rgba, drawMap(mapXml(2, 1, body), 24, 16));
  Picture want(24, 16, kClear);
  paintTile(want, tiles, 2, 0, 8, 0, 3, 2);
  paintTile(want, tiles, 2, 1, 8, 0, 9, 0);
  EXPECT_TRUE(render_test::samePixels(rgba, want, GetParam().tolerance));
}

// An image layer shows its picture at its own size, its top-left corner at
// the layer's offset, over the layers before it; a hidden one shows nothing.
TEST_P(TiledPixels, ImageLayersShowTheirPictureAtTheirOffset) {
  const Picture tiles = sheet(2, 1, 8);
  Picture sun(5, 3, kClear);
  for (int i = 0; i < 15; ++i) sun.pixels[size_t(i)] = {uint8_t(250 - i * 9), 220, uint8_t(i * 13), 255};
  ASSERT_TRUE(savePng(tiles, dir.file("tiles.png")));
  ASSERT_TRUE(savePng(sun, dir.file("sun.png")));
  const std::string body = tileSet("tiles.png", 2, 1) + tileLayer(2, 1, {1, 2}) +
                           imageLayer("sun", "sun.png", " offsetx=\"3\" offsety=\"2\"", " width=\"5\" height=\"3\"") +
                           imageLayer("moon", "sun.png", " visible=\"0\"");
  DRAW_OR_SKIP(rgba, drawMap(mapXml(2, 1, body), 16, 8));
  Picture want = sideBySide(tiles);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) want.at(3 + x, 2 + y) = sun.pixels[size_t(y * 5 + x)];
  EXPECT_TRUE(render_test::samePixels(rgba, want, GetParam().tolerance));
}

// Tile objects stand on their (x, y) (a tile's bottom-left), moved by their
// layer's offset, flipped as their gid says, drawn top-down (by y) over one
// another; hidden ones and shapes show nothing.
TEST_P(TiledPixels, TileObjectsShowTheirTilesFlippedWhereTheyStand) {
  const Picture tiles = sheet(2, 2, 8);
  ASSERT_TRUE(savePng(tiles, dir.file("tiles.png")));
  using eng::TmxFlip::kDiagonal;
  using eng::TmxFlip::kHorizontal;
  using eng::TmxFlip::kVertical;
  auto object = [](int id, uint32_t gid, int x, int y, const char* extra = "") {
    return "<object id=\"" + std::to_string(id) + "\" gid=\"" + std::to_string(gid) + "\" x=\"" + std::to_string(x) +
           "\" y=\"" + std::to_string(y) + "\" width=\"8\" height=\"8\"" + extra + "/>\n";
  };
  const std::string body = tileSet("tiles.png", 2, 2) + "<objectgroup name=\"props\" offsetx=\"1\">\n" +
                           object(6, 4, 4, 16) + object(1, 1, 0, 8) + object(2, 2 | kHorizontal, 8, 8) +
                           object(3, 3 | kVertical, 16, 8) + object(4, 4 | kDiagonal, 24, 8) +
                           object(5, 1 | kHorizontal | kVertical, 32, 8, " visible=\"0\"") + object(7, 1, 0, 12) +
                           "<object id=\"8\" x=\"32\" y=\"0\" width=\"8\" height=\"8\"/>\n</objectgroup>\n";
  DRAW_OR_SKIP(rgba, drawMap(mapXml(6, 2, body), 48, 16));
  Picture want(48, 16, kClear);
  // By y, and in file order where y is the same.
  paintTile(want, tiles, 2, 0, 8, 0, 1, 0);
  paintTile(want, tiles, 2, 1, 8, kHorizontal, 9, 0);
  paintTile(want, tiles, 2, 2, 8, kVertical, 17, 0);
  paintTile(want, tiles, 2, 3, 8, kDiagonal, 25, 0);
  paintTile(want, tiles, 2, 0, 8, 0, 1, 4);  // y 12
  paintTile(want, tiles, 2, 3, 8, 0, 5, 8);  // y 16, over it
  EXPECT_TRUE(render_test::samePixels(rgba, want, GetParam().tolerance));

  // The layer's opacity reaches its quads, as a tile layer's does.
  dir.write("faint.tmx",
            mapXml(1, 1,
                   tileSet("tiles.png", 2, 2) + "<objectgroup name=\"o\" opacity=\"0.5\">" + object(1, 1, 0, 8) +
                       "</objectgroup>" + imageLayer("i", "tiles.png", " opacity=\"0.25\"")));
  eng::TMXTiledMap* faint = eng::TMXTiledMap::create(dir.file("faint.tmx"));
  ASSERT_NE(faint, nullptr);
  testing_support::RecordingRenderer r;
  r.drawTree(faint);
  ASSERT_EQ(r.calls.size(), 2u);
  EXPECT_EQ(r.calls[0].vertices[0].color.a, 128);
  EXPECT_EQ(r.calls[1].vertices[0].color.a, 64);
}

// Tile objects at fractional places stand on the nearest pixel, halves up,
// as Tiled's own renderer puts them (x 2.5 at 3, a bottom at 9.75 at 10, x -0.5 at 0).
TEST_P(TiledPixels, TileObjectsAtFractionalPlacesLandOnTheNearestPixel) {
  const Picture tiles = sheet(2, 2, 8);
  ASSERT_TRUE(savePng(tiles, dir.file("tiles.png")));
  const std::string body = tileSet("tiles.png", 2, 2) + "<objectgroup name=\"props\" draworder=\"index\">\n" +
                           "<object id=\"1\" gid=\"1\" x=\"2.5\" y=\"8.25\" width=\"8\" height=\"8\"/>\n" +
                           "<object id=\"2\" gid=\"2\" x=\"13.4999\" y=\"9.75\" width=\"8\" height=\"8\"/>\n" +
                           "<object id=\"3\" gid=\"3\" x=\"-0.5\" y=\"23.5\" width=\"8\" height=\"8\"/>\n" +
                           "<object id=\"4\" gid=\"4\" x=\"22.75\" y=\"23.5001\" width=\"8\" height=\"8\"/>\n" +
                           "</objectgroup>\n";
  DRAW_OR_SKIP(rgba, drawMap(mapXml(4, 3, body), 32, 24));
  Picture want(32, 24, kClear);
  paintTile(want, tiles, 2, 0, 8, 0, 3, 0);
  paintTile(want, tiles, 2, 1, 8, 0, 13, 2);
  paintTile(want, tiles, 2, 2, 8, 0, 0, 16);
  paintTile(want, tiles, 2, 3, 8, 0, 23, 16);
  EXPECT_TRUE(render_test::samePixels(rgba, want, GetParam().tolerance));
}

// Tile objects turned by quarter turns, clockwise about their bottom-left
// corner as Tiled turns them: every texel once, turned, on whole pixels
// (negative angles and fractional corners alike).
TEST_P(TiledPixels, TileObjectsTurnedByQuarterTurnsShowEveryTexelOnce) {
  const Picture tiles = sheet(2, 2, 8);
  ASSERT_TRUE(savePng(tiles, dir.file("tiles.png")));
  auto object = [](int id, int gid, const char* x, const char* y, int rotation) {
    return "<object id=\"" + std::to_string(id) + "\" gid=\"" + std::to_string(gid) + "\" x=\"" + x + "\" y=\"" + y +
           "\" width=\"8\" height=\"8\" rotation=\"" + std::to_string(rotation) + "\"/>\n";
  };
  const std::string body = tileSet("tiles.png", 2, 2) + "<objectgroup name=\"props\" draworder=\"index\">\n" +
                           object(1, 1, "0", "8", 90) + object(2, 2, "24", "16", 180) + object(3, 3, "32", "16", 270) +
                           object(4, 4, "40", "24.4", -90) + "</objectgroup>\n";
  DRAW_OR_SKIP(rgba, drawMap(mapXml(6, 4, body), 48, 32));
  Picture want(48, 32, kClear);
  // Pixel (i, j) of a tile turned `quarters` times shows texel (tx, ty).
  auto paintTurned = [&](int tile, int quarters, int x, int y) {
    for (int j = 0; j < 8; ++j)
      for (int i = 0; i < 8; ++i) {
        const int tx = quarters == 1 ? j : quarters == 2 ? 7 - i : 7 - j;
        const int ty = quarters == 1 ? 7 - i : quarters == 2 ? 7 - j : i;
        want.at(x + i, y + j) = texel(tile, tx, ty);
      }
  };
  paintTurned(0, 1, 0, 8);
  paintTurned(1, 2, 16, 16);
  paintTurned(2, 3, 24, 8);
  paintTurned(3, 3, 32, 16);
  EXPECT_TRUE(render_test::samePixels(rgba, want, GetParam().tolerance));
}

// An animated tile shows its first frame, as Tiled's still picture of the
// map does, whether or not that frame is the tile itself.
TEST_P(TiledPixels, AnAnimatedTileShowsItsFirstFrame) {
  const Picture tiles = sheet(2, 2, 8);
  ASSERT_TRUE(savePng(tiles, dir.file("tiles.png")));
  const std::string set =
      "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"4\" columns=\"2\">"
      "<image source=\"tiles.png\" width=\"16\" height=\"16\"/>"
      "<tile id=\"0\"><animation><frame tileid=\"3\" duration=\"100\"/><frame tileid=\"0\" duration=\"100\"/>"
      "</animation></tile>"
      "<tile id=\"1\"><animation><frame tileid=\"1\" duration=\"100\"/><frame tileid=\"2\" duration=\"100\"/>"
      "</animation></tile></tileset>\n";
  DRAW_OR_SKIP(rgba, drawMap(mapXml(2, 1, set + tileLayer(2, 1, {1, 2 | eng::TmxFlip::kHorizontal})), 16, 8));
  Picture want(16, 8, kClear);
  paintTile(want, tiles, 2, 3, 8, 0, 0, 0);
  paintTile(want, tiles, 2, 1, 8, eng::TmxFlip::kHorizontal, 8, 0);
  EXPECT_TRUE(render_test::samePixels(rgba, want, GetParam().tolerance));
}

// A tile set's and an image layer's transparent colour ("trans") shows
// what lies under it.
TEST_P(TiledPixels, ATransparentColourShowsWhatLiesUnder) {
  constexpr Color4B kKey{255, 0, 255, 255};
  Picture tiles = sheet(2, 1, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if ((x + y) % 3 == 0) tiles.at(x, y) = kKey;
  Picture glass(4, 4, {10, 200, 90, 255});
  glass.at(0, 0) = glass.at(3, 3) = glass.at(1, 2) = kKey;
  ASSERT_TRUE(savePng(tiles, dir.file("tiles.png")));
  ASSERT_TRUE(savePng(glass, dir.file("glass.png")));
  const std::string body = tileSet("tiles.png", 2, 1, " trans=\"ff00ff\"") + tileLayer(2, 1, {1, 2}) +
                           imageLayer("glass", "glass.png", " offsetx=\"2\" offsety=\"2\"", " trans=\"FF00FF\"");
  DRAW_OR_SKIP(rgba, drawMap(mapXml(2, 1, body), 16, 8));
  Picture want = sideBySide(tiles);
  for (auto& c : want.pixels)
    if (c == kKey) c = kClear;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      if (!(glass.at(x, y) == kKey)) want.at(2 + x, 2 + y) = glass.at(x, y);
  EXPECT_TRUE(render_test::samePixels(rgba, want, GetParam().tolerance));
}

INSTANTIATE_TEST_SUITE_P(Renderers, TiledPixels, ::testing::ValuesIn(render_test::pixelTargets()),
                         render_test::targetName);
