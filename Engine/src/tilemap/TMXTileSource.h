#pragma once
// Which picture, and which part of it, a gid of a map draws.
#include <cstdint>

#include "eng/base/Types.h"

namespace eng {
class Texture;
struct TMXMapShared;
struct TmxTileset;
}  // namespace eng

namespace eng::detail {

struct TMXTileSource {
  Texture* texture = nullptr;
  Rect rect;  // picture pixels, origin at the top-left
};

enum class TMXTileLookup {
  Found,
  PictureMissing,  // the set's (or the tile's own) picture did not load: reported at load
  NoSuchTile,      // the id lies beyond the set's tiles or outside its picture
};

// `set` holds `gid` (flags stripped) and is one of `shared`'s sets.
TMXTileLookup findTMXTileSource(const TMXMapShared& shared, const TmxTileset& set, uint32_t gid, TMXTileSource& out);

}  // namespace eng::detail
