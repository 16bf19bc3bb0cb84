#pragma once
// Parsed bitmap fonts shared by the labels that use them. A font is read
// once while any label holds it and dropped with the last one.
#include <memory>
#include <string>

#include "eng/ui/BitmapFontData.h"

namespace eng::detail {

// Null (logged by the reader) when the file cannot be read or parsed.
std::shared_ptr<const BitmapFontData> sharedBitmapFont(const std::string& name);

}  // namespace eng::detail
