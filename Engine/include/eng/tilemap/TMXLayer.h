#pragma once
// One tile layer of a TMXTiledMap, as a node under the map (or under the node
// of its group layer).
//
// The layer covers the whole map (its content size is the map's size in
// pixels, anchor at the bottom-left). Cells count columns from the left and
// rows from the top, as in the file: row 0 is drawn along the map's top edge.
// Each tile is a textured quad: a cell of its tile set's picture (margin and
// spacing honoured) or, in an image-collection set, the tile's own picture.
// It is sized as that picture part (width and height swapped by a diagonal
// flip), stands on the bottom-left corner of its cell, moved by its set's
// tile offset, with the flips applied. Quads are drawn in the map's render
// order, one draw call per run of tiles sharing a picture; they are built
// once and rebuilt only after a tile changes. Tiles whose picture is missing,
// and gids that no set holds, are not drawn.
//
// Visibility, opacity and position (the layer's offset) start from the file.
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
  // Name, group, visibility, opacity, offset and properties as read.
  const TmxLayerAttributes& attributes() const { return m_data; }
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
  // Bottom-left corner of a cell in the layer's space (the map's space less
  // the layer's and its groups' offsets).
  Vec2 getPositionAt(const Vec2& cell) const;

  // The tile set of the layer's first tile in reading order; null for an
  // empty layer. getFirstGid() is its first gid, or 0 without one.
  const TmxTileset* getTileSet() const;
  uint32_t getFirstGid() const;

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) override;

 private:
  // Cell to index in m_data.gids, or -1 outside.
  int cellIndex(const Vec2& cell) const;
  void rebuildQuads();

  TmxLayer m_data;
  std::shared_ptr<const TMXMapShared> m_shared;
  // Runs of quads sharing a picture, in drawing order; built lazily.
  std::vector<std::unique_ptr<detail::QuadBatch>> m_runs;
  bool m_dirty = true;
};

}  // namespace eng
