#pragma once
// How a tile or group layer's own settings show on its node.
#include <cmath>

#include "eng/scene/Node.h"
#include "eng/tilemap/TmxMapData.h"

namespace eng::detail {

inline void applyTmxLayerLook(Node& node, const TmxLayerAttributes& look) {
  node.setVisible(look.visible);
  const float opacity = std::fmin(std::fmax(look.opacity, 0.0f), 1.0f);
  node.setOpacity(static_cast<uint8_t>(std::lround(opacity * 255.0f)));
  node.setPosition(look.offsetX, -look.offsetY);  // the file's y runs down
}

}  // namespace eng::detail
