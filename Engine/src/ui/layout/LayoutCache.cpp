/*
 * Loads and parses a layout file on first request and hands out the same shared, read-only data
 * afterwards.
 */
#include "LayoutCache.h"

#include <vector>

#include "eng/EngineContext.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"

namespace eng::layout {

LayoutCache& LayoutCache::instance() { return context().layouts(); }

std::shared_ptr<const LayoutData> LayoutCache::get(const std::string& fullPath, const std::string& name) {
  auto it = m_files.find(fullPath);
  // Returned without looking at the file again, so a change on disk shows only after clear.
  if (it != m_files.end()) return it->second;
  std::vector<uint8_t> bytes;
  const FileUtils& files = FileUtils::instance();
  if (!files.isFileExist(fullPath) || !files.readFile(fullPath, bytes)) {
    ENG_LOGE("LayoutReader: layout file not found: %s", name.c_str());
    return nullptr;
  }
  auto data = parseLayout(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), name);
  // The data keeps the name of the request that loaded it as its log label.
  if (data) m_files.emplace(fullPath, data);
  return data;
}

}  // namespace eng::layout
