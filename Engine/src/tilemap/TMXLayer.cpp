/*
 * Keeps one tile layer's grid of raw gids and turns it into textured quads. An edit changes only
 * the grid and marks it dirty; the next draw rebuilds the quads once, however many cells changed,
 * and later draws reuse them. Cells count rows from the top, as the file does, while quads are
 * placed with y up; getPositionAt joins the two. Tile size, tile sets and pictures come from the
 * shared map data, which the layer only reads.
 */
#include "eng/tilemap/TMXLayer.h"

#include <cmath>
#include <utility>

#include "eng/base/Log.h"
#include "eng/tilemap/TMXTiledMap.h"
#include "render/QuadBatch.h"
#include "tilemap/TMXLayerLook.h"
#include "tilemap/TMXTileSource.h"

namespace eng {
namespace {
// Columns and rows in the order the map draws them.
struct CellOrder {
  int firstX, stepX, firstY, stepY;
};

// For a layer 10 wide, LeftDown gives firstX 9 and stepX -1, so columns run from 9 to 0. The order
// shows where tiles overlap, since later quads cover earlier ones.
CellOrder cellOrder(TmxRenderOrder order, int width, int height) {
  const bool left = order == TmxRenderOrder::LeftDown || order == TmxRenderOrder::LeftUp;
  const bool up = order == TmxRenderOrder::RightUp || order == TmxRenderOrder::LeftUp;
  return {left ? width - 1 : 0, left ? -1 : 1, up ? height - 1 : 0, up ? -1 : 1};
}
}  // namespace

TMXLayer* TMXLayer::create(TmxLayer data, std::shared_ptr<const TMXMapShared> shared) {
  return eng::create<TMXLayer>(std::move(data), std::move(shared));
}

TMXLayer::TMXLayer(TmxLayer data, std::shared_ptr<const TMXMapShared> shared)
    : m_data(std::move(data)), m_shared(std::move(shared)) {
  const TmxMapData& map = m_shared->data;
  setContentSize(Size(static_cast<float>(map.width * map.tileWidth), static_cast<float>(map.height * map.tileHeight)));
  // This places the layer as if no group held it; TMXTiledMap::build applies the look again with
  // the groups' offset.
  detail::applyTmxLayerLook(*this, m_data);
}

TMXLayer::~TMXLayer() = default;

Size TMXLayer::getLayerSize() const {
  return Size(static_cast<float>(m_data.width), static_cast<float>(m_data.height));
}

std::string TMXLayer::getProperty(const std::string& name) const {
  auto it = m_data.properties.find(name);
  return it == m_data.properties.end() ? std::string() : it->second.value;
}

int TMXLayer::cellIndex(const Vec2& cell) const {
  const float fx = std::floor(cell.x), fy = std::floor(cell.y);
  // The test is negated so that NaN, which fails these comparisons, also gives -1.
  if (!(fx >= 0 && fy >= 0 && fx < static_cast<float>(m_data.width) && fy < static_cast<float>(m_data.height)))
    return -1;
  const size_t index = static_cast<size_t>(fy) * static_cast<size_t>(m_data.width) + static_cast<size_t>(fx);
  // The grid may hold fewer gids than width times height, so its real length is checked too.
  return index < m_data.gids.size() ? static_cast<int>(index) : -1;
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& cell, uint32_t* flags) const {
  const int i = cellIndex(cell);
  // A cell outside the layer reads as gid 0, the same as an empty one.
  const uint32_t raw = i < 0 ? 0 : m_data.gids[static_cast<size_t>(i)];
  if (flags) *flags = tmxFlags(raw);
  return tmxStripFlags(raw);
}

void TMXLayer::setTileGID(uint32_t rawGid, const Vec2& cell) {
  const int i = cellIndex(cell);
  if (i < 0) return;
  uint32_t& slot = m_data.gids[static_cast<size_t>(i)];
  // Writing the same gid again leaves the quads valid and spares a rebuild.
  if (slot == rawGid) return;
  slot = rawGid;
  m_dirty = true;
}

// Gives the cell's bottom-left corner: in a map 20 rows high with 16-pixel tiles, row 0 lies at y
// = 19 * 16 = 304.
Vec2 TMXLayer::getPositionAt(const Vec2& cell) const {
  const TmxMapData& map = m_shared->data;
  return {std::floor(cell.x) * static_cast<float>(map.tileWidth),
          (static_cast<float>(map.height) - 1 - std::floor(cell.y)) * static_cast<float>(map.tileHeight)};
}

const TmxTileset* TMXLayer::getTileSet() const { return m_shared->data.tilesetForLayer(m_data); }

uint32_t TMXLayer::getFirstGid() const { return m_shared->data.firstGidForLayer(m_data); }

void TMXLayer::rebuildQuads() {
  m_dirty = false;
  const TmxMapData& map = m_shared->data;
  size_t runs = 0;
  detail::QuadBatch* run = nullptr;
  int skipped = 0;
  const CellOrder order = cellOrder(map.renderOrder, m_data.width, m_data.height);
  for (int row = 0, y = order.firstY; row < m_data.height; ++row, y += order.stepY) {
    for (int col = 0, x = order.firstX; col < m_data.width; ++col, x += order.stepX) {
      const uint32_t raw = m_data.rawGidAt(x, y);
      const uint32_t gid = tmxStripFlags(raw);
      if (gid == 0) continue;
      const TmxTileset* set = map.tilesetForGid(gid);
      detail::TMXTileSource source;
      const detail::TMXTileLookup found =
          set ? detail::findTMXTileSource(*m_shared, *set, gid, source) : detail::TMXTileLookup::NoSuchTile;
      if (found != detail::TMXTileLookup::Found) {
        // Missing pictures were reported once when the map was loaded.
        if (found == detail::TMXTileLookup::NoSuchTile) ++skipped;
        continue;
      }
      // A change of picture starts a new run instead of joining an earlier one, which keeps the
      // draw order: pictures A, A, B, A make three runs.
      if (!run || run->texture() != source.texture) {
        // Runs from the last build are reused while their pictures match.
        if (runs == m_runs.size()) m_runs.push_back(std::make_unique<detail::QuadBatch>(source.texture));
        else if (m_runs[runs]->texture() != source.texture)
          m_runs[runs] = std::make_unique<detail::QuadBatch>(source.texture);
        run = m_runs[runs++].get();
        run->clear();
      }
      const bool diagonal = (raw & TmxFlip::kDiagonal) != 0;
      // The diagonal flip swaps the axes, so a 16x32 tile covers 32x16.
      const Size size = diagonal ? Size(source.rect.size.height, source.rect.size.width) : source.rect.size;
      const Vec2 cell = getPositionAt(Vec2(static_cast<float>(x), static_cast<float>(y)));
      // The tile set's offset counts y downwards, hence the minus.
      const Vec2 at(cell.x + static_cast<float>(set->tileOffsetX), cell.y - static_cast<float>(set->tileOffsetY));
      run->addQuad(Rect(at, size), detail::quadUV(*source.texture, source.rect, (raw & TmxFlip::kHorizontal) != 0,
                                                  (raw & TmxFlip::kVertical) != 0, diagonal));
    }
  }
  // Runs left over from a longer build must go, or draw would still show their old tiles.
  m_runs.resize(runs);
  if (skipped > 0)
    ENG_LOGW("TMXLayer '%s', %d tiles name no tile of their tile set's picture and are not drawn", m_data.name.c_str(),
             skipped);
}

void TMXLayer::draw(Renderer& r, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) {
  if (m_dirty) rebuildQuads();
  const Color4B tint(color.r, color.g, color.b, opacity);
  for (auto& run : m_runs) run->draw(r, toWorld, tint);
}

}  // namespace eng
