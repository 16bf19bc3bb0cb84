#pragma once
// Renders one layout, centred in the window, to a PNG.
#include <string>

#include "eng/base/Types.h"

namespace sim {

// `anim` empty: the layout as loaded (frame 0). Otherwise the named
// animation's frame `frame` (counted from the animation's first frame).
bool renderPreview(const std::string& layout, const std::string& out, const std::string& anim, long frame,
                   eng::Size window, std::string& error);

}  // namespace sim
