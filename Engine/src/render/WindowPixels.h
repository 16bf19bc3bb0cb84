#pragma once
// Where a rectangle of a frame's window points (origin bottom-left, y up)
// lands on a target: the pixels it covers, edges rounded, for a frame of
// `window` points drawn into `viewport` (target pixels, origin top-left,
// y down). Clips are cut to these boxes.
#include <algorithm>
#include <cmath>

#include "eng/render/Renderer.h"

namespace eng::detail {

inline PixelBox windowRectToPixels(const Rect& viewport, Size window, const Rect& r) {
  const float sx = window.width > 0 ? viewport.size.width / window.width : 1;
  const float sy = window.height > 0 ? viewport.size.height / window.height : 1;
  auto round = [](float v) { return static_cast<int>(std::lround(v)); };
  const int left = round(viewport.minX() + r.minX() * sx);
  const int right = round(viewport.minX() + r.maxX() * sx);
  const int top = round(viewport.minY() + (window.height - r.maxY()) * sy);
  const int bottom = round(viewport.minY() + (window.height - r.minY()) * sy);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace eng::detail
