#pragma once
// Whole-file read of a named resource for the data readers.
#include <string>

#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"

namespace eng::detail {

// Resolves `name` through the search paths and reads it. On failure logs
// "<who>, cannot read '<name>'" and returns false. `fullPath` is the resolved
// path either way, so relative names inside the file can be resolved.
inline bool readResource(const std::string& name, const char* who, std::string& text, std::string& fullPath) {
  auto& files = FileUtils::instance();
  fullPath = files.fullPathForFilename(name);
  if (!name.empty() && files.readString(fullPath, text)) return true;
  ENG_LOGW("%s, cannot read '%s'", who, name.c_str());
  return false;
}

}  // namespace eng::detail
