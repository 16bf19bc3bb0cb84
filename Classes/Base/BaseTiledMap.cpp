#include "Base/BaseTiledMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "eng/base/Log.h"
#include "eng/scene/Director.h"

namespace {

// No point is farther off the board than this many cells. The map reader
// takes no map of more cells than that in all, so a map's side plus this
// fits an int, with room to spare.
constexpr int kFarthestCell = 1 << 24;

// Tiles out to kFarthestCell and no farther; what is not a number counts
// as far out below.
float nearerTiles(float tiles) {
  constexpr float kFar = kFarthestCell;
  return tiles >= kFar ? kFar : tiles > -kFar ? tiles : -kFar;
}

}  // namespace

BaseTiledMap* BaseTiledMap::create(const std::string& mapName) {
  BaseTiledMap* map = eng::create<BaseTiledMap>();
  return map->loadMap(mapName) ? map : nullptr;  // a failed one goes with the pool
}

BaseTiledMap::BaseTiledMap() = default;
BaseTiledMap::~BaseTiledMap() = default;

int BaseTiledMap::loadMap(const std::string& mapName) {
  std::printf("BaseTiledMap::loadMap, mapName = %s \n", mapName.c_str());
  ENG_ASSERT(mapName.length() > 0, "_strMapName.length() > 0");
  // A map that cannot be read would leave a tile size of 0, which every
  // conversion divides by: refuse it here instead.
  if (mapName.empty() || !initWithFile(mapName) || getTileSize().width <= 0 || getTileSize().height <= 0) {
    ENG_LOGE("BaseTiledMap::loadMap, cannot load %s", mapName.c_str());
    return 0;
  }
  // Kept as a copy because each grid conversion and bounds check reads these members, not the
  // node; they are set only once the load has passed.
  m_MapSize = getMapSize();
  m_TileSize = getTileSize();
  m_Scale = 1.0f;
  setScale(m_Scale);
  setPosition(0, 0);
  return 1;
}

// Gives the centre of the cell, hence the half tile, and flips the rows because y grows upward.
// With 10 rows of 32 by 32 tiles, cell (2, 3) lands at x = 2.5 * 32 = 80 and y = (10 - 3.5) * 32 =
// 208.
eng::Vec2 BaseTiledMap::PointSwitch_MapGrid2Pos(eng::Vec2 grid) {
  return {(grid.x + 0.5f) * m_TileSize.width, (m_MapSize.height - (grid.y + 0.5f)) * m_TileSize.height};
}

eng::Vec2 BaseTiledMap::PointSwitch_Pos2MapGrid(eng::Vec2 pos) {
  if (m_TileSize.width <= 0 || m_TileSize.height <= 0) return {-100, -100};
  float across = pos.x / m_TileSize.width, down = pos.y / m_TileSize.height;
  // Hot (every candy's cell, each frame it moves): one test keeps the
  // casts that are in range as they were; a point far out, as a host may get
  // one from outside, is brought within kFarthestCell before any cast.
  if (!(std::fabs(across) < kFarthestCell && std::fabs(down) < kFarthestCell)) {
    across = nearerTiles(across);
    down = nearerTiles(down);
  }
  int x = static_cast<int>(across);
  int y = static_cast<int>(m_MapSize.height) - 1 - static_cast<int>(down);
  if (pos.x < 0) x -= 1;
  if (pos.y < 0) y += 1;
  return {static_cast<float>(x), static_cast<float>(y)};
}

eng::Vec2 BaseTiledMap::PointSwitch_Map2Screen(eng::Vec2 pos) { return convertToWorldSpace(pos); }
eng::Vec2 BaseTiledMap::PointSwitch_Screen2Map(eng::Vec2 point) { return convertToNodeSpace(point); }

eng::Vec2 BaseTiledMap::PointSwitch_MapGrid2Screen(eng::Vec2 grid) {
  return PointSwitch_Map2Screen(PointSwitch_MapGrid2Pos(grid));
}

eng::Vec2 BaseTiledMap::PointSwitch_Screen2MapGrid(eng::Vec2 point) {
  return PointSwitch_Pos2MapGrid(PointSwitch_Screen2Map(point));
}

// The result counts from 1 within the layer's tileset: gid 7 with a first gid of 5 gives 3. A cell
// off the map, an unknown layer and an empty cell all give 0.
int BaseTiledMap::GetTileGID(const std::string& layerName, eng::Vec2 grid) {
  if (grid.x < 0 || grid.x >= m_MapSize.width || grid.y < 0 || grid.y >= m_MapSize.height) return 0;
  if (!getLayer(layerName)) return 0;
  const int first = static_cast<int>(getFirstGidForLayer(layerName));
  const int gid = static_cast<int>(getTileGIDAt(layerName, grid));
  return gid > 0 ? gid - first + 1 : 0;
}

std::string BaseTiledMap::GetGidProperties(int gid, const std::string& key) {
  if (gid <= 0) return {};
  auto props = getPropertiesForGID(static_cast<uint32_t>(gid));
  auto it = props.find(key);
  return it == props.end() ? std::string() : it->second;
}

// Answers how far to shift the map when the step from current to next heads further into a screen
// margin. The shift is the step reversed: from x = 50 to 60 near the right edge gives -10.
// Stepping back toward the middle, or staying between the margins, gives 0 on that axis.
eng::Vec2 BaseTiledMap::MapMove_GetMove(eng::Vec2 current, eng::Vec2 next, eng::Vec2 margin) {
  const eng::Vec2 p = PointSwitch_Map2Screen(current);
  const eng::Size win = eng::Director::instance().getWinSize();
  eng::Vec2 r(0, 0);
  if (p.x < margin.x) {
    if (next.x < current.x) r.x = current.x - next.x;
  } else if (p.x > win.width - margin.x) {
    if (next.x > current.x) r.x = current.x - next.x;
  }
  if (p.y < margin.y) {
    if (next.y < current.y) r.y = current.y - next.y;
  } else if (p.y > win.height - margin.y) {
    if (next.y > current.y) r.y = current.y - next.y;
  }
  return r;
}

eng::Vec2 BaseTiledMap::MapMove_GetPosition(eng::Vec2 pos, eng::Vec2 margin) {
  const eng::Vec2 p = PointSwitch_Map2Screen(pos);
  const eng::Size win = eng::Director::instance().getWinSize();
  eng::Vec2 r(0, 0);
  if (p.x < margin.x) r.x = PointSwitch_Screen2Map({margin.x - p.x, 0}).x;
  if (p.x > win.width - margin.x) r.x = PointSwitch_Screen2Map({(win.width - margin.x) - p.x, 0}).x;
  if (p.y < margin.y) r.y = PointSwitch_Screen2Map({0, margin.y - p.y}).y;
  if (p.y > win.height - margin.y) r.y = PointSwitch_Screen2Map({0, (win.height - margin.y) - p.y}).y;
  return r;
}

// Only ever shrinks: an axis that already fits keeps 1. A 960 by 640 map in a 480 by 400 target
// gives 0.5 and 0.625, and keepRatio takes the smaller, 0.5, for both so that neither side sticks
// out.
eng::Vec2 BaseTiledMap::GetScale(eng::Size target, bool keepRatio) {
  eng::Vec2 r(1, 1);
  if (target.width <= 0 || target.height <= 0) return r;
  const float pw = m_MapSize.width * m_TileSize.width, ph = m_MapSize.height * m_TileSize.height;
  if (target.width < pw && pw > 0) r.x = target.width / pw;
  if (target.height < ph && ph > 0) r.y = target.height / ph;
  if (keepRatio) r.x = r.y = std::min(r.x, r.y);
  return r;
}
