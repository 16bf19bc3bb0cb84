// A build without fontconfig finds its fonts in folders (render/FontFolders.h).
#include "render/FontFolders.h"

namespace eng {

std::unique_ptr<FontMatcher> makeFontMatcher() { return std::make_unique<FontFolders>(FontFolders::platformPlaces()); }

void prepareFontMatcherAhead() {}

}  // namespace eng
