#pragma once
// How a drop list looks before it is granted, where there is room for one
// picture and a short caption (a sign-in day's cell): the picture of its
// rarest part and every part in a few characters ("x100+宝箱").
#include <string>

struct DropPreview {
  std::string picture;  // empty when the list grants nothing shown
  float scale = 1.f;    // brings the picture to the size of the others
  std::string caption;
};

DropPreview PreviewDropList(const std::string& dropList);
