#include "eng/tilemap/TMXLayer.h"

#include <cmath>
#include <utility>

#include "eng/base/Log.h"
#include "eng/tilemap/TMXTiledMap.h"
#include "render/QuadBatch.h"

namespace eng {
namespace {
// Picture rectangle of a set's local tile id; false when the id lies beyond
// the set's tiles, outside the picture, or the set has no usable grid.
bool tileRect(const TmxTileset& set, uint32_t localId, const Texture& picture, Rect& out) {
  if (set.tileWidth <= 0 || set.tileHeight <= 0) return false;
  int columns = set.columns;
  if (columns <= 0 && set.imageWidth > 0)
    columns = (set.imageWidth - 2 * set.margin + set.spacing) / (set.tileWidth + set.spacing);
  if (columns <= 0) return false;
  if (set.tileCount > 0 && localId >= static_cast<uint32_t>(set.tileCount)) return false;
  // 64-bit: a stray gid far beyond the set must not overflow the arithmetic.
  const int64_t col = localId % static_cast<uint32_t>(columns);
  const int64_t row = localId / static_cast<uint32_t>(columns);
  const int64_t x = set.margin + col * (set.tileWidth + set.spacing);
  const int64_t y = set.margin + row * (set.tileHeight + set.spacing);
  if (x < 0 || y < 0 || x + set.tileWidth > picture.pixelWidth() ||
      y + set.tileHeight > picture.pixelHeight())
    return false;
  out = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(set.tileWidth),
             static_cast<float>(set.tileHeight));
  return true;
}
}  // namespace

TMXLayer* TMXLayer::create(TmxLayer data, std::shared_ptr<const TMXMapShared> shared) {
  return eng::create<TMXLayer>(std::move(data), std::move(shared));
}

TMXLayer::TMXLayer(TmxLayer data, std::shared_ptr<const TMXMapShared> shared)
    : m_data(std::move(data)), m_shared(std::move(shared)) {
  const TmxMapData& map = m_shared->data;
  setContentSize(Size(static_cast<float>(map.width * map.tileWidth),
                      static_cast<float>(map.height * map.tileHeight)));
  setVisible(m_data.visible);
  const float opacity = std::fmin(std::fmax(m_data.opacity, 0.0f), 1.0f);
  setOpacity(static_cast<uint8_t>(std::lround(opacity * 255.0f)));
  m_batches.resize(m_shared->pictures.size());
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
  if (!(fx >= 0 && fy >= 0 && fx < static_cast<float>(m_data.width) &&
        fy < static_cast<float>(m_data.height)))
    return -1;
  const size_t index = static_cast<size_t>(fy) * static_cast<size_t>(m_data.width) +
                       static_cast<size_t>(fx);
  return index < m_data.gids.size() ? static_cast<int>(index) : -1;
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& cell, uint32_t* flags) const {
  const int i = cellIndex(cell);
  const uint32_t raw = i < 0 ? 0 : m_data.gids[static_cast<size_t>(i)];
  if (flags) *flags = tmxFlags(raw);
  return tmxStripFlags(raw);
}

void TMXLayer::setTileGID(uint32_t rawGid, const Vec2& cell) {
  const int i = cellIndex(cell);
  if (i < 0) return;
  uint32_t& slot = m_data.gids[static_cast<size_t>(i)];
  if (slot == rawGid) return;
  slot = rawGid;
  m_dirty = true;
}

Vec2 TMXLayer::getPositionAt(const Vec2& cell) const {
  const TmxMapData& map = m_shared->data;
  return {std::floor(cell.x) * static_cast<float>(map.tileWidth),
          (static_cast<float>(map.height) - 1 - std::floor(cell.y)) *
              static_cast<float>(map.tileHeight)};
}

const TmxTileset* TMXLayer::getTileSet() const { return m_shared->data.tilesetForLayer(m_data); }

uint32_t TMXLayer::getFirstGid() const { return m_shared->data.firstGidForLayer(m_data); }

void TMXLayer::rebuildQuads() {
  m_dirty = false;
  for (auto& batch : m_batches)
    if (batch) batch->clear();
  const TmxMapData& map = m_shared->data;
  const TmxTileset* const sets = map.tilesets.data();
  int skipped = 0;
  for (int y = 0; y < m_data.height; ++y) {
    for (int x = 0; x < m_data.width; ++x) {
      const uint32_t raw = m_data.rawGidAt(x, y);
      const uint32_t gid = tmxStripFlags(raw);
      if (gid == 0) continue;
      const TmxTileset* set = map.tilesetForGid(gid);
      if (!set) {
        ++skipped;
        continue;
      }
      const size_t si = static_cast<size_t>(set - sets);
      Texture* picture = m_shared->pictures[si].get();
      if (!picture) continue;  // reported once when the map was loaded
      Rect rect;
      if (!tileRect(*set, gid - set->firstGid, *picture, rect)) {
        ++skipped;
        continue;
      }
      if (!m_batches[si]) m_batches[si] = std::make_unique<detail::QuadBatch>(picture);
      const Vec2 at = getPositionAt(Vec2(static_cast<float>(x), static_cast<float>(y)));
      const Rect box(at, rect.size);
      m_batches[si]->addQuad(box, detail::quadUV(*picture, rect, (raw & TmxFlip::kHorizontal) != 0,
                                                  (raw & TmxFlip::kVertical) != 0,
                                                  (raw & TmxFlip::kDiagonal) != 0));
    }
  }
  if (skipped > 0)
    ENG_LOGW("TMXLayer '%s', %d tiles name no tile of their tile set's picture and are not drawn",
             m_data.name.c_str(), skipped);
}

void TMXLayer::draw(Renderer& r, const AffineTransform& toWorld, uint8_t opacity,
                    const Color3B& color) {
  if (m_dirty) rebuildQuads();
  const Color4B tint(color.r, color.g, color.b, opacity);
  for (auto& batch : m_batches)
    if (batch) batch->draw(r, toWorld, tint);
}

}  // namespace eng
