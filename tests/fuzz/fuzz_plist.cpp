// Feeds arbitrary bytes to the property-list reader and the particle config.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "eng/base/Log.h"
#include "eng/base/PropertyList.h"
#include "eng/particles/ParticleConfig.h"

namespace {
// The input is parsed as a property list, and walk() recurses through the tree before the same
// root is offered to the particle config. It reads text and bytes from each value whatever its
// type; the total only gives those reads a use.
size_t walk(const eng::PlistValue& v) {
  size_t n = 1 + v.text().size() + v.bytes().size();
  for (const auto& item : v.items()) n += walk(item);
  if (v.isDict())
    for (const auto& key : v.keys()) n += size_t(v.getInt(key)) + size_t(v.getFloat(key) > 0);
  return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (eng::setLogLevel(eng::LogLevel::Off), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto root = eng::parsePropertyList(text)) {
    volatile size_t n = walk(*root);
    (void)n;
    // A root of any type is passed on, not just a dictionary.
    if (auto config = eng::ParticleConfig::fromPlist(*root)) {
      volatile float rate = config->emissionRate;
      (void)rate;
    }
  }
  return 0;
}
