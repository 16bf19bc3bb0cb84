// Walks a TMX document into TmxMapData: the map, its layers and groups. Tile
// sets are read in TmxTilesetParser.cpp, the <data> payload is decoded in
// TmxLayerData.cpp.
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "base/NumberText.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"
#include "eng/tilemap/TmxMapData.h"
#include "platform/PathJoin.h"
#include "platform/ReadResource.h"
#include "tilemap/TmxLayerData.h"
#include "tilemap/TmxTilesetParser.h"
#include "tilemap/TmxXmlRead.h"

namespace eng {

namespace {
using detail::kTmxMaxSide;
using detail::noteUnsupported;
using detail::readTmxFloat;
using detail::readTmxNumber;
using detail::readTmxProperties;
using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// 16777216 cells, the area of a layer 4096 cells wide and 4096 high.
constexpr int64_t kMaxCells = int64_t(1) << 24;  // in one layer

// What reading the layers carries along: the map's folder, and the cells
// and drawn tiles read so far, against the map's limits.
struct MapBudget {
  std::string folder;
  // The cells count takes in whole grids, empty cells included; the drawn count takes only cells
  // that hold a tile, plus one for every object.
  int64_t cells = 0, drawn = 0;
};

// A quiet counterpart of readTmxFloat with the same limits: a bad number is not logged and leaves
// the output alone, so the caller can drop the point. The bound of 1e30 keeps the cast within what
// a float can hold.
bool readCoordinate(std::string_view text, float& out) {
  double v = 0;
  if (!detail::parseDouble(text, v) || !std::isfinite(v) || std::fabs(v) >= 1e30) return false;
  out = static_cast<float>(v);
  return true;
}

// The four lists share one numbering, so the count of everything stored so far is the next
// element's place in the document. A tile layer, a group and an object layer in a row get 0, 1 and
// 2. This holds only while each element is stored before the next number is asked for.
int nextOrder(const TmxMapData& map) {
  return static_cast<int>(map.layers.size() + map.imageLayers.size() + map.objectLayers.size() + map.groups.size());
}

std::string quoted(const char* kind, const std::string& name) { return std::string(kind) + " '" + name + "'"; }

// What every kind of layer may carry that is not drawn.
void noteLayerLook(const XMLElement& e, const char* kind, const std::string& name, TmxMapData& map) {
  float px = 1, py = 1;
  // A missing factor stays at 1 and passes as no parallax. One that cannot be read is noted as
  // parallax too, but does not refuse the layer.
  const bool readable = readTmxFloat(e, "parallaxx", px) && readTmxFloat(e, "parallaxy", py);
  if (!readable || px != 1 || py != 1) noteUnsupported(map, "parallax", quoted(kind, name));
  if (e.Attribute("tintcolor")) noteUnsupported(map, "tint colours", quoted(kind, name));
}

// Name, visibility, opacity, offset and properties, shared by tile and group
// layers.
bool readLayerAttributes(const XMLElement& e, int group, const char* kind, TmxMapData& map, TmxLayerAttributes& out) {
  // The name is read first because the note on unsupported looks at the end quotes it.
  if (const char* name = e.Attribute("name")) out.name = name;
  out.group = group;
  int visible = 1;
  // A missing opacity or offset keeps the value the layer started with; a malformed one refuses
  // the layer, and with it the map.
  if (!readTmxNumber(e, "visible", visible) || !readTmxFloat(e, "opacity", out.opacity) ||
      !readTmxFloat(e, "offsetx", out.offsetX) || !readTmxFloat(e, "offsety", out.offsetY))
    return false;
  out.visible = visible != 0;
  // An opacity out of range is pulled in rather than refused, so 1.5 becomes 1.
  out.opacity = std::clamp(out.opacity, 0.0f, 1.0f);
  readTmxProperties(e, out.properties);
  noteLayerLook(e, kind, out.name, map);
  return true;
}

bool readLayer(const XMLElement& e, int group, TmxMapData& map, MapBudget& budget, TmxLayer& layer) {
  if (!readLayerAttributes(e, group, "layer", map, layer)) return false;
  // The map's size stands in for a layer that gives none of its own.
  layer.width = map.width;
  layer.height = map.height;
  if (!readTmxNumber(e, "width", layer.width) || !readTmxNumber(e, "height", layer.height)) return false;
  // The product is taken in 64 bits, so two large sides cannot overflow before they are compared.
  if (layer.width <= 0 || layer.height <= 0 || layer.width > kTmxMaxSide || layer.height > kTmxMaxSide ||
      int64_t(layer.width) * layer.height > kMaxCells) {
    ENG_LOGW("TmxParser::parse, layer '%s' has an unusable size %dx%d", layer.name.c_str(), layer.width, layer.height);
    return false;
  }
  const int64_t cells = int64_t(layer.width) * layer.height;
  // Checked before decoding, so a layer that would break the limit is refused before memory is
  // spent on its cells. Each layer may pass the limit for one layer while their sum still fails
  // here.
  if (budget.cells + cells > kTmxMaxMapCells) {
    ENG_LOGW("TmxParser::parse, layer '%s' takes the map past %lld cells over all its layers: refused",
             layer.name.c_str(), static_cast<long long>(kTmxMaxMapCells));
    return false;
  }
  budget.cells += cells;
  const XMLElement* data = e.FirstChildElement("data");
  if (!data) {
    ENG_LOGW("TmxParser::parse, layer '%s' has no <data>", layer.name.c_str());
    return false;
  }
  if (!detail::decodeTmxLayerData(*data, size_t(cells), layer.name, layer.gids)) return false;
  // The comparison adds 1 for each cell that holds a tile once the flag bits are gone. This can
  // only be counted after decoding, and it makes a large but sparse layer cheap against the
  // drawing limit.
  for (uint32_t raw : layer.gids) budget.drawn += tmxStripFlags(raw) != 0;
  if (budget.drawn > kTmxMaxDrawnTiles) {
    ENG_LOGW("TmxParser::parse, layer '%s' takes the map past %lld tiles to draw: refused", layer.name.c_str(),
             static_cast<long long>(kTmxMaxDrawnTiles));
    return false;
  }
  return true;
}

bool readImageLayer(const XMLElement& e, int group, const std::string& folder, TmxMapData& map, TmxImageLayer& layer) {
  if (!readLayerAttributes(e, group, "layer", map, layer)) return false;
  int repeatX = 0, repeatY = 0;
  if (!readTmxNumber(e, "repeatx", repeatX) || !readTmxNumber(e, "repeaty", repeatY)) return false;
  // Repeating is only noted; the layer itself is still loaded.
  if (repeatX != 0 || repeatY != 0) noteUnsupported(map, "repeated image layers", quoted("layer", layer.name));
  if (const XMLElement* image = e.FirstChildElement("image")) {
    if (const char* src = image->Attribute("source")) layer.imageSource = src;
    if (const char* trans = image->Attribute("trans")) layer.trans = trans;
  }
  // A layer with no <image>, or an image with no source, is accepted and keeps an empty path
  // instead of one made from the folder alone.
  layer.imagePath = layer.imageSource.empty() ? std::string() : detail::joinRelative(folder, layer.imageSource);
  return true;
}

// The first match wins, and a gid outranks any child element. Besides choosing the shape it fills
// in the text or the points that go with it; an object without any of these markers is a
// rectangle.
TmxObjectShape shapeOf(const XMLElement& o, TmxObject& out) {
  if (out.gid != 0) return TmxObjectShape::Tile;
  if (o.FirstChildElement("ellipse")) return TmxObjectShape::Ellipse;
  if (o.FirstChildElement("point")) return TmxObjectShape::Point;
  if (const XMLElement* text = o.FirstChildElement("text")) {
    if (const char* t = text->GetText()) out.text = t;
    return TmxObjectShape::Text;
  }
  for (const char* kind : {"polygon", "polyline"}) {
    const XMLElement* poly = o.FirstChildElement(kind);
    if (!poly) continue;
    // "x,y x,y ...": pairs that do not read are left out.
    std::string_view points = poly->Attribute("points") ? poly->Attribute("points") : "";
    while (!points.empty()) {
      // The search gives npos when no space is left, and the minimum turns that into the end of
      // the text.
      const size_t end = std::min(points.find(' '), points.size());
      const std::string_view pair = points.substr(0, end);
      const size_t comma = pair.find(',');
      float px = 0, py = 0;
      if (comma != std::string_view::npos && readCoordinate(pair.substr(0, comma), px) &&
          readCoordinate(pair.substr(comma + 1), py))
        out.points.emplace_back(px, py);
      // Drops the pair and the space behind it. From "0,0 32,0" the first pass removes 4
      // characters and leaves "32,0"; the second would remove 5 of 4, which the minimum holds to
      // 4, ending the loop. Doubled spaces give an empty pair without a comma, which is passed
      // over.
      points.remove_prefix(std::min(end + 1, points.size()));
    }
    return std::strcmp(kind, "polygon") == 0 ? TmxObjectShape::Polygon : TmxObjectShape::Polyline;
  }
  return TmxObjectShape::Rectangle;
}

bool readObject(const XMLElement& o, TmxObject& out) {
  if (const char* name = o.Attribute("name")) out.name = name;
  if (const char* type = o.Attribute("type")) out.type = type;
  // Read after "type", so "class" wins when an object carries both.
  if (const char* cls = o.Attribute("class")) out.type = cls;
  int visible = 1;
  if (!readTmxNumber(o, "id", out.id) || !readTmxNumber(o, "gid", out.gid) || !readTmxNumber(o, "visible", visible) ||
      !readTmxFloat(o, "x", out.x) || !readTmxFloat(o, "y", out.y) || !readTmxFloat(o, "width", out.width) ||
      !readTmxFloat(o, "height", out.height) || !readTmxFloat(o, "rotation", out.rotation))
    return false;
  out.visible = visible != 0;
  // Has to follow the reading of the gid, since a non-zero gid decides the shape on its own.
  out.shape = shapeOf(o, out);
  readTmxProperties(o, out.properties);
  return true;
}

bool readObjectLayer(const XMLElement& e, int group, TmxMapData& map, MapBudget& budget, TmxObjectLayer& layer) {
  if (!readLayerAttributes(e, group, "layer", map, layer)) return false;
  const char* order = e.Attribute("draworder");
  // Only the exact word "index" sets this; a missing or different draw order leaves it false.
  layer.indexOrder = order && std::strcmp(order, "index") == 0;
  bool shapes = false;
  for (const XMLElement* o = e.FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
    // Objects draw on the same budget as tiles, whether visible or not. Counting ahead of the read
    // stops an overlong list at the limit instead of after it has been stored.
    if (++budget.drawn > kTmxMaxDrawnTiles) {
      ENG_LOGW("TmxParser::parse, layer '%s' takes the map past %lld tiles and objects: refused", layer.name.c_str(),
               static_cast<long long>(kTmxMaxDrawnTiles));
      return false;
    }
    TmxObject object;
    if (!readObject(*o, object)) return false;
    // Gathered over the whole layer so that it is noted once, however many shapes it holds.
    shapes |= object.shape != TmxObjectShape::Tile;
    layer.objects.push_back(std::move(object));
  }
  if (shapes) noteUnsupported(map, "shape objects", quoted("layer", layer.name));
  return true;
}

// The layers among the children of `parent` (the map or a group), in
// document order; groups recurse. tinyxml2 bounds the nesting depth.
bool readLayers(const XMLElement& parent, int group, TmxMapData& map, MapBudget& budget) {
  // Elements with other tags, such as <tileset> and <properties>, are passed over without a
  // message, since they are read elsewhere.
  for (const XMLElement* e = parent.FirstChildElement(); e; e = e->NextSiblingElement()) {
    const char* tag = e->Name();
    // Taken before the element is read, so a group is numbered ahead of the layers inside it.
    const int order = nextOrder(map);
    if (std::strcmp(tag, "layer") == 0) {
      TmxLayer layer;
      if (!readLayer(*e, group, map, budget, layer)) return false;
      layer.order = order;
      map.layers.push_back(std::move(layer));
    } else if (std::strcmp(tag, "group") == 0) {
      TmxGroup g;
      if (!readLayerAttributes(*e, group, "group", map, g)) return false;
      g.order = order;
      // The group must be stored before its children are read: they refer to it by its index in
      // this list, and nextOrder has to count it. An index stays right when nested groups make the
      // vector grow, where a pointer would not.
      map.groups.push_back(std::move(g));
      if (!readLayers(*e, static_cast<int>(map.groups.size()) - 1, map, budget)) return false;
    } else if (std::strcmp(tag, "objectgroup") == 0) {
      TmxObjectLayer layer;
      if (!readObjectLayer(*e, group, map, budget, layer)) return false;
      layer.order = order;
      map.objectLayers.push_back(std::move(layer));
    } else if (std::strcmp(tag, "imagelayer") == 0) {
      TmxImageLayer layer;
      if (!readImageLayer(*e, group, budget.folder, map, layer)) return false;
      layer.order = order;
      map.imageLayers.push_back(std::move(layer));
    }
  }
  return true;
}

// Never refuses the map: an unknown order is logged and leaves the value in the map as it was.
bool readRenderOrder(const XMLElement& root, TmxMapData& map) {
  const char* order = root.Attribute("renderorder");
  if (!order) return true;
  constexpr std::pair<const char*, TmxRenderOrder> kOrders[] = {{"right-down", TmxRenderOrder::RightDown},
                                                                {"right-up", TmxRenderOrder::RightUp},
                                                                {"left-down", TmxRenderOrder::LeftDown},
                                                                {"left-up", TmxRenderOrder::LeftUp}};
  for (const auto& [text, value] : kOrders) {
    if (std::strcmp(order, text) == 0) {
      map.renderOrder = value;
      return true;
    }
  }
  ENG_LOGW("TmxParser::parse, render order '%s' is unknown; tiles are drawn right-down", order);
  return true;
}

bool readMapHeader(const XMLElement& root, TmxMapData& map) {
  // A missing orientation is taken as orthogonal.
  const char* orientation = root.Attribute("orientation");
  if (orientation && std::strcmp(orientation, "orthogonal") != 0) {
    ENG_LOGW("TmxParser::parse, orientation '%s' is not supported (only orthogonal)", orientation);
    return false;
  }
  int infinite = 0;
  if (!readTmxNumber(root, "infinite", infinite)) return false;
  if (infinite != 0) {
    ENG_LOGW("TmxParser::parse, infinite maps are not supported");
    return false;
  }
  if (!readTmxNumber(root, "width", map.width) || !readTmxNumber(root, "height", map.height) ||
      !readTmxNumber(root, "tilewidth", map.tileWidth) || !readTmxNumber(root, "tileheight", map.tileHeight))
    return false;
  // Zero is refused along with negative values, so the rest of the loading can count on positive
  // map and tile sizes. Layers without a size of their own inherit these.
  if (map.width <= 0 || map.height <= 0 || map.tileWidth <= 0 || map.tileHeight <= 0 || map.width > kTmxMaxSide ||
      map.height > kTmxMaxSide || map.tileWidth > kTmxMaxSide || map.tileHeight > kTmxMaxSide ||
      int64_t(map.width) * map.height > kMaxCells) {
    ENG_LOGW("TmxParser::parse, map size %dx%d or tile size %dx%d is unusable", map.width, map.height, map.tileWidth,
             map.tileHeight);
    return false;
  }
  readTmxProperties(root, map.properties);
  return readRenderOrder(root, map);
}

// Runs in a fixed order, whatever the order in the document: header, tile sets, layers, then
// sorting. The header comes first because layers fall back on its size. The layers keep raw gids
// and look up no tile set, so sorting can wait until the end.
bool readMap(const XMLElement& root, const TmxLoadOptions& options, TmxMapData& map) {
  if (!readMapHeader(root, map)) return false;
  for (const XMLElement* e = root.FirstChildElement("tileset"); e; e = e->NextSiblingElement("tileset")) {
    TmxTileset ts;
    if (!detail::readTmxTileset(*e, options, map, ts)) return false;
    map.tilesets.push_back(std::move(ts));
  }
  MapBudget budget;
  budget.folder = options.folder;
  // The index -1 marks layers that sit directly in the map, outside any group.
  if (!readLayers(root, -1, map, budget)) return false;
  // tilesetForGid does a binary search over this list, so it must be in ascending order before the
  // map is handed out.
  std::stable_sort(map.tilesets.begin(), map.tilesets.end(),
                   [](const TmxTileset& a, const TmxTileset& b) { return a.firstGid < b.firstGid; });
  // After sorting, equal first gids lie side by side, so comparing neighbours finds every
  // duplicate. Two sets with the same start would leave the owner of a gid unclear.
  for (size_t i = 1; i < map.tilesets.size(); ++i) {
    if (map.tilesets[i].firstGid == map.tilesets[i - 1].firstGid) {
      ENG_LOGW("TmxParser::parse, two tile sets share firstgid %u", map.tilesets[i].firstGid);
      return false;
    }
  }
  return true;
}
}  // namespace

// The result is all or nothing: when any step fails, the partly filled map is dropped and the
// caller gets nullopt.
std::optional<TmxMapData> TmxMapData::parse(std::string_view xml, const TmxLoadOptions& options) {
  XMLDocument doc;
  if (!detail::parseTmxXml(doc, xml, "map", "the map")) return std::nullopt;
  TmxMapData map;
  // parseTmxXml has already made sure that there is a root element, so it can be dereferenced
  // here.
  if (!readMap(*doc.RootElement(), options, map)) return std::nullopt;
  return map;
}

std::optional<TmxMapData> TmxMapData::loadFile(const std::string& name) {
  std::string text, path;
  if (!detail::readResource(name, "TmxMapData::loadFile", text, path)) return std::nullopt;
  TmxLoadOptions options;
  // The folder comes from the path that was actually read, not from the name asked for, so tile
  // sets and images are looked for beside the real file.
  options.folder = FileUtils::directoryOf(path);
  auto map = parse(text, options);
  if (!map) ENG_LOGW("TmxMapData::loadFile, '%s' was not loaded", name.c_str());
  return map;
}

}  // namespace eng
