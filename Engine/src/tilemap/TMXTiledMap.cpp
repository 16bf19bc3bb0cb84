#include "eng/tilemap/TMXTiledMap.h"

#include <utility>

#include "eng/base/Log.h"
#include "eng/render/TextureCache.h"

namespace eng {
namespace {
std::shared_ptr<TMXMapShared> loadPictures(TmxMapData data) {
  auto shared = std::make_shared<TMXMapShared>();
  for (const TmxTileset& set : data.tilesets) {
    Texture* picture = nullptr;
    if (!set.imagePath.empty()) picture = TextureCache::instance().addImage(set.imagePath);
    if (!picture) {
      ENG_LOGW("TMXTiledMap, tile set '%s' has no readable picture '%s'; its tiles are not drawn",
               set.name.c_str(), set.imageSource.c_str());
    }
    shared->pictures.emplace_back(picture);
  }
  shared->data = std::move(data);
  return shared;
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
  for (auto& layer : m_layers) removeChild(layer.get(), true);
  m_layers.clear();
  m_shared = std::make_shared<TMXMapShared>();
  m_mapSize = m_tileSize = Size();
  m_file.clear();
  setContentSize(Size());
}

bool TMXTiledMap::initWithFile(const std::string& file) {
  clearMap();
  auto data = TmxMapData::loadFile(file);
  if (!data) {
    ENG_LOGW("TMXTiledMap::initWithFile, cannot load the map '%s'", file.c_str());
    return false;
  }
  initWithData(std::move(*data));
  m_file = file;
  return true;
}

bool TMXTiledMap::initWithData(TmxMapData data) {
  clearMap();
  std::vector<TmxLayer> layers = std::move(data.layers);
  data.layers.clear();
  m_mapSize = Size(static_cast<float>(data.width), static_cast<float>(data.height));
  m_tileSize = Size(static_cast<float>(data.tileWidth), static_cast<float>(data.tileHeight));
  setContentSize(Size(m_mapSize.width * m_tileSize.width, m_mapSize.height * m_tileSize.height));
  std::shared_ptr<const TMXMapShared> shared = loadPictures(std::move(data));
  m_shared = shared;
  int index = 0;
  for (TmxLayer& l : layers) {
    TMXLayer* layer = TMXLayer::create(std::move(l), shared);
    m_layers.emplace_back(layer);
    addChild(layer, index++, layer->getLayerName());
  }
  return true;
}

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

std::map<std::string, std::string> TMXTiledMap::getPropertiesForGID(uint32_t gid) const {
  std::map<std::string, std::string> out;
  if (const TmxProperties* props = m_shared->data.tileProperties(gid))
    for (const auto& [name, prop] : *props) out.emplace(name, prop.value);
  return out;
}

std::string TMXTiledMap::getProperty(const std::string& name) const {
  auto it = m_shared->data.properties.find(name);
  return it == m_shared->data.properties.end() ? std::string() : it->second.value;
}

}  // namespace eng
