#pragma once
// Parsed layout files by full path. Files that fail to load are not kept, so
// a file added later is found.
#include <memory>
#include <string>
#include <unordered_map>

#include "LayoutData.h"

namespace eng::layout {

class LayoutCache {
 public:
  static LayoutCache& instance();
  // Null (logged) when the file is missing or unusable.
  std::shared_ptr<const LayoutData> get(const std::string& fullPath, const std::string& name);
  void clear() { m_files.clear(); }
  size_t size() const { return m_files.size(); }

 private:
  std::unordered_map<std::string, std::shared_ptr<const LayoutData>> m_files;
};

}  // namespace eng::layout
