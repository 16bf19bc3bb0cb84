/*
 * Each check stops at the first thing wrong with a path and returns it as text, or returns nothing
 * when the path passes.
 */
#include "StartChecks.h"

#include <filesystem>
#include <system_error>

#include "eng/platform/FileUtils.h"

namespace platform {

std::optional<std::string> resourceRootProblem(const std::string& root, bool given) {
  if (!given) return "no resource root (null)";
  if (root.empty()) return "an empty resource root";
  // With an error_code these calls return false for a missing path instead of throwing, so it ends
  // as a message.
  std::error_code ec;
  // A zip archive (the application's own package) is looked into once the
  // engine has opened it (resourceArchiveProblem).
  if (std::filesystem::is_regular_file(root, ec)) return std::nullopt;
  if (!std::filesystem::is_directory(root, ec)) return "no folder or archive " + root;
  if (!std::filesystem::is_directory(std::filesystem::path(root) / "res_game", ec)) return root + " holds no res_game/";
  return std::nullopt;
}

std::optional<std::string> resourceArchiveProblem(const std::string& root) {
  const eng::FileUtils& files = eng::FileUtils::instance();
  if (!files.resourceRootIsArchive()) return std::nullopt;
  // The engine's own root is searched, while root only fills the message; no separator is added,
  // so resourceRoot() must bring any it needs.
  if (files.filesIn(files.resourceRoot() + "res_game/data/").empty())
    return root + " is no archive holding res_game/ (at its top or under assets/)";
  return std::nullopt;
}

std::optional<std::string> writableFolderProblem(const std::string& folder, bool given) {
  if (!given) return "no writable folder (null)";
  if (folder.empty()) return "an empty writable folder";
  // front() needs a non-empty string, so the empty test comes first; "saves" is refused,
  // "/data/saves" passes.
  if (folder.front() != '/') return "the writable folder " + folder + " is not an absolute path";
  return std::nullopt;
}

}  // namespace platform
