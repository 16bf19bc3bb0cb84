#pragma once
// Loads the pictures of a map's tile sets when the map node is built.
#include <memory>
#include <string>

#include "eng/tilemap/TMXTiledMap.h"

namespace eng::detail {

// Takes `data` (its layers already moved out) and loads each set's picture,
// or each tile's for image collections, through the texture cache. What does
// not load is logged, one line per set. A set's columns, tile count and
// picture size come from the loaded picture (said once in the log when the
// file's differ).
std::shared_ptr<TMXMapShared> loadTMXMapPictures(TmxMapData data);

// A picture of the map through the texture cache, with the pixels of `trans`
// ("RRGGBB", "" for none) made clear; `who` names its user in log lines.
// Null when it does not load.
Texture* loadTmxPicture(const std::string& path, const std::string& trans, const std::string& who);

}  // namespace eng::detail
