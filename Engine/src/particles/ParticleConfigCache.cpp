/*
 * Resolves a name to its full path and reads the file on the first request only, with an empty
 * optional standing for a failed load.
 */
#include "particles/ParticleConfigCache.h"

#include "eng/EngineContext.h"
#include "eng/platform/FileUtils.h"

namespace eng {

ParticleConfigCache& ParticleConfigCache::instance() { return context().particleConfigs(); }

const ParticleConfig* ParticleConfigCache::load(const std::string& name) {
  const std::string path = FileUtils::instance().fullPathForFilename(name);
  auto it = m_configs.find(path);
  if (it == m_configs.end()) it = m_configs.emplace(path, ParticleConfig::loadFile(path)).first;
  // The pointer leads into the map, whose elements stay in place as it grows, so it holds until
  // clear().
  return it->second ? &*it->second : nullptr;
}

}  // namespace eng
