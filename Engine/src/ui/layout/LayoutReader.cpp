/*
 * Turns a layout, read from a file or given as JSON text, into a LoadedLayout by handing the
 * parsed data to a new LayoutBuilder. When there is no data the result is empty. Only load goes
 * through the shared LayoutCache.
 */
#include "eng/ui/LayoutReader.h"

#include "LayoutBuilder.h"
#include "LayoutCache.h"
#include "eng/platform/FileUtils.h"

namespace eng {

LoadedLayout LayoutReader::load(const std::string& file) {
  const std::string path = FileUtils::instance().fullPathForFilename(file);
  auto data = layout::LayoutCache::instance().get(path, file);
  if (!data) return {};
  return layout::LayoutBuilder().build(*data, path);
}

LoadedLayout LayoutReader::loadFromString(std::string_view json, const std::string& sourceName) {
  auto data = layout::parseLayout(json, sourceName);
  if (!data) return {};
  return layout::LayoutBuilder().build(*data, sourceName);
}

void LayoutReader::clearCache() { layout::LayoutCache::instance().clear(); }
size_t LayoutReader::cachedFileCount() { return layout::LayoutCache::instance().size(); }

}  // namespace eng
