#include "Base/BaseTiledMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "eng/base/Log.h"
#include "eng/scene/Director.h"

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
  m_MapSize = getMapSize();
  m_TileSize = getTileSize();
  m_Scale = 1.0f;
  setScale(m_Scale);
  setPosition(0, 0);
  return 1;
}

eng::Vec2 BaseTiledMap::PointSwitch_MapGrid2Pos(eng::Vec2 grid) {
  return {(grid.x + 0.5f) * m_TileSize.width, (m_MapSize.height - (grid.y + 0.5f)) * m_TileSize.height};
}

namespace {

// A cell farther off the board than this is as far as it matters; every
// cell is a whole number a float holds exactly and an int holds too.
constexpr double kFarthestCell = 1 << 24;

float clampedCell(double cell) { return static_cast<float>(std::clamp(cell, -kFarthestCell, kFarthestCell)); }

}  // namespace

eng::Vec2 BaseTiledMap::PointSwitch_Pos2MapGrid(eng::Vec2 pos) {
  // A point that is not a number is on no cell, like a map without tiles.
  if (m_TileSize.width <= 0 || m_TileSize.height <= 0 || std::isnan(pos.x) || std::isnan(pos.y))
    return {-100, -100};
  // Worked out in doubles and clamped before anything becomes a whole
  // number: a point far out (a touch a host got from outside) cannot overflow.
  const double across = std::trunc(static_cast<double>(pos.x / m_TileSize.width));
  const double down = std::trunc(static_cast<double>(pos.y / m_TileSize.height));
  const double columns = across - (pos.x < 0 ? 1 : 0);
  const double rows = std::trunc(static_cast<double>(m_MapSize.height)) - 1 - down + (pos.y < 0 ? 1 : 0);
  return {clampedCell(columns), clampedCell(rows)};
}

eng::Vec2 BaseTiledMap::PointSwitch_Map2Screen(eng::Vec2 pos) { return convertToWorldSpace(pos); }
eng::Vec2 BaseTiledMap::PointSwitch_Screen2Map(eng::Vec2 point) { return convertToNodeSpace(point); }

eng::Vec2 BaseTiledMap::PointSwitch_MapGrid2Screen(eng::Vec2 grid) {
  return PointSwitch_Map2Screen(PointSwitch_MapGrid2Pos(grid));
}

eng::Vec2 BaseTiledMap::PointSwitch_Screen2MapGrid(eng::Vec2 point) {
  return PointSwitch_Pos2MapGrid(PointSwitch_Screen2Map(point));
}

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

eng::Vec2 BaseTiledMap::GetScale(eng::Size target, bool keepRatio) {
  eng::Vec2 r(1, 1);
  if (target.width <= 0 || target.height <= 0) return r;
  const float pw = m_MapSize.width * m_TileSize.width, ph = m_MapSize.height * m_TileSize.height;
  if (target.width < pw && pw > 0) r.x = target.width / pw;
  if (target.height < ph && ph > 0) r.y = target.height / ph;
  if (keepRatio) r.x = r.y = std::min(r.x, r.y);
  return r;
}
