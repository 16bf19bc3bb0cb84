// Feeds arbitrary bytes to the TMX reader, walks what it returns, and builds
// and draws the map node from it headlessly.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/base/Log.h"
#include "eng/base/Ref.h"
#include "eng/render/NullRenderer.h"
#include "eng/tilemap/TMXTiledMap.h"
#include "eng/tilemap/TmxMapData.h"

namespace {
// Picture files of a few sizes, written once. Headless drawing reads only
// their headers, so a signature and an IHDR chunk are all they hold.
const std::vector<std::string>& pictures() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> out;
    const auto dir = std::filesystem::temp_directory_path() / ("plindor-fuzz-tmx-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const int sizes[][2] = {{16, 16}, {8, 24}, {40, 12}};
    for (const auto& [w, h] : sizes) {
      const std::string path = (dir / (std::to_string(w) + "x" + std::to_string(h) + ".png")).string();
      const uint8_t header[] = {0x89, 'P',        'N', 'G', '\r', '\n', 0x1a, '\n', 0,          0, 0,
                                13,   'I',        'H', 'D', 'R',  0,    0,    0,    uint8_t(w), 0, 0,
                                0,    uint8_t(h), 8,   6,   0,    0,    0,    0,    0,          0, 0};
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
      out.push_back(path);
    }
    out.push_back((dir / "missing.png").string());
    return out;
  }();
  return paths;
}

// Points a picture named by the input at one of ours, so no other file is read.
void redirect(std::string& path) {
  if (!path.empty()) path = pictures()[std::hash<std::string>()(path) % pictures().size()];
}
}  // namespace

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
  // Group and layer links must point at earlier groups (the map node relies on it).
  for (size_t i = 0; i < parsed->groups.size(); ++i)
    if (parsed->groups[i].group < -1 || parsed->groups[i].group >= static_cast<int>(i)) __builtin_trap();
  for (const auto& layer : parsed->layers)
    if (layer.group < -1 || layer.group >= static_cast<int>(parsed->groups.size())) __builtin_trap();
  for (const auto& set : parsed->tilesets) {
    sum += set.isImageCollection() + set.columns + set.tileCount;
    for (const auto& [id, image] : set.tileImages) sum += id + image.path.size() + image.rectWidth;
  }
  for (const auto& [feature, users] : parsed->unsupported) sum += feature.size() + users.size();
  // Every cell is read once, as decoding did; the lookups by cell and by
  // gid go to a bounded sample (the ring just outside the layer and cells
  // at a stride), so a map of the largest size is checked in time
  // proportional to its data, not thousands of lookups a cell.
  constexpr int64_t kLookups = 4096;
  for (const auto& layer : parsed->layers) {
    sum += parsed->firstGidForLayer(layer);
    if (layer.gids.size() != size_t(layer.width) * size_t(layer.height)) __builtin_trap();
    for (uint32_t raw : layer.gids) sum += eng::tmxStripFlags(raw) ^ eng::tmxFlags(raw);
    auto look = [&](int x, int y) {
      const uint32_t gid = layer.rawGidAt(x, y);
      sum += layer.gidAt(x, y) + layer.flagsAt(x, y);
      sum += parsed->tileProperty(gid, "kind").size();
      if (parsed->tilesetForGid(gid)) ++sum;
    };
    for (int x = -1; x <= layer.width && x < kLookups; ++x) look(x, -1), look(x, layer.height);
    for (int y = 0; y < layer.height && y < kLookups; ++y) look(-1, y), look(layer.width, y);
    const int64_t cells = int64_t(layer.width) * layer.height;
    const int64_t stride = cells / kLookups + 1;
    for (int64_t i = 0; i < cells; i += stride) look(int(i % layer.width), int(i / layer.width));
  }
  for (const auto& layer : parsed->imageLayers) {
    if (layer.group < -1 || layer.group >= static_cast<int>(parsed->groups.size())) __builtin_trap();
    sum += layer.imagePath.size() + layer.trans.size();
  }
  for (const auto& layer : parsed->objectLayers) {
    if (layer.group < -1 || layer.group >= static_cast<int>(parsed->groups.size())) __builtin_trap();
    for (const auto& o : layer.objects) {
      sum += static_cast<uint64_t>(o.id) + o.gid + o.points.size() + o.text.size() + o.properties.size();
      if (o.gid != 0 && parsed->tilesetForGid(o.gid)) ++sum;
    }
  }
  volatile uint64_t keep = sum;
  (void)keep;

  for (auto& set : parsed->tilesets) {
    redirect(set.imagePath);
    for (auto& [id, image] : set.tileImages) redirect(image.path);
  }
  for (auto& layer : parsed->imageLayers) redirect(layer.imagePath);
  {
    eng::RefPtr<eng::TMXTiledMap> node(eng::TMXTiledMap::createWithData(std::move(*parsed)));
    eng::NullRenderer renderer;
    renderer.beginFrame({720, 1280}, {0, 0, 0, 255});
    node->visit(eng::DrawContext{&renderer, eng::AffineTransform::identity(), 255, eng::Color3B::white()});
    renderer.endFrame();
  }
  eng::AutoreleasePool::instance().drain();
  return 0;
}
