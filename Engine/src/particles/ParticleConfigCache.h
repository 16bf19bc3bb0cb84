#pragma once
// Particle descriptions read once per file: a game makes a burst of sparks
// for every candy that dies, each from the same file. Keyed by the full path
// the name leads to now, so changed search paths count; a file that cannot
// be read is remembered too (and logged once).
#include <optional>
#include <string>
#include <unordered_map>

#include "eng/particles/ParticleConfig.h"

namespace eng {

class ParticleConfigCache {
 public:
  static ParticleConfigCache& instance();
  // The description in `name` (through the search paths); null when it
  // cannot be read.
  const ParticleConfig* load(const std::string& name);
  void clear() { m_configs.clear(); }

 private:
  std::unordered_map<std::string, std::optional<ParticleConfig>> m_configs;
};

}  // namespace eng
