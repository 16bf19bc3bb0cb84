#pragma once
// Loads the pictures of a map's tile sets when the map node is built.
#include <memory>

#include "eng/tilemap/TMXTiledMap.h"

namespace eng::detail {

// Takes `data` (its layers already moved out) and loads each set's picture,
// or each tile's for image collections, through the texture cache. What does
// not load is logged, one line per set. A set without columns or picture
// size in its file takes them from the loaded picture.
std::shared_ptr<TMXMapShared> loadTMXMapPictures(TmxMapData data);

}  // namespace eng::detail
