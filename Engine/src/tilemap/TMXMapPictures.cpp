/*
 * Turns parsed map data into the shared block that the map and its layers read. Each tile set gets
 * either one sheet texture or a table of textures by tile id, stored at the set's own index in the
 * tile set list. A picture that fails to load leaves a gap and does not stop the map.
 */
#include "tilemap/TMXMapPictures.h"

#include <string>
#include <utility>

#include "eng/base/Log.h"
#include "eng/render/TextureCache.h"

namespace eng::detail {

namespace {
Texture* loadPicture(const std::string& path) {
  return path.empty() ? nullptr : TextureCache::instance().addImage(path);
}

void loadSheet(TmxTileset& set, RefPtr<Texture>& out) {
  Texture* picture = loadPicture(set.imagePath);
  if (!picture) {
    ENG_LOGW("TMXTiledMap, tile set '%s' has no readable picture '%s'; its tiles are not drawn",
             set.name.c_str(), set.imageSource.c_str());
    // `out` stays null, which the tile lookup later reports as PictureMissing.
    return;
  }
  out = picture;
  // Many ".tsx" files name neither columns nor the picture's size.
  if (set.imageWidth == 0) set.imageWidth = picture->pixelWidth();
  if (set.imageHeight == 0) set.imageHeight = picture->pixelHeight();
  // Must follow the two size fixes above, since the grid may depend on them.
  set.deriveGrid();
}

void loadCollection(const TmxTileset& set, std::map<uint32_t, RefPtr<Texture>>& out) {
  int missing = 0;
  std::string first;
  for (const auto& [id, image] : set.tileImages) {
    if (Texture* picture = loadPicture(image.path)) {
      // A tile whose picture failed gets no entry, which tells it apart from an id the set does
      // not have.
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

std::shared_ptr<TMXMapShared> loadTMXMapPictures(TmxMapData data) {
  auto shared = std::make_shared<TMXMapShared>();
  shared->pictures.resize(data.tilesets.size());
  shared->tilePictures.resize(data.tilesets.size());
  for (size_t i = 0; i < data.tilesets.size(); ++i) {
    TmxTileset& set = data.tilesets[i];
    if (set.isImageCollection())
      loadCollection(set, shared->tilePictures[i]);
    else
      loadSheet(set, shared->pictures[i]);
  }
  // Moved only now, because the loop reads and completes the sets inside `data`.
  shared->data = std::move(data);
  return shared;
}

}  // namespace eng::detail
