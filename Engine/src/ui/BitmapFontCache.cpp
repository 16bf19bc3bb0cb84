/*
 * Maps each resolved path to a weak pointer, so two names for one file share a font and the table
 * itself keeps none alive.
 */
#include "ui/BitmapFontCache.h"

#include <unordered_map>

#include "eng/platform/FileUtils.h"

namespace eng::detail {

std::shared_ptr<const BitmapFontData> sharedBitmapFont(const std::string& name) {
  static std::unordered_map<std::string, std::weak_ptr<const BitmapFontData>> fonts;
  const std::string key = FileUtils::instance().fullPathForFilename(name);
  if (auto it = fonts.find(key); it != fonts.end()) {
    if (auto font = it->second.lock()) return font;
  }
  auto data = BitmapFontData::loadFile(name);
  // A failed load stores nothing, so the next call tries again.
  if (!data) return nullptr;
  auto font = std::make_shared<const BitmapFontData>(std::move(*data));
  fonts[key] = font;
  return font;
}

}  // namespace eng::detail
