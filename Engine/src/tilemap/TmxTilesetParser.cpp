/*
 * Reads one <tileset> of a map, whether its content is embedded or kept in a file of its own.
 * readTmxTileset checks the first gid, which comes from the map's element, then passes that
 * element or the root of the external file to readTilesetBody. The folder travels with the
 * element, so image paths are resolved against the file that names them. Features that are not
 * drawn are noted in the map, while unusable sizes or an unreadable file refuse the set.
 */
#include "tilemap/TmxTilesetParser.h"

#include <tinyxml2.h>

#include <cstring>
#include <utility>

#include "eng/platform/FileUtils.h"
#include "platform/PathJoin.h"
#include "tilemap/TmxXmlRead.h"

namespace eng::detail {

namespace {
using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

std::string setLabel(const TmxTileset& ts) { return "tile set '" + ts.name + "'"; }

// The picture of an image-collection tile; `t` is its <tile>.
bool readTileImage(const XMLElement& t, const XMLElement& image, const std::string& folder, TmxTileImage& out) {
  if (const char* src = image.Attribute("source")) out.source = src;
  out.path = joinRelative(folder, out.source);
  if (const char* trans = image.Attribute("trans")) out.trans = trans;
  // The picture's full size is taken from <image>, the rectangle within it from the attributes of
  // <tile>.
  return readTmxNonNegative(image, "width", out.width) && readTmxNonNegative(image, "height", out.height) &&
         readTmxNonNegative(t, "x", out.x) && readTmxNonNegative(t, "y", out.y) &&
         readTmxNonNegative(t, "width", out.rectWidth) && readTmxNonNegative(t, "height", out.rectHeight);
}

bool readTiles(const XMLElement& e, const std::string& folder, TmxMapData& map, TmxTileset& ts) {
  int animated = 0;
  for (const XMLElement* t = e.FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
    uint32_t id = 0;
    // The presence of the id is tested separately, because the number readers accept a missing
    // attribute and the tile would pass as number 0.
    if (!t->Attribute("id") || !readTmxNumber(*t, "id", id)) {
      ENG_LOGW("TmxParser::parse, tile set '%s' has a <tile> without a valid id", ts.name.c_str());
      return false;
    }
    if (const XMLElement* image = t->FirstChildElement("image")) {
      TmxTileImage picture;
      if (!readTileImage(*t, *image, folder, picture)) return false;
      // A second <tile> with the same id replaces the picture of the first.
      ts.tileImages[id] = std::move(picture);
    }
    if (const XMLElement* animation = t->FirstChildElement("animation")) {
      ++animated;
      uint32_t first = 0;
      const XMLElement* frame = animation->FirstChildElement("frame");
      // Stored only when the animation starts on another tile: tile 4 with first frame 7 is kept
      // as 4 to 7, with first frame 4 not at all. A bad frame id does not refuse the set.
      if (frame && frame->Attribute("tileid") && readTmxNumber(*frame, "tileid", first) && first != id)
        ts.firstFrames[id] = first;
    }
    TmxProperties props;
    readTmxProperties(*t, props);
    // Tiles without properties get no entry, so a lookup for them ends in null rather than in an
    // empty list.
    if (!props.empty()) ts.tileProperties[id] = std::move(props);
  }
  // One note covers the whole set and carries the number of animated tiles.
  if (animated > 0)
    noteUnsupported(map, "tile animations",
                    setLabel(ts) + " (" + std::to_string(animated) + (animated == 1 ? " tile)" : " tiles)"));
  return true;
}

// The part of a tile set common to the map and ".tsx" files. `folder` is the
// folder of the file that holds the element.
bool readTilesetBody(const XMLElement& e, const std::string& folder, TmxMapData& map, TmxTileset& ts) {
  if (const char* name = e.Attribute("name")) ts.name = name;
  // Zero passes here; for columns and tile count it means that deriveGrid works the value out from
  // the image.
  if (!readTmxNonNegative(e, "tilewidth", ts.tileWidth) || !readTmxNonNegative(e, "tileheight", ts.tileHeight) ||
      !readTmxNonNegative(e, "spacing", ts.spacing) || !readTmxNonNegative(e, "margin", ts.margin) ||
      !readTmxNonNegative(e, "tilecount", ts.tileCount) || !readTmxNonNegative(e, "columns", ts.columns))
    return false;
  if (ts.tileWidth > kTmxMaxSide || ts.tileHeight > kTmxMaxSide || ts.spacing > kTmxMaxSide ||
      ts.margin > kTmxMaxSide) {
    ENG_LOGW("TmxParser::parse, tile set '%s' has out-of-range tile geometry", ts.name.c_str());
    return false;
  }
  if (const XMLElement* offset = e.FirstChildElement("tileoffset")) {
    if (!readTmxNumber(*offset, "x", ts.tileOffsetX) || !readTmxNumber(*offset, "y", ts.tileOffsetY)) return false;
  }
  if (const XMLElement* image = e.FirstChildElement("image")) {
    if (const char* src = image->Attribute("source")) ts.imageSource = src;
    ts.imagePath = joinRelative(folder, ts.imageSource);
    if (const char* trans = image->Attribute("trans")) ts.trans = trans;
    if (!readTmxNonNegative(*image, "width", ts.imageWidth) || !readTmxNonNegative(*image, "height", ts.imageHeight))
      return false;
  }
  readTmxProperties(e, ts.properties);
  if (!readTiles(e, folder, map, ts)) return false;
  const char* renderSize = e.Attribute("tilerendersize");
  if (renderSize && std::strcmp(renderSize, "tile") != 0) noteUnsupported(map, "tile render size", setLabel(ts));
  // Must come after both the tile geometry and the image size have been read, since it calculates
  // from them.
  ts.deriveGrid();
  return true;
}

bool readExternalTileset(const std::string& source, const TmxLoadOptions& options, TmxMapData& map, TmxTileset& ts) {
  // The source is written relative to the map, so it is joined to the map's folder.
  std::string path = joinRelative(options.folder, source);
  std::string text;
  bool read = false;
  if (options.readFile) {
    read = options.readFile(path, text);
  } else {
    // The path is replaced by the full one found, because the messages and the folder for the
    // set's images are taken from it further down.
    path = FileUtils::instance().fullPathForFilename(path);
    read = FileUtils::instance().readString(path, text);
  }
  if (!read) {
    ENG_LOGW("TmxParser::parse, cannot read tile set file '%s'", path.c_str());
    return false;
  }
  XMLDocument doc;
  if (!parseTmxXml(doc, text, "tileset", path.c_str())) return false;
  // From here on paths are relative to the tile set file, which may lie in another folder than the
  // map.
  return readTilesetBody(*doc.RootElement(), FileUtils::directoryOf(path), map, ts);
}
}  // namespace

bool readTmxTileset(const XMLElement& e, const TmxLoadOptions& options, TmxMapData& map, TmxTileset& ts) {
  // Gid 0 stands for an empty cell, and lookups strip the flag bits before they compare, so a
  // first gid that is 0 or carries flag bits could not work as the start of a set.
  if (!e.Attribute("firstgid") || !readTmxNumber(e, "firstgid", ts.firstGid) || ts.firstGid == 0 ||
      ts.firstGid != tmxStripFlags(ts.firstGid)) {
    ENG_LOGW("TmxParser::parse, a <tileset> needs a firstgid between 1 and %u", tmxStripFlags(~0u));
    return false;
  }
  // With a source, the name, sizes and images come from the external file; the same attributes on
  // the map's element are not read.
  if (const char* source = e.Attribute("source")) {
    ts.source = source;
    return readExternalTileset(ts.source, options, map, ts);
  }
  return readTilesetBody(e, options.folder, map, ts);
}

}  // namespace eng::detail
