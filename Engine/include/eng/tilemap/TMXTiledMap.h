#pragma once
// A tile map node read from a TMX file (see TmxMapData for what the reader
// accepts). The map's own space has its origin at the bottom-left corner of
// the map, y up; its content size is the map size in tiles times the tile
// size.
//
// Each tile layer becomes a TMXLayer node named after the layer; each image
// layer and object layer a node of its own, named after it, drawing its
// picture or its tile objects (see docs/tilemap.md). A layer at the top of
// the file is a child of the map; a layer inside a group layer is a child of
// a plain node standing for the group (named after it, with its visibility,
// opacity and offset), so the group's settings apply to all it holds, nested
// groups included. Offsets land on whole pixels as Tiled draws them.
// Children of the map and of each group node take z-orders 0, 1, ... in
// document order; groups that hold no drawn layer get no node. Nodes added
// to the map with z-orders above its number of children draw over the
// tiles. getLayer() finds a tile layer by its own name wherever it sits.
//
// Pictures are loaded through the texture cache when the map is built; a
// missing picture is logged and the tiles it holds are skipped. A set's
// tiles are cut from its loaded picture. Image-collection sets load one
// picture per tile. Whatever the file uses that is not drawn (see
// docs/tilemap.md) is logged once per map, one warning line per feature.
//
// Subclasses construct the map themselves and call initWithFile(), which is
// not virtual; create() does the same and hands the map to the release pool.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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
  std::vector<RefPtr<Texture>> pictures;  // per tile set; null when missing or a collection
  // Per tile set: local id -> picture of an image-collection tile (the ones
  // that loaded).
  std::vector<std::map<uint32_t, RefPtr<Texture>>> tilePictures;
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

  // The first layer in document order with that name (its own, not its
  // group's), or null.
  TMXLayer* getLayer(std::string_view name) const;
  // Every tile layer, groups' included, in document order (bottom first).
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
  // The map's group layers in document order, as read.
  const std::vector<TmxGroup>& getGroups() const { return m_shared->data.groups; }
  // "" when the map has no such property.
  std::string getProperty(const std::string& name) const;

 private:
  void clearMap();
  bool build(TmxMapData data, const std::string& label);
  std::pair<Node*, int> nextSlotIn(int group, std::vector<int>& childCounts);
  Node* groupNode(int group, std::vector<int>& childCounts);

  std::string m_file;
  Size m_mapSize, m_tileSize;
  std::shared_ptr<const TMXMapShared> m_shared = std::make_shared<TMXMapShared>();
  std::vector<RefPtr<TMXLayer>> m_layers;
  std::vector<RefPtr<Node>> m_groupNodes;     // per group; null for a group without drawn layers
  std::vector<RefPtr<Node>> m_pictureLayers;  // image and object layers
};

}  // namespace eng
