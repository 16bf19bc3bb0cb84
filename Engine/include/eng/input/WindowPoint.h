#pragma once
// A window point that comes from outside the game (a script's numbers, a
// mouse, a touch screen) as hosts hand it on: finite, and no farther out
// than a bound far beyond any window, so that what the game works out from
// it (cells, distances, directions) stays in range.
#include <algorithm>
#include <cmath>
#include <optional>

#include "eng/base/Types.h"

namespace eng {

// Points; the largest window is 16384 wide.
inline constexpr double kFarthestWindowPoint = 1e6;

// Nothing when a coordinate is not a number or infinite; otherwise the
// point with each coordinate clamped to +-kFarthestWindowPoint.
inline std::optional<Vec2> windowPoint(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  return Vec2(static_cast<float>(std::clamp(x, -kFarthestWindowPoint, kFarthestWindowPoint)),
              static_cast<float>(std::clamp(y, -kFarthestWindowPoint, kFarthestWindowPoint)));
}

}  // namespace eng
