/*
 * Answers questions about a loaded map: the gid in a cell, the tile set that owns a gid, the
 * properties of its tile. It also works out the grid of a tile set that leaves it unstated. Gid
 * lookups strip the flag bits and need the tile sets sorted by first gid, which the parser sees
 * to. Returned pointers lead into the map's own containers and last only as long as those stay
 * unchanged.
 */
#include "eng/tilemap/TmxMapData.h"

#include <algorithm>
#include <climits>

namespace eng {

void TmxTileset::deriveGrid() {
  // Tiled counts the margin once, on the leading edge only.
  auto fit = [&](int image, int tile) -> int64_t {
    // Adding one spacing makes up for the last tile, which needs no gap after it. Width 100,
    // margin 2, spacing 1 and tile 16 give 99 / 17 = 5 columns.
    const int64_t n = (int64_t(image) - margin + spacing) / (int64_t(tile) + spacing);
    return std::max<int64_t>(0, n);
  };
  if (columns == 0 && tileWidth > 0 && imageWidth > 0)
    columns = static_cast<int>(std::min<int64_t>(fit(imageWidth, tileWidth), INT_MAX));
  if (tileCount == 0 && tileHeight > 0 && imageHeight > 0) {
    // Uses the columns settled just above, so the two steps cannot be swapped.
    const int64_t count = int64_t(columns) * fit(imageHeight, tileHeight);
    tileCount = static_cast<int>(std::min<int64_t>(count, INT_MAX));
  }
}

uint32_t TmxLayer::rawGidAt(int x, int y) const {
  // Without the test on x, a column past the right edge would read a cell of the next row.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  size_t i = size_t(y) * size_t(width) + size_t(x);
  return i < gids.size() ? gids[i] : 0;
}

uint32_t TmxLayer::firstUsedGid() const {
  for (uint32_t raw : gids)
    if (tmxStripFlags(raw) != 0) return tmxStripFlags(raw);
  return 0;
}

const TmxLayer* TmxMapData::layer(std::string_view name) const {
  for (const auto& l : layers)
    if (l.name == name) return &l;
  return nullptr;
}

const TmxTileset* TmxMapData::tilesetForGid(uint32_t gid) const {
  gid = tmxStripFlags(gid);
  if (gid == 0) return nullptr;
  // Sets are sorted by first gid: take the last one starting at or before gid.
  auto it = std::upper_bound(tilesets.begin(), tilesets.end(), gid,
                             [](uint32_t g, const TmxTileset& ts) { return g < ts.firstGid; });
  // With sets starting at 1 and 101, gid 100 finds the first and 101 the second.
  return it == tilesets.begin() ? nullptr : &*(it - 1);
}

const TmxTileset* TmxMapData::tilesetForLayer(const TmxLayer& l) const { return tilesetForGid(l.firstUsedGid()); }

uint32_t TmxMapData::firstGidForLayer(const TmxLayer& l) const {
  const TmxTileset* ts = tilesetForLayer(l);
  return ts ? ts->firstGid : 0;
}

const TmxProperties* TmxMapData::tileProperties(uint32_t gid) const {
  const TmxTileset* ts = tilesetForGid(gid);
  if (!ts) return nullptr;
  // Properties are keyed by the id within the set: gid 105 in a set starting at 101 is tile 4.
  auto it = ts->tileProperties.find(tmxStripFlags(gid) - ts->firstGid);
  return it == ts->tileProperties.end() ? nullptr : &it->second;
}

std::string TmxMapData::tileProperty(uint32_t gid, const std::string& key) const {
  const TmxProperties* props = tileProperties(gid);
  if (!props) return {};
  auto it = props->find(key);
  return it == props->end() ? std::string() : it->second.value;
}

}  // namespace eng
