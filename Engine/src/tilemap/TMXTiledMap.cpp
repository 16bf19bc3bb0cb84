/*
 * Builds a node tree from map data and answers queries about its layers, tile sets and properties.
 * A build clears the old map, repairs group links, loads pictures, then adds the layers in
 * document order, making group nodes on the way. The tile layers are moved out of the data first
 * and handed to their nodes; the rest becomes a block shared by the map and its layers. Most
 * queries by layer name go through getLayer() and fall back to 0 or null when no layer matches.
 */
#include "eng/tilemap/TMXTiledMap.h"

#include <utility>

#include "eng/base/Log.h"
#include "tilemap/TMXLayerLook.h"
#include "tilemap/TMXMapPictures.h"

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
  // A group may only name one with a smaller index, so following parents always ends at the map.
  // groupNode() relies on this for its recursion.
  for (int i = 0; i < count; ++i) fix(data.groups[static_cast<size_t>(i)].group, i);
  // Layers are not part of the group list, so they may name any group in it.
  for (TmxLayer& l : layers) fix(l.group, count);
  if (repaired)
    ENG_LOGW("TMXTiledMap, layers naming no earlier group are put at the top of the map");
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

// Returns the node to an empty map. Layers and group nodes are taken out of the tree before the
// references to them are dropped.
void TMXTiledMap::clearMap() {
  for (auto& layer : m_layers) layer->removeFromParent();
  m_layers.clear();
  for (auto& group : m_groupNodes)
    if (group) group->removeFromParent();
  m_groupNodes.clear();
  // An empty block rather than null, because the getters read through m_shared without checking
  // it.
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
  // The reference stays valid through the recursion below because build() sizes m_groupNodes
  // before the first call.
  RefPtr<Node>& slot = m_groupNodes[static_cast<size_t>(group)];
  if (slot) return slot.get();
  const TmxGroup& g = m_shared->data.groups[static_cast<size_t>(group)];
  // Makes missing parent groups first, outermost before inner, and takes this group's z-order from
  // its parent's counter.
  auto [parent, z] = nextSlotIn(g.group, childCounts);
  Node* node = Node::create();
  detail::applyTmxLayerLook(*node, g);
  parent->addChild(node, z, g.name);
  slot = node;
  return node;
}

bool TMXTiledMap::build(TmxMapData data, const std::string& label) {
  clearMap();
  warnUnsupported(data, label);
  std::vector<TmxLayer> layers = std::move(data.layers);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  data.layers.clear();
  // Must run before any group index is used to reach a node or a counter.
  repairGroupIndices(data, layers);
  m_mapSize = Size(static_cast<float>(data.width), static_cast<float>(data.height));
  m_tileSize = Size(static_cast<float>(data.tileWidth), static_cast<float>(data.tileHeight));
  setContentSize(Size(m_mapSize.width * m_tileSize.width, m_mapSize.height * m_tileSize.height));
  // `data` is moved away here, so the sizes above are read first and everything below reads from
  // `shared`.
  std::shared_ptr<const TMXMapShared> shared = detail::loadTMXMapPictures(std::move(data));
  m_shared = shared;
  // One empty slot per group; groupNode() fills them as layers arrive.
  m_groupNodes.resize(shared->data.groups.size());
  // Children added so far per group, the map's last.
  std::vector<int> childCounts(shared->data.groups.size() + 1, 0);
  for (TmxLayer& l : layers) {
    auto [parent, z] = nextSlotIn(l.group, childCounts);
    TMXLayer* layer = TMXLayer::create(std::move(l), shared);
    m_layers.emplace_back(layer);
    // The name is asked of the new layer because `l` has been moved from.
    parent->addChild(layer, z, layer->getLayerName());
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
