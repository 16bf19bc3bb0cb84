#pragma once
// Tile map data read from a TMX file (the published Tiled XML format).
//
// Supported:
//  - orthogonal, fixed-size maps: size in tiles, tile size, render order,
//    map properties;
//  - tile sets embedded in the map or in external ".tsx" files (resolved
//    against the map's folder): first gid, tile size, spacing, margin, tile
//    count, columns, tile offset, one image with its size and transparent
//    colour (its path resolved against the folder of the file that names
//    it), set properties and per-tile properties. Columns and tile count
//    left out are derived from the image's size as Tiled does: (size -
//    margin + spacing) / (tile + spacing), the margin counted once; the map
//    node cuts the tiles from the loaded picture, as Tiled does;
//  - image-collection tile sets: one image per tile, optionally a
//    sub-rectangle of it;
//  - tile layers: name, size, visibility, opacity, offset, properties, and
//    data as CSV, base64, base64 + zlib, base64 + gzip, or one <tile gid> per
//    cell;
//  - image layers: the attributes of every layer and one picture;
//  - object layers: the attributes of every layer, the draw order, and each
//    object's id, name, class, place, size, rotation, visibility, gid (tile
//    objects), shape (points of polygons and polylines, a text's string) and
//    properties;
//  - group layers, nested: name, visibility, opacity, offset, properties.
//    What they hold names its group;
//  - flip flags: kept in the raw gid, stripped by the lookups.
// Refused (load fails with a log line): other orientations, infinite maps
// (chunked data), zstd or unknown compression, unknown encodings, data whose
// cell count differs from the layer size, missing or broken ".tsx" files,
// and maps beyond the limits below (before their memory is taken).
// Noted in `unsupported` (see docs/tilemap.md), not read further: tile
// animations, parallax factors, tint colours, tile render size "grid",
// repeated image layers, shape objects (read, not drawn). Not read at all: Wang sets, terrain.
//
// Property values are kept as text together with their declared type.
// Loading never throws; every failure is a log line and an empty result.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

struct TmxProperty {
  std::string value;
  std::string type = "string";  // as written ("int", "float", "bool", "color", "file", ...)
};
// Name to property. Unique names; a repeated name keeps the last value.
using TmxProperties = std::map<std::string, TmxProperty>;

// The top bits of a raw gid: how the tile is flipped.
namespace TmxFlip {
constexpr uint32_t kHorizontal = 0x80000000u;
constexpr uint32_t kVertical = 0x40000000u;
constexpr uint32_t kDiagonal = 0x20000000u;
constexpr uint32_t kHexRotation = 0x10000000u;
constexpr uint32_t kAll = kHorizontal | kVertical | kDiagonal | kHexRotation;
}  // namespace TmxFlip

inline constexpr uint32_t tmxStripFlags(uint32_t rawGid) { return rawGid & ~TmxFlip::kAll; }
inline constexpr uint32_t tmxFlags(uint32_t rawGid) { return rawGid & TmxFlip::kAll; }

// What a map may hold, over all its layers: tile ids of every cell (4 bytes
// each, 64 MiB at most), and tiles and tile objects to draw (each a quad of
// about 190 bytes, some 190 MiB at most). A map beyond them is refused when
// the layer that passes them is read, before its cells are decoded.
inline constexpr int64_t kTmxMaxMapCells = int64_t(1) << 24;
inline constexpr int64_t kTmxMaxDrawnTiles = int64_t(1) << 20;

// The picture of one tile of an image-collection set.
struct TmxTileImage {
  std::string source;         // as written in the file
  std::string path;           // source resolved against the folder of its file
  std::string trans;          // the colour shown transparent, "RRGGBB" as written; "" for none
  int width = 0, height = 0;  // as written; 0 when left out
  // The part of the picture the tile shows; a width or height of 0 means
  // "to the picture's edge".
  int x = 0, y = 0, rectWidth = 0, rectHeight = 0;
};

struct TmxTileset {
  std::string name;
  uint32_t firstGid = 0;
  int tileWidth = 0, tileHeight = 0;
  int spacing = 0, margin = 0;
  int tileCount = 0, columns = 0;
  int tileOffsetX = 0, tileOffsetY = 0;  // pixels, y down as in the file
  std::string source;                    // ".tsx" name as written in the map; "" when embedded
  std::string imageSource;               // as written in the file
  std::string imagePath;                 // imageSource resolved against the folder of its file
  int imageWidth = 0, imageHeight = 0;
  std::string trans;  // the picture's colour shown transparent, "RRGGBB" as written; "" for none
  TmxProperties properties;
  std::map<uint32_t, TmxProperties> tileProperties;  // local tile id -> properties
  std::map<uint32_t, TmxTileImage> tileImages;       // local tile id -> picture (collections)
  // Animated tiles: local tile id -> the local id of its first frame, what a
  // still picture of the map shows.
  std::map<uint32_t, uint32_t> firstFrames;

  // A set of one picture per tile rather than one picture cut into a grid.
  bool isImageCollection() const { return imageSource.empty() && !tileImages.empty(); }
  // Fills columns and tile count left at 0 from the image size, when known.
  void deriveGrid();
};

// What layers of every kind share.
struct TmxLayerAttributes {
  std::string name;
  int group = -1;  // the enclosing group: index in TmxMapData::groups, -1 at the top
  int order = -1;  // place among all the map's layers and groups in document order
  bool visible = true;
  float opacity = 1.0f;
  float offsetX = 0, offsetY = 0;  // pixels, y down as in the file
  TmxProperties properties;
};

// A group layer; what it holds names it by index.
struct TmxGroup : TmxLayerAttributes {};

struct TmxLayer : TmxLayerAttributes {
  int width = 0, height = 0;
  std::vector<uint32_t> gids;  // raw gids (flags kept), row-major, row 0 at the top

  // 0 for a cell outside the layer.
  uint32_t rawGidAt(int x, int y) const;
  uint32_t gidAt(int x, int y) const { return tmxStripFlags(rawGidAt(x, y)); }
  uint32_t flagsAt(int x, int y) const { return tmxFlags(rawGidAt(x, y)); }
  // First non-zero gid in row-major order, flags stripped; 0 for an empty layer.
  uint32_t firstUsedGid() const;
};

// A picture drawn with its top-left corner at the layer's offset.
struct TmxImageLayer : TmxLayerAttributes {
  std::string imageSource;  // as written in the file
  std::string imagePath;    // resolved against the map's folder
  std::string trans;        // "RRGGBB" as written; "" for none
};

enum class TmxObjectShape { Rectangle, Ellipse, Point, Polygon, Polyline, Text, Tile };

struct TmxObject {
  int id = 0;
  std::string name, type;                     // type: the object's class
  float x = 0, y = 0, width = 0, height = 0;  // pixels, y down; a tile object's (x, y) is its bottom-left
  float rotation = 0;                         // degrees, clockwise
  bool visible = true;
  uint32_t gid = 0;  // raw (flip flags kept); non-zero for a tile object
  TmxObjectShape shape = TmxObjectShape::Rectangle;
  std::vector<std::pair<float, float>> points;  // polygons and polylines, from (x, y)
  std::string text;                             // a text object's string
  TmxProperties properties;
};

struct TmxObjectLayer : TmxLayerAttributes {
  bool indexOrder = false;  // drawn in file order; else top-down (by y), Tiled's default
  std::vector<TmxObject> objects;
};

// Reads an external file named by the map (a ".tsx"). False when unreadable.
using TmxFileReader = std::function<bool(const std::string& path, std::string& out)>;

struct TmxLoadOptions {
  std::string folder;  // folder of the map, "" or ending with '/'
  // Reads external tile sets; empty means through FileUtils::instance().
  TmxFileReader readFile;
};

// The order tiles are drawn in, which shows where tiles overlap.
enum class TmxRenderOrder { RightDown, RightUp, LeftDown, LeftUp };

struct TmxMapData {
  int width = 0, height = 0;  // in tiles
  int tileWidth = 0, tileHeight = 0;
  TmxRenderOrder renderOrder = TmxRenderOrder::RightDown;
  TmxProperties properties;
  std::vector<TmxTileset> tilesets;          // ascending first gid
  std::vector<TmxGroup> groups;              // document order: a parent before its children
  std::vector<TmxLayer> layers;              // tile layers in document order (bottom first)
  std::vector<TmxImageLayer> imageLayers;    // document order
  std::vector<TmxObjectLayer> objectLayers;  // document order
  // What the file uses that is not drawn: feature -> who uses it ("layer
  // 'sky'", "tile set 'water'"), in document order. Features: "shape
  // objects", "repeated image layers", "tile animations", "parallax",
  // "tint colours", "tile render size".
  std::map<std::string, std::vector<std::string>> unsupported;

  // Reads a map by name through FileUtils search paths.
  static std::optional<TmxMapData> loadFile(const std::string& name);
  // Reads a map from its XML text.
  static std::optional<TmxMapData> parse(std::string_view xml, const TmxLoadOptions& options = {});

  const TmxLayer* layer(std::string_view name) const;  // first with that name, or null
  // The set holding a gid (flags ignored): the one with the greatest first gid
  // not above it. Null for gid 0 or a gid below every set.
  const TmxTileset* tilesetForGid(uint32_t gid) const;
  // The set of the layer's first non-zero gid, or null for an empty layer.
  const TmxTileset* tilesetForLayer(const TmxLayer& layer) const;
  // First gid of that set; 0 when the layer has no set.
  uint32_t firstGidForLayer(const TmxLayer& layer) const;
  // Per-tile properties by gid (flags ignored); null when the tile has none.
  const TmxProperties* tileProperties(uint32_t gid) const;
  // One property's value; "" when the tile or the key is missing.
  std::string tileProperty(uint32_t gid, const std::string& key) const;
};

}  // namespace eng
