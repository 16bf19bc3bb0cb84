/*
 * Builds the ordered list of folders that may hold the resources, then takes the first with a
 * res_game directory in it.
 */
#include "InstalledResources.h"

#include <filesystem>
#include <system_error>

namespace host {
namespace fs = std::filesystem;

std::vector<std::string> resourceCandidates(const ResourcePlaces& places) {
  // Both paths must match as exact strings; an empty program path skips this and leaves the
  // installed folder.
  if (!places.program.empty() && places.program == places.builtProgram) return {places.projectResources};
  std::vector<std::string> out;
  if (!places.program.empty())
    out.push_back((fs::path(places.program).parent_path() / places.besideProgram).lexically_normal().string());
  const std::string installed = fs::path(places.installed).lexically_normal().string();
  // Both paths are normalised first, so an unmoved install lists its folder once.
  if (!installed.empty() && (out.empty() || out[0] != installed)) out.push_back(installed);
  return out;
}

std::optional<std::string> findResources(const ResourcePlaces& places) {
  for (const std::string& c : resourceCandidates(places)) {
    std::error_code ec;
    // With an error code, a missing or unreadable folder counts as no and the search goes on.
    if (fs::is_directory(fs::path(c) / "res_game", ec)) return c;
  }
  return std::nullopt;
}

std::string runningProgram() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).string();
}

}  // namespace host
