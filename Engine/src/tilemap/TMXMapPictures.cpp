/*
 * Fills a TMXMapShared with the textures that the tile lookup later reads. Each tile set takes one
 * of two paths, a single sheet whose grid is worked out again from the loaded picture, or a
 * collection with one picture per tile id. Both load through loadTmxPicture, which also handles
 * the transparent colour. A picture that fails is logged and left out, and the map is still built.
 */
#include "tilemap/TMXMapPictures.h"

#include <string>
#include <utility>

#include "eng/base/Log.h"
#include "eng/render/TextureCache.h"

namespace eng::detail {

namespace {
// "RRGGBB", with or without a leading '#', as Tiled writes a colour.
bool readColour(std::string text, Color3B& out) {
  if (!text.empty() && text[0] == '#') text.erase(0, 1);
  if (text.size() != 6) return false;
  unsigned value = 0;
  for (char c : text) {
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return false;
    // Each digit shifts the earlier ones up four bits: "FF8000" ends as 0xFF8000, split below into
    // 255, 128, 0.
    value = value * 16 + static_cast<unsigned>(digit);
  }
  out = Color3B(uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value));
  return true;
}

void loadSheet(TmxTileset& set, RefPtr<Texture>& out) {
  Texture* picture = loadTmxPicture(set.imagePath, set.trans, "tile set '" + set.name + "'");
  if (!picture) {
    ENG_LOGW("TMXTiledMap, tile set '%s' has no readable picture '%s'; its tiles are not drawn", set.name.c_str(),
             set.imageSource.c_str());
    // `out` stays null, which findTMXTileSource reports as PictureMissing, and the set keeps the
    // file's figures.
    return;
  }
  out = picture;
  // Tiled cuts the tiles from the picture it loads, whatever the file says
  // (many ".tsx" files name neither columns nor the picture's size, and a
  // picture may have grown since its file was saved).
  const int saidColumns = set.columns, saidCount = set.tileCount, saidW = set.imageWidth, saidH = set.imageHeight;
  set.imageWidth = picture->pixelWidth();
  set.imageHeight = picture->pixelHeight();
  set.columns = set.tileCount = 0;
  set.deriveGrid();
  // A 0 means the file gave no figure, so it never counts as a difference.
  const bool stale = (saidW != 0 && saidW != set.imageWidth) || (saidH != 0 && saidH != set.imageHeight) ||
                     (saidColumns != 0 && saidColumns != set.columns) || (saidCount != 0 && saidCount != set.tileCount);
  if (stale)
    ENG_LOGW(
        "TMXTiledMap, tile set '%s': its file says %d columns, %d tiles, a %dx%d picture, but '%s' is %dx%d: "
        "its %d columns and %d tiles are cut from the picture, as Tiled does",
        set.name.c_str(), saidColumns, saidCount, saidW, saidH, set.imageSource.c_str(), set.imageWidth,
        set.imageHeight, set.columns, set.tileCount);
}

// A tile whose picture fails gets no entry in `out`; its id stays in set.tileImages, and that
// difference lets fromCollection tell a missing picture from an unknown tile.
void loadCollection(const TmxTileset& set, std::map<uint32_t, RefPtr<Texture>>& out) {
  int missing = 0;
  std::string first;
  for (const auto& [id, image] : set.tileImages) {
    if (Texture* picture = loadTmxPicture(image.path, image.trans, "tile set '" + set.name + "'")) {
      out.emplace(id, picture);
    } else if (missing++ == 0) {
      first = image.source;
    }
  }
  if (missing > 0)
    ENG_LOGW(
        "TMXTiledMap, tile set '%s': %d tile pictures cannot be read (the first: '%s'); "
        "those tiles are not drawn",
        set.name.c_str(), missing, first.c_str());
}
}  // namespace

Texture* loadTmxPicture(const std::string& path, const std::string& trans, const std::string& who) {
  if (path.empty()) return nullptr;
  if (trans.empty()) return TextureCache::instance().addImage(path);
  Color3B key;
  if (!readColour(trans, key)) {
    ENG_LOGW("TMXTiledMap, %s names a transparent colour '%s' that is not RRGGBB; its picture is shown whole",
             who.c_str(), trans.c_str());
    // A bad colour costs only the transparency; the picture itself is still used.
    return TextureCache::instance().addImage(path);
  }
  return TextureCache::instance().addImage(path, key);
}

std::shared_ptr<TMXMapShared> loadTMXMapPictures(TmxMapData data) {
  auto shared = std::make_shared<TMXMapShared>();
  // Both lists run parallel to data.tilesets, one slot per set, and findTMXTileSource relies on
  // equal indices.
  shared->pictures.resize(data.tilesets.size());
  shared->tilePictures.resize(data.tilesets.size());
  for (size_t i = 0; i < data.tilesets.size(); ++i) {
    TmxTileset& set = data.tilesets[i];
    if (set.isImageCollection()) loadCollection(set, shared->tilePictures[i]);
    else loadSheet(set, shared->pictures[i]);
  }
  // The move comes last because loadSheet writes the new grid figures into the sets of `data`.
  shared->data = std::move(data);
  return shared;
}

}  // namespace eng::detail
