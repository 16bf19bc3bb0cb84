#include "eng/tilemap/TMXTiledMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "eng/base/Log.h"
#include "render/QuadBatch.h"
#include "tilemap/TMXLayerLook.h"
#include "tilemap/TMXMapPictures.h"
#include "tilemap/TMXQuadLayer.h"
#include "tilemap/TMXTileSource.h"

namespace eng {
namespace {
// One line per feature, naming the first few who use it.
void warnUnsupported(const TmxMapData& data, const std::string& label) {
  constexpr size_t kNamed = 3;
  for (const auto& [feature, users] : data.unsupported) {
    std::string who;
    // Five users a to e are reported as "a, b, c, and 2 more".
    for (size_t i = 0; i < users.size() && i < kNamed; ++i) who += (i ? ", " : "") + users[i];
    if (users.size() > kNamed) who += ", and " + std::to_string(users.size() - kNamed) + " more";
    ENG_LOGW(
        "TMXTiledMap, map '%s' uses %s, which this engine does not draw (%s); see "
        "docs/tilemap.md",
        label.c_str(), feature.c_str(), who.c_str());
  }
}

// Hand-made data may name groups that do not exist or that come later
// (which could loop): such layers and groups go to the top of the map.
void repairGroupIndices(TmxMapData& data, std::vector<TmxLayer>& layers) {
  const int count = static_cast<int>(data.groups.size());
  bool repaired = false;
  auto fix = [&](int& group, int limit) {
    if (group >= -1 && group < limit) return;
    group = -1;
    repaired = true;
  };
  for (int i = 0; i < count; ++i) fix(data.groups[static_cast<size_t>(i)].group, i);
  for (TmxLayer& l : layers) fix(l.group, count);
  for (TmxImageLayer& l : data.imageLayers) fix(l.group, count);
  for (TmxObjectLayer& l : data.objectLayers) fix(l.group, count);
  if (repaired) ENG_LOGW("TMXTiledMap, layers naming no earlier group are put at the top of the map");
}
// An image layer: its picture at its own size, its top-left corner at the
// map's (the layer's offset moves the node).
detail::TMXQuadLayer* imageLayerNode(const TmxImageLayer& l, float mapHeight) {
  detail::TMXQuadLayer* node = detail::TMXQuadLayer::create();
  Texture* picture = detail::loadTmxPicture(l.imagePath, l.trans, "image layer '" + l.name + "'");
  if (picture) {
    const Rect whole(0, 0, static_cast<float>(picture->pixelWidth()), static_cast<float>(picture->pixelHeight()));
    node->addQuad(picture, Rect(0, mapHeight - whole.size.height, whole.size.width, whole.size.height),
                  detail::quadUV(*picture, whole));
  } else if (!l.imageSource.empty()) {
    ENG_LOGW("TMXTiledMap, image layer '%s' has no readable picture '%s'; it is not drawn", l.name.c_str(),
             l.imageSource.c_str());
  }
  return node;
}

// Where a tile object's corners stand in the layer's space (y up), in the
// order QuadBatch takes them. Tiled puts the object's corner (x, y, its
// bottom-left) on the nearest pixel, halves up, as it does a layer's offset,
// and turns the tile about that corner, clockwise; quarter turns are exact
// so that they stay whole-pixel copies.
std::array<Vec2, 4> tileObjectCorners(const TmxObject& o, const TmxTileset& set, Size size, float mapHeight) {
  const float px = std::floor(o.x + 0.5f), py = std::floor(o.y + 0.5f);
  const float ox = static_cast<float>(set.tileOffsetX), oy = static_cast<float>(set.tileOffsetY);
  float c = 1, s = 0;
  const float turns = o.rotation / 90.0f;
  if (turns == std::floor(turns)) {
    static constexpr float kCos[4] = {1, 0, -1, 0}, kSin[4] = {0, 1, 0, -1};
    const int q = static_cast<int>(std::fmod(std::fmod(turns, 4.0f) + 4.0f, 4.0f));
    c = kCos[q], s = kSin[q];
  } else if (std::isfinite(o.rotation)) {
    const double r = static_cast<double>(o.rotation) * 3.14159265358979323846 / 180.0;
    c = static_cast<float>(std::cos(r)), s = static_cast<float>(std::sin(r));
  }
  // Offsets from the corner in the file's space (y down), then turned: with y
  // down this matrix turns clockwise on the screen.
  const Vec2 from[4] = {{ox, oy}, {ox + size.width, oy}, {ox + size.width, oy - size.height}, {ox, oy - size.height}};
  std::array<Vec2, 4> out;
  for (size_t i = 0; i < 4; ++i) {
    const float dx = from[i].x * c - from[i].y * s, dy = from[i].x * s + from[i].y * c;
    out[i] = {px + dx, mapHeight - (py + dy)};
  }
  return out;
}

// An object layer's tile objects, each its tile stretched over the
// object's size (the tile's own when it has none), standing on the object's
// (x, y) with its set's tile offset and the gid's flips; drawn top-down
// (by y) unless the layer asks for file order. Shapes are not drawn.
detail::TMXQuadLayer* objectLayerNode(const TmxObjectLayer& l, const TMXMapShared& shared, float mapHeight) {
  detail::TMXQuadLayer* node = detail::TMXQuadLayer::create();
  std::vector<const TmxObject*> tiles;
  for (const TmxObject& o : l.objects)
    if (o.shape == TmxObjectShape::Tile && o.visible) tiles.push_back(&o);
  if (!l.indexOrder)
    std::stable_sort(tiles.begin(), tiles.end(), [](const TmxObject* a, const TmxObject* b) { return a->y < b->y; });
  int skipped = 0;
  for (const TmxObject* o : tiles) {
    const uint32_t gid = tmxStripFlags(o->gid);
    const TmxTileset* set = shared.data.tilesetForGid(gid);
    detail::TMXTileSource source;
    if (!set || detail::findTMXTileSource(shared, *set, gid, source) != detail::TMXTileLookup::Found) {
      ++skipped;
      continue;
    }
    const Size size = o->width > 0 && o->height > 0 ? Size(o->width, o->height) : source.rect.size;
    const detail::QuadUV uv = detail::quadUV(*source.texture, source.rect, (o->gid & TmxFlip::kHorizontal) != 0,
                                             (o->gid & TmxFlip::kVertical) != 0, (o->gid & TmxFlip::kDiagonal) != 0);
    node->addQuad(source.texture, tileObjectCorners(*o, *set, size, mapHeight), uv);
  }
  if (skipped > 0)
    ENG_LOGW("TMXTiledMap, object layer '%s': %d tile objects show no tile (no such tile, or its picture is missing)",
             l.name.c_str(), skipped);
  return node;
}
}  // namespace

TMXTiledMap* TMXTiledMap::create(const std::string& file) {
  TMXTiledMap* map = eng::create<TMXTiledMap>();
  return map->initWithFile(file) ? map : nullptr;  // a failed one goes with the pool
}

TMXTiledMap* TMXTiledMap::createWithData(TmxMapData data) {
  TMXTiledMap* map = eng::create<TMXTiledMap>();
  map->initWithData(std::move(data));
  return map;
}

void TMXTiledMap::clearMap() {
  for (auto& layer : m_layers) layer->removeFromParent();
  m_layers.clear();
  for (auto& layer : m_pictureLayers) layer->removeFromParent();
  m_pictureLayers.clear();
  for (auto& group : m_groupNodes)
    if (group) group->removeFromParent();
  m_groupNodes.clear();
  m_shared = std::make_shared<TMXMapShared>();
  m_mapSize = m_tileSize = Size();
  m_file.clear();
  setContentSize(Size());
}

bool TMXTiledMap::initWithFile(const std::string& file) {
  // Clearing before the load means that a failed load leaves an empty map, not the previous one.
  clearMap();
  auto data = TmxMapData::loadFile(file);
  if (!data) {
    ENG_LOGW("TMXTiledMap::initWithFile, cannot load the map '%s'", file.c_str());
    return false;
  }
  build(std::move(*data), file);
  // Set after build(), which clears m_file through clearMap().
  m_file = file;
  return true;
}

bool TMXTiledMap::initWithData(TmxMapData data) { return build(std::move(data), "(data)"); }

// The node that holds what `group` holds (the map for -1), and the z-order
// its next child takes: children count 0, 1, ... in document order.
std::pair<Node*, int> TMXTiledMap::nextSlotIn(int group, std::vector<int>& childCounts) {
  Node* parent = group < 0 ? this : groupNode(group, childCounts);
  // The last counter belongs to the map itself. For layer A, group G holding layer B, then layer
  // C, the map gives A 0, G 1 and C 2, while B gets 0 inside G.
  int& count = childCounts[group < 0 ? childCounts.size() - 1 : static_cast<size_t>(group)];
  return {parent, count++};
}

// A group's node is made when its first tile layer arrives, so it takes its
// place among its siblings in document order.
Node* TMXTiledMap::groupNode(int group, std::vector<int>& childCounts) {
  RefPtr<Node>& slot = m_groupNodes[static_cast<size_t>(group)];
  if (slot) return slot.get();
  const TmxGroup& g = m_shared->data.groups[static_cast<size_t>(group)];
  auto [parent, z] = nextSlotIn(g.group, childCounts);
  Node* node = Node::create();
  detail::applyTmxLayerLook(*node, g, detail::tmxGroupOffset(m_shared->data.groups, g.group));
  parent->addChild(node, z, g.name);
  slot = node;
  return node;
}

bool TMXTiledMap::build(TmxMapData data, const std::string& label) {
  clearMap();
  warnUnsupported(data, label);
  std::vector<TmxLayer> layers = std::move(data.layers);
  data.layers.clear();
  repairGroupIndices(data, layers);
  m_mapSize = Size(static_cast<float>(data.width), static_cast<float>(data.height));
  m_tileSize = Size(static_cast<float>(data.tileWidth), static_cast<float>(data.tileHeight));
  setContentSize(Size(m_mapSize.width * m_tileSize.width, m_mapSize.height * m_tileSize.height));
  std::shared_ptr<const TMXMapShared> shared = detail::loadTMXMapPictures(std::move(data));
  m_shared = shared;
  m_groupNodes.resize(shared->data.groups.size());
  // Children added so far per group, the map's last.
  std::vector<int> childCounts(shared->data.groups.size() + 1, 0);
  // Every drawn layer, tile, image or object, in document order.
  enum class Kind { Tiles, Image, Objects };
  struct Drawn {
    int order;
    Kind kind;
    size_t index;
  };
  std::vector<Drawn> drawn;
  for (size_t i = 0; i < layers.size(); ++i) drawn.push_back({layers[i].order, Kind::Tiles, i});
  for (size_t i = 0; i < shared->data.imageLayers.size(); ++i)
    drawn.push_back({shared->data.imageLayers[i].order, Kind::Image, i});
  for (size_t i = 0; i < shared->data.objectLayers.size(); ++i)
    drawn.push_back({shared->data.objectLayers[i].order, Kind::Objects, i});
  std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.order < b.order; });
  const float mapHeight = getContentSize().height;
  const Size mapPixels = getContentSize();
  for (const Drawn& d : drawn) {
    const TmxLayerAttributes* lookOf = d.kind == Kind::Tiles ? &layers[d.index] : nullptr;
    if (d.kind == Kind::Image) lookOf = &shared->data.imageLayers[d.index];
    if (d.kind == Kind::Objects) lookOf = &shared->data.objectLayers[d.index];
    const TmxLayerAttributes& look = *lookOf;
    const Vec2 around = detail::tmxGroupOffset(shared->data.groups, look.group);
    auto [parent, z] = nextSlotIn(look.group, childCounts);
    Node* node = nullptr;
    if (d.kind == Kind::Tiles) {
      TMXLayer* layer = TMXLayer::create(std::move(layers[d.index]), shared);
      m_layers.emplace_back(layer);
      node = layer;
    } else {
      detail::TMXQuadLayer* quads = d.kind == Kind::Image
                                        ? imageLayerNode(shared->data.imageLayers[d.index], mapHeight)
                                        : objectLayerNode(shared->data.objectLayers[d.index], *shared, mapHeight);
      quads->setContentSize(mapPixels);
      m_pictureLayers.emplace_back(quads);
      node = quads;
    }
    // After the move the layer's own copy of its look is the one to read.
    const TmxLayerAttributes& own = d.kind == Kind::Tiles ? m_layers.back()->attributes() : look;
    detail::applyTmxLayerLook(*node, own, around);
    parent->addChild(node, z, own.name);
  }
  return true;
}

// When several layers share a name, the first in document order is returned.
TMXLayer* TMXTiledMap::getLayer(std::string_view name) const {
  for (const auto& layer : m_layers)
    if (layer->getLayerName() == name) return layer.get();
  return nullptr;
}

std::vector<TMXLayer*> TMXTiledMap::getLayers() const {
  std::vector<TMXLayer*> out;
  out.reserve(m_layers.size());
  for (const auto& layer : m_layers) out.push_back(layer.get());
  return out;
}

// A result of 0 can mean an empty cell, a cell outside the layer or an unknown layer name.
uint32_t TMXTiledMap::getTileGIDAt(std::string_view layerName, const Vec2& cell) const {
  const TMXLayer* layer = getLayer(layerName);
  return layer ? layer->getTileGIDAt(cell) : 0;
}

const TmxTileset* TMXTiledMap::getTilesetForLayer(std::string_view layerName) const {
  const TMXLayer* layer = getLayer(layerName);
  return layer ? layer->getTileSet() : nullptr;
}

uint32_t TMXTiledMap::getFirstGidForLayer(std::string_view layerName) const {
  const TMXLayer* layer = getLayer(layerName);
  return layer ? layer->getFirstGid() : 0;
}

const std::vector<TmxTileset>& TMXTiledMap::getTilesets() const { return m_shared->data.tilesets; }

// Copies the values as plain strings without their types. A gid without properties gives an empty
// map.
std::map<std::string, std::string> TMXTiledMap::getPropertiesForGID(uint32_t gid) const {
  std::map<std::string, std::string> out;
  if (const TmxProperties* props = m_shared->data.tileProperties(gid))
    for (const auto& [name, prop] : *props) out.emplace(name, prop.value);
  return out;
}

// An unknown name gives an empty string, the same as a property whose value is empty.
std::string TMXTiledMap::getProperty(const std::string& name) const {
  auto it = m_shared->data.properties.find(name);
  return it == m_shared->data.properties.end() ? std::string() : it->second.value;
}

}  // namespace eng
