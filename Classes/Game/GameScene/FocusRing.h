#pragma once
// The keyboard's ring, one look for the focused button of a screen and the
// board's cursor: focus_ring.png with its corners kept, stretched round `size`.
#include "eng/ui/ImageView.h"

inline eng::ImageView* CreateFocusRing(eng::Size size) {
  constexpr float kCorner = 40;  // the picture's corners, in pixels
  eng::ImageView* ring = eng::ImageView::create("focus_ring.png");
  ring->setSliceInsets(kCorner, kCorner, kCorner, kCorner);
  ring->setStretchedSize(size);
  ring->setAnchorPoint({0.5f, 0.5f});
  ring->setName("focus_ring");
  return ring;
}
