#pragma once
// A tile map node read from a TMX file (see TmxMapData for what the reader
// accepts). The map's own space has its origin at the bottom-left corner of
// the map, y up; its content size is the map size in tiles times the tile
// size. Each tile layer becomes a TMXLayer child, in file order (z-order =
// its index, name = the layer's name), so nodes added with z-orders above the
// layer count draw over the tiles.
//
// Tile-set pictures are loaded through the texture cache when the map is
// built; a missing picture is logged and the tiles of that set are skipped.
//
// Subclasses construct the map themselves and call initWithFile(), which is
// not virtual; create() does the same and hands the map to the release pool.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/base/Ref.h"
#include "eng/render/Texture.h"
#include "eng/scene/Node.h"
#include "eng/tilemap/TMXLayer.h"
#include "eng/tilemap/TmxMapData.h"

namespace eng {

// What the layers of one map share: its tile sets and their pictures.
struct TMXMapShared {
  TmxMapData data;                        // its layers moved into the TMXLayer nodes
  std::vector<RefPtr<Texture>> pictures;  // per tile set; null when missing
};

class TMXTiledMap : public Node {
 public:
  // Null, with a log line, when the file cannot be read.
  static TMXTiledMap* create(const std::string& file);
  static TMXTiledMap* createWithData(TmxMapData data);
  TMXTiledMap() = default;

  // Replaces the map's contents. On failure the map is left empty (size 0,
  // no layers), a line is logged, and false is returned.
  bool initWithFile(const std::string& file);
  bool initWithData(TmxMapData data);

  const std::string& getFileName() const { return m_file; }
  // Columns x rows.
  const Size& getMapSize() const { return m_mapSize; }
  const Size& getTileSize() const { return m_tileSize; }

  // The first layer with that name, or null.
  TMXLayer* getLayer(std::string_view name) const;
  // In file order (bottom first).
  std::vector<TMXLayer*> getLayers() const;

  // Global id at a cell of a layer, flip flags removed; 0 for a missing layer,
  // an empty cell or a cell outside the map.
  uint32_t getTileGIDAt(std::string_view layerName, const Vec2& cell) const;
  // The layer's tile set (null without one) and its first gid (0 without one).
  const TmxTileset* getTilesetForLayer(std::string_view layerName) const;
  uint32_t getFirstGidForLayer(std::string_view layerName) const;
  const std::vector<TmxTileset>& getTilesets() const;

  // Per-tile properties of a gid (flags ignored) as text; empty when none.
  std::map<std::string, std::string> getPropertiesForGID(uint32_t gid) const;
  const TmxProperties& getProperties() const { return m_shared->data.properties; }
  // "" when the map has no such property.
  std::string getProperty(const std::string& name) const;

 private:
  void clearMap();

  std::string m_file;
  Size m_mapSize, m_tileSize;
  std::shared_ptr<const TMXMapShared> m_shared = std::make_shared<TMXMapShared>();
  std::vector<RefPtr<TMXLayer>> m_layers;
};

}  // namespace eng
