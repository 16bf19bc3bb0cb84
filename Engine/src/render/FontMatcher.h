#pragma once
// The platform's part of finding a font: from a family name to a font file
// of the machine. Fontconfig on a desktop; a list of font files and folders
// where there is no fontconfig (a phone).
#include <memory>
#include <string>

#include "eng/render/FontResolver.h"

namespace eng {

class FontMatcher {
 public:
  virtual ~FontMatcher() = default;
  // The face to draw `family` with. `own` is the font file the game named
  // itself (invalid when it named none or it cannot be opened); it did not
  // cover Chinese. Chinese coverage wins over a closer match.
  virtual FontFace find(const std::string& family, const FontFace& own) = 0;
};

// This build's matcher (fontconfig, or the font folders).
std::unique_ptr<FontMatcher> makeFontMatcher();
// Starts this build's matcher's slow set-up ahead of need, where it has one.
void prepareFontMatcherAhead();

}  // namespace eng
