#include "StartChecks.h"

#include <filesystem>
#include <system_error>

namespace platform {

std::optional<std::string> resourceRootProblem(const std::string& root, bool given) {
  if (!given) return "no resource root (null)";
  if (root.empty()) return "an empty resource root";
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) return "no folder " + root;
  if (!std::filesystem::is_directory(std::filesystem::path(root) / "res_game", ec))
    return root + " holds no res_game/";
  return std::nullopt;
}

std::optional<std::string> writableFolderProblem(const std::string& folder, bool given) {
  if (!given) return "no writable folder (null)";
  if (folder.empty()) return "an empty writable folder";
  if (folder.front() != '/') return "the writable folder " + folder + " is not an absolute path";
  return std::nullopt;
}

}  // namespace platform
