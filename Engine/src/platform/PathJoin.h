#pragma once
// Resolves a file name written inside a data file against that file's folder.
#include <filesystem>
#include <string>

#include "eng/platform/FileUtils.h"

namespace eng::detail {

// `folder` is "" or ends with '/'. Absolute names stay as they are; the
// result is lexically normalised ("a/b/../c" becomes "a/c").
inline std::string joinRelative(const std::string& folder, const std::string& name) {
  if (name.empty()) return name;
  if (FileUtils::isAbsolutePath(name)) return name;
  return std::filesystem::path(folder + name).lexically_normal().string();
}

}  // namespace eng::detail
