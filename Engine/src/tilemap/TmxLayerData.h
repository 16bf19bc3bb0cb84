#pragma once
// Decoding of a tile layer's <data> element into raw gids.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace eng::detail {

// Fills `out` with exactly `cells` raw gids. False with a log line when the
// encoding or compression is refused, the data is damaged, or the number of
// cells differs.
bool decodeTmxLayerData(const tinyxml2::XMLElement& data, size_t cells, const std::string& layer,
                        std::vector<uint32_t>& out);

}  // namespace eng::detail
