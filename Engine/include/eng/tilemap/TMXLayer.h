#pragma once
// One tile layer of a TMXTiledMap, as a child node of the map.
//
// The layer covers the whole map (its content size is the map's size in
// pixels, anchor at the bottom-left). Cells count columns from the left and
// rows from the top, as in the file: row 0 is drawn along the map's top edge.
// Each tile is a textured quad cut from its tile set's picture (margin and
// spacing honoured, flips applied), sized as the set's tiles and standing on
// the bottom-left corner of its cell. The quads are built once and rebuilt
// only after a tile changes. Tiles of a set whose picture is missing, and gids
// that no set holds, are not drawn.
//
// Visibility and opacity start from the file.
#include <memory>
#include <string>
#include <vector>

#include "eng/scene/Node.h"
#include "eng/tilemap/TmxMapData.h"

namespace eng {

namespace detail {
class QuadBatch;
}
struct TMXMapShared;

class TMXLayer : public Node {
 public:
  // Made by TMXTiledMap; `shared` holds the map's tile sets and pictures.
  static TMXLayer* create(TmxLayer data, std::shared_ptr<const TMXMapShared> shared);
  TMXLayer(TmxLayer data, std::shared_ptr<const TMXMapShared> shared);
  ~TMXLayer() override;

  const std::string& getLayerName() const { return m_data.name; }
  // Columns and rows.
  Size getLayerSize() const;
  const TmxProperties& getProperties() const { return m_data.properties; }
  // "" when the layer has no such property.
  std::string getProperty(const std::string& name) const;

  // Global id at a cell without the flip flags (0: no tile, or a cell outside
  // the layer). `flags`, when given, receives the flip bits.
  uint32_t getTileGIDAt(const Vec2& cell, uint32_t* flags = nullptr) const;
  // Puts a tile (a raw gid: flip bits allowed; 0 clears the cell). Cells
  // outside the layer are ignored.
  void setTileGID(uint32_t rawGid, const Vec2& cell);
  void removeTileAt(const Vec2& cell) { setTileGID(0, cell); }
  // Bottom-left corner of a cell in the layer's (and the map's) space.
  Vec2 getPositionAt(const Vec2& cell) const;

  // The tile set of the layer's first tile in reading order; null for an
  // empty layer. getFirstGid() is its first gid, or 0 without one.
  const TmxTileset* getTileSet() const;
  uint32_t getFirstGid() const;

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity,
            const Color3B& color) override;

 private:
  // Cell to index in m_data.gids, or -1 outside.
  int cellIndex(const Vec2& cell) const;
  void rebuildQuads();

  TmxLayer m_data;
  std::shared_ptr<const TMXMapShared> m_shared;
  // One batch per tile set that has a picture; built lazily.
  std::vector<std::unique_ptr<detail::QuadBatch>> m_batches;
  bool m_dirty = true;
};

}  // namespace eng
