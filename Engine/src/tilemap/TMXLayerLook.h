#pragma once
// How a layer's or group's own settings show on its node.
#include <cmath>

#include "eng/scene/Node.h"
#include "eng/tilemap/TmxMapData.h"

namespace eng::detail {

// Where Tiled draws what a layer holds: its offset and its groups' added
// up, rounded to the nearest pixel (halves up), in the file's pixels (y
// down).
inline Vec2 tmxDrawnOffset(Vec2 fileOffset) {
  return {std::floor(fileOffset.x + 0.5f), std::floor(fileOffset.y + 0.5f)};
}

// The sum of the offsets of `group` and the groups around it (none for -1).
inline Vec2 tmxGroupOffset(const std::vector<TmxGroup>& groups, int group) {
  Vec2 sum;
  // Groups name only earlier groups (TMXTiledMap repairs hand-made data), so this ends.
  for (int g = group; g >= 0 && g < static_cast<int>(groups.size()); g = groups[static_cast<size_t>(g)].group) {
    sum += Vec2(groups[static_cast<size_t>(g)].offsetX, groups[static_cast<size_t>(g)].offsetY);
    if (groups[static_cast<size_t>(g)].group >= g) break;
  }
  return sum;
}

// `around` is the summed offset of the groups the node sits in: its
// position is its own rounded place less theirs, so every layer lands on
// the pixel Tiled draws it at.
inline void applyTmxLayerLook(Node& node, const TmxLayerAttributes& look, Vec2 around = {}) {
  node.setVisible(look.visible);
  const float opacity = std::fmin(std::fmax(look.opacity, 0.0f), 1.0f);
  node.setOpacity(static_cast<uint8_t>(std::lround(opacity * 255.0f)));
  const Vec2 at = tmxDrawnOffset(around + Vec2(look.offsetX, look.offsetY)) - tmxDrawnOffset(around);
  node.setPosition(at.x, -at.y);  // the file's y runs down
}

}  // namespace eng::detail
