/*
 * Keeps parsed armatures in a map under their names and hands them out as shared, read-only data.
 * Loading from a file derives the name from the path and reads the text, while loading from memory
 * takes both from the caller. Both ways accept a name already held without parsing again and meet
 * in registerText, so a failed load leaves the map as it was.
 */
#include "eng/armature/ArmatureDataManager.h"

#include "eng/EngineContext.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"

namespace eng {

ArmatureDataManager& ArmatureDataManager::instance() { return context().armatures(); }

std::string ArmatureDataManager::armatureNameForFile(const std::string& file) {
  // A '.' inside a folder name is not an extension: "anim.v2/hero" stays whole.
  const size_t slash = file.find_last_of('/');
  const size_t dot = file.find_last_of('.');
  // "anim.v2/hero.json" has its last dot at 12, after the slash at 7, and becomes "anim.v2/hero".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file;
  return file.substr(0, dot);
}

bool ArmatureDataManager::addArmatureFile(const std::string& file) {
  const std::string name = armatureNameForFile(file);
  // Files that differ only in extension share a name, so the second counts as loaded without being
  // read.
  if (hasArmature(name)) return true;
  std::string text;
  if (!FileUtils::instance().readString(file, text)) {
    ENG_LOGE("ArmatureDataManager::addArmatureFile, cannot read \"%s\"", file.c_str());
    return false;
  }
  // Pictures are looked up beside the file first; keep its folder as named.
  return registerText(name, text, FileUtils::directoryOf(file), FileUtils::instance().fullPathForFilename(file));
}

bool ArmatureDataManager::addArmatureData(const std::string& name, std::string_view text,
                                          const std::string& directory) {
  return hasArmature(name) || registerText(name, text, directory, name);
}

bool ArmatureDataManager::registerText(const std::string& name, std::string_view text, const std::string& directory,
                                       const std::string& source) {
  std::string error;
  std::shared_ptr<ArmatureData> data = parseArmatureData(text, name, error);
  if (!data) {
    ENG_LOGE("ArmatureDataManager, \"%s\" is not a usable armature: %s", source.c_str(), error.c_str());
    return false;
  }
  // Set before the move below, which leaves data null.
  data->directory = directory;
  m_data.emplace(name, std::move(data));
  return true;
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
  auto it = m_data.find(name);
  return it == m_data.end() ? nullptr : it->second;
}

}  // namespace eng
