#pragma once
// Reading of one <tileset> of a map, embedded or in an external ".tsx".
#include "eng/tilemap/TmxMapData.h"

namespace tinyxml2 {
class XMLElement;
}

namespace eng::detail {

// Fills `ts` from the map's <tileset> element `e`; what the set uses that is
// not drawn is noted in `map`. False with a log line when the set is refused.
bool readTmxTileset(const tinyxml2::XMLElement& e, const TmxLoadOptions& options, TmxMapData& map, TmxTileset& ts);

}  // namespace eng::detail
