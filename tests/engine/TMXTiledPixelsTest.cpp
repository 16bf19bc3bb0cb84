// Small maps written for these tests, drawn on each renderer and compared
// pixel by pixel with the picture Tiled shows for them, worked out here from
// what the file means: every texel of a tile on its own pixel, flipped as
// the flags say (the diagonal flip first, then the horizontal and the
// vertical one).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TestSupport.h"
#include "eng/render/TextureCache.h"
#include "eng/tilemap/TMXTiledMap.h"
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

std::string csv(const std::vector<uint32_t>& gids) {
  std::string out;
  for (size_t i = 0; i < gids.size(); ++i) out += (i ? "," : "") + std::to_string(gids[i]);
  return out;
}

// A map of `width` x `height` tiles of 8 pixels; `body` holds its sets and layers.
std::string mapXml(int width, int height, const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
         "renderorder=\"right-down\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" tilewidth=\"8\" tileheight=\"8\">\n" + body + "</map>\n";
}

std::string tileLayer(int width, int height, const std::vector<uint32_t>& gids, const std::string& attrs = "") {
  return "<layer name=\"tiles\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"" +
         attrs + "><data encoding=\"csv\">" + csv(gids) + "</data></layer>\n";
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
    render_test::TargetDrawing target(GetParam(), width, height);
    if (!target.usable()) {
      skipped = target.whyNot();
      return {};
    }
    return target.draw(map, kClear);
  }
  std::string skipped;
};

#define DRAW_OR_SKIP(rgba, call)                \
  const std::vector<uint8_t> rgba = call;      \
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

INSTANTIATE_TEST_SUITE_P(Renderers, TiledPixels, ::testing::ValuesIn(render_test::pixelTargets()),
                         render_test::targetName);
