// Feeds arbitrary bytes to the TMX reader and walks what it returns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "eng/base/Log.h"
#include "eng/tilemap/TmxMapData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (eng::setLogLevel(eng::LogLevel::Off), true);
  (void)quiet;
  eng::TmxLoadOptions options;
  // External tile sets come from the input itself: the text after a NUL byte,
  // so no file on disk is ever read.
  std::string_view all(reinterpret_cast<const char*>(data), size);
  size_t split = all.find('\0');
  std::string_view map = all.substr(0, split);
  std::string tsx = split == std::string_view::npos ? std::string() : std::string(all.substr(split + 1));
  options.readFile = [&](const std::string&, std::string& out) {
    out = tsx;
    return !tsx.empty();
  };
  auto parsed = eng::TmxMapData::parse(map, options);
  if (!parsed) return 0;
  uint64_t sum = 0;
  for (const auto& layer : parsed->layers) {
    sum += parsed->firstGidForLayer(layer);
    for (int y = -1; y <= layer.height; ++y)
      for (int x = -1; x <= layer.width; ++x) {
        uint32_t gid = layer.rawGidAt(x, y);
        sum += layer.gidAt(x, y) + layer.flagsAt(x, y);
        sum += parsed->tileProperty(gid, "kind").size();
        if (parsed->tilesetForGid(gid)) ++sum;
      }
  }
  volatile uint64_t keep = sum;
  (void)keep;
  return 0;
}
