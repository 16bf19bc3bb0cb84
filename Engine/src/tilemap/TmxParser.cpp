// Walks a TMX document into TmxMapData; the <data> payload is decoded in
// TmxLayerData.cpp.
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/NumberText.h"
#include "base/PathJoin.h"
#include "base/ReadResource.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"
#include "eng/tilemap/TmxMapData.h"
#include "tilemap/TmxLayerData.h"

namespace eng {

namespace {
using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// Bounds the memory a hostile header can ask for.
constexpr int64_t kMaxCells = int64_t(1) << 24;
constexpr int kMaxSide = 1 << 16;

// Missing attributes keep the default; malformed ones fail the load.
template <typename T>
bool readNumber(const XMLElement& e, const char* name, T& out) {
  const char* text = e.Attribute(name);
  if (!text) return true;
  if (detail::parseInteger(std::string_view(text), out)) return true;
  ENG_LOGW("TmxParser::parse, <%s> has a bad %s=\"%s\"", e.Name(), name, text);
  return false;
}

bool readNonNegative(const XMLElement& e, const char* name, int& out) {
  if (!readNumber(e, name, out)) return false;
  if (out >= 0) return true;
  ENG_LOGW("TmxParser::parse, <%s> has a negative %s", e.Name(), name);
  return false;
}

bool readFloat(const XMLElement& e, const char* name, float& out) {
  const char* text = e.Attribute(name);
  if (!text) return true;
  double v = 0;
  if (detail::parseDouble(std::string_view(text), v) && std::isfinite(v)) {
    out = static_cast<float>(v);
    return true;
  }
  ENG_LOGW("TmxParser::parse, <%s> has a bad %s=\"%s\"", e.Name(), name, text);
  return false;
}

bool parseXml(XMLDocument& doc, std::string_view xml, const char* rootName, const char* what) {
  if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
    ENG_LOGW("TmxParser::parse, %s is not valid XML: %s", what, doc.ErrorStr());
    return false;
  }
  const XMLElement* root = doc.RootElement();
  if (!root || std::strcmp(root->Name(), rootName) != 0) {
    ENG_LOGW("TmxParser::parse, %s has no <%s> root element", what, rootName);
    return false;
  }
  return true;
}

void readProperties(const XMLElement& owner, TmxProperties& out) {
  const XMLElement* list = owner.FirstChildElement("properties");
  if (!list) return;
  for (const XMLElement* p = list->FirstChildElement("property"); p;
       p = p->NextSiblingElement("property")) {
    const char* name = p->Attribute("name");
    if (!name) {
      ENG_LOGW("TmxParser::parse, a <property> without a name is skipped");
      continue;
    }
    TmxProperty prop;
    // Multi-line values are written as element text instead of an attribute.
    const char* value = p->Attribute("value");
    if (!value) value = p->GetText();
    if (value) prop.value = value;
    if (const char* type = p->Attribute("type")) prop.type = type;
    out[name] = std::move(prop);
  }
}

// Older files leave out columns and tile count; the image fixes them.
void deriveGridFromImage(TmxTileset& ts) {
  auto fit = [&](int image, int tile) -> int64_t {
    int64_t n = (int64_t(image) - 2 * int64_t(ts.margin) + ts.spacing) / (int64_t(tile) + ts.spacing);
    return std::max<int64_t>(0, n);
  };
  if (ts.columns == 0 && ts.tileWidth > 0 && ts.imageWidth > 0)
    ts.columns = static_cast<int>(fit(ts.imageWidth, ts.tileWidth));
  if (ts.tileCount == 0 && ts.tileHeight > 0 && ts.imageHeight > 0) {
    int64_t count = int64_t(ts.columns) * fit(ts.imageHeight, ts.tileHeight);
    ts.tileCount = static_cast<int>(std::min<int64_t>(count, INT32_MAX));
  }
}

// The part of a tile set common to the map and ".tsx" files. `folder` is the
// folder of the file that holds the element.
bool readTilesetBody(const XMLElement& e, const std::string& folder, TmxTileset& ts) {
  if (const char* name = e.Attribute("name")) ts.name = name;
  if (!readNonNegative(e, "tilewidth", ts.tileWidth) ||
      !readNonNegative(e, "tileheight", ts.tileHeight) ||
      !readNonNegative(e, "spacing", ts.spacing) || !readNonNegative(e, "margin", ts.margin) ||
      !readNonNegative(e, "tilecount", ts.tileCount) || !readNonNegative(e, "columns", ts.columns))
    return false;
  if (ts.tileWidth > kMaxSide || ts.tileHeight > kMaxSide || ts.spacing > kMaxSide ||
      ts.margin > kMaxSide) {
    ENG_LOGW("TmxParser::parse, tile set '%s' has out-of-range tile geometry", ts.name.c_str());
    return false;
  }
  if (const XMLElement* image = e.FirstChildElement("image")) {
    if (const char* src = image->Attribute("source")) ts.imageSource = src;
    ts.imagePath = detail::joinRelative(folder, ts.imageSource);
    if (!readNonNegative(*image, "width", ts.imageWidth) ||
        !readNonNegative(*image, "height", ts.imageHeight))
      return false;
  }
  readProperties(e, ts.properties);
  bool perTileImages = false;
  for (const XMLElement* t = e.FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
    uint32_t id = 0;
    if (!t->Attribute("id") || !readNumber(*t, "id", id)) {
      ENG_LOGW("TmxParser::parse, tile set '%s' has a <tile> without a valid id", ts.name.c_str());
      return false;
    }
    perTileImages = perTileImages || t->FirstChildElement("image");
    TmxProperties props;
    readProperties(*t, props);
    if (!props.empty()) ts.tileProperties[id] = std::move(props);
  }
  if (perTileImages)
    ENG_LOGD("TmxParser::parse, tile set '%s': per-tile images are skipped", ts.name.c_str());
  deriveGridFromImage(ts);
  return true;
}

bool readExternalTileset(const std::string& source, const TmxLoadOptions& options,
                         TmxTileset& ts) {
  std::string path = detail::joinRelative(options.folder, source);
  std::string text;
  bool read = false;
  if (options.readFile) {
    read = options.readFile(path, text);
  } else {
    path = FileUtils::instance().fullPathForFilename(path);
    read = FileUtils::instance().readString(path, text);
  }
  if (!read) {
    ENG_LOGW("TmxParser::parse, cannot read tile set file '%s'", path.c_str());
    return false;
  }
  XMLDocument doc;
  if (!parseXml(doc, text, "tileset", path.c_str())) return false;
  return readTilesetBody(*doc.RootElement(), FileUtils::directoryOf(path), ts);
}

bool readTileset(const XMLElement& e, const TmxLoadOptions& options, TmxTileset& ts) {
  if (!e.Attribute("firstgid") || !readNumber(e, "firstgid", ts.firstGid) || ts.firstGid == 0 ||
      ts.firstGid != tmxStripFlags(ts.firstGid)) {
    ENG_LOGW("TmxParser::parse, a <tileset> needs a firstgid between 1 and %u",
             tmxStripFlags(~0u));
    return false;
  }
  if (const char* source = e.Attribute("source")) {
    ts.source = source;
    return readExternalTileset(ts.source, options, ts);
  }
  return readTilesetBody(e, options.folder, ts);
}

bool readLayer(const XMLElement& e, const TmxMapData& map, TmxLayer& layer) {
  if (const char* name = e.Attribute("name")) layer.name = name;
  layer.width = map.width;
  layer.height = map.height;
  int visible = 1;
  if (!readNumber(e, "width", layer.width) || !readNumber(e, "height", layer.height) ||
      !readNumber(e, "visible", visible) || !readFloat(e, "opacity", layer.opacity))
    return false;
  if (layer.width <= 0 || layer.height <= 0 || layer.width > kMaxSide ||
      layer.height > kMaxSide || int64_t(layer.width) * layer.height > kMaxCells) {
    ENG_LOGW("TmxParser::parse, layer '%s' has an unusable size %dx%d", layer.name.c_str(),
             layer.width, layer.height);
    return false;
  }
  layer.visible = visible != 0;
  layer.opacity = std::clamp(layer.opacity, 0.0f, 1.0f);
  readProperties(e, layer.properties);
  const XMLElement* data = e.FirstChildElement("data");
  if (!data) {
    ENG_LOGW("TmxParser::parse, layer '%s' has no <data>", layer.name.c_str());
    return false;
  }
  return detail::decodeTmxLayerData(*data, size_t(layer.width) * size_t(layer.height), layer.name,
                                    layer.gids);
}

bool readMapHeader(const XMLElement& root, TmxMapData& map) {
  const char* orientation = root.Attribute("orientation");
  if (orientation && std::strcmp(orientation, "orthogonal") != 0) {
    ENG_LOGW("TmxParser::parse, orientation '%s' is not supported (only orthogonal)", orientation);
    return false;
  }
  int infinite = 0;
  if (!readNumber(root, "infinite", infinite)) return false;
  if (infinite != 0) {
    ENG_LOGW("TmxParser::parse, infinite maps are not supported");
    return false;
  }
  if (!readNumber(root, "width", map.width) || !readNumber(root, "height", map.height) ||
      !readNumber(root, "tilewidth", map.tileWidth) ||
      !readNumber(root, "tileheight", map.tileHeight))
    return false;
  if (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0 ||
      map.width > kMaxSide || map.height > kMaxSide || map.tileWidth > kMaxSide ||
      map.tileHeight > kMaxSide || int64_t(map.width) * map.height > kMaxCells) {
    ENG_LOGW("TmxParser::parse, map size %dx%d or tile size %dx%d is unusable", map.width,
             map.height, map.tileWidth, map.tileHeight);
    return false;
  }
  readProperties(root, map.properties);
  return true;
}

bool readMap(const XMLElement& root, const TmxLoadOptions& options, TmxMapData& map) {
  if (!readMapHeader(root, map)) return false;
  for (const XMLElement* e = root.FirstChildElement(); e; e = e->NextSiblingElement()) {
    const char* tag = e->Name();
    if (std::strcmp(tag, "tileset") == 0) {
      TmxTileset ts;
      if (!readTileset(*e, options, ts)) return false;
      map.tilesets.push_back(std::move(ts));
    } else if (std::strcmp(tag, "layer") == 0) {
      TmxLayer layer;
      if (!readLayer(*e, map, layer)) return false;
      map.layers.push_back(std::move(layer));
    } else if (std::strcmp(tag, "objectgroup") == 0 || std::strcmp(tag, "imagelayer") == 0 ||
               std::strcmp(tag, "group") == 0) {
      const char* name = e->Attribute("name");
      ENG_LOGD("TmxParser::parse, <%s> '%s' is skipped", tag, name ? name : "");
    }
  }
  std::stable_sort(map.tilesets.begin(), map.tilesets.end(),
                   [](const TmxTileset& a, const TmxTileset& b) { return a.firstGid < b.firstGid; });
  for (size_t i = 1; i < map.tilesets.size(); ++i) {
    if (map.tilesets[i].firstGid == map.tilesets[i - 1].firstGid) {
      ENG_LOGW("TmxParser::parse, two tile sets share firstgid %u", map.tilesets[i].firstGid);
      return false;
    }
  }
  return true;
}
}  // namespace

std::optional<TmxMapData> TmxMapData::parse(std::string_view xml, const TmxLoadOptions& options) {
  XMLDocument doc;
  if (!parseXml(doc, xml, "map", "the map")) return std::nullopt;
  TmxMapData map;
  if (!readMap(*doc.RootElement(), options, map)) return std::nullopt;
  return map;
}

std::optional<TmxMapData> TmxMapData::loadFile(const std::string& name) {
  std::string text, path;
  if (!detail::readResource(name, "TmxMapData::loadFile", text, path)) return std::nullopt;
  TmxLoadOptions options;
  options.folder = FileUtils::directoryOf(path);
  auto map = parse(text, options);
  if (!map) ENG_LOGW("TmxMapData::loadFile, '%s' was not loaded", name.c_str());
  return map;
}

}  // namespace eng
