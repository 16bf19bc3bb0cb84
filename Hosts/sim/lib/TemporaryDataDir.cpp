#include "TemporaryDataDir.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace sim {
namespace {

std::vector<std::string>& madeFolders() {
  static std::vector<std::string> folders;
  return folders;
}

void removeMadeFolders() {
  std::error_code ec;
  for (const auto& dir : madeFolders()) std::filesystem::remove_all(dir, ec);
  madeFolders().clear();
}

}  // namespace

std::string makeTemporaryDataDir() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "plindor-sim-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return base.string();
  // Registered after the folder list exists, so it runs before the list goes.
  if (madeFolders().empty()) std::atexit(removeMadeFolders);
  madeFolders().push_back(pattern);
  return pattern;
}

}  // namespace sim
