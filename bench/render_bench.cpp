// One frame of a busy screen on the offscreen software backend at the design
// size: 500 textured quads (a few pictures, some turned and scaled, as candies
// and effects are) and 50 text quads.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineScope.h"
#include "eng/base/Ref.h"
#include "eng/render/ImageWriter.h"
#include "eng/render/NullRenderer.h"
#include "eng/render/SdlRenderer.h"
#include "eng/render/TextureCache.h"

namespace {

struct Scene {
  // Declared first, the engine starts before the constructor body needs the texture cache and, as
  // members die in reverse order, ends after the RefPtrs have let go.
  testing_support::EngineScope engine;  // its textures go with it
  std::vector<eng::RefPtr<eng::Texture>> pictures;
  std::vector<eng::RefPtr<eng::Texture>> texts;
  std::string dir;

  Scene() {
    dir = (std::filesystem::temp_directory_path() / "plindor-render-bench").string() + "/";
    std::filesystem::create_directories(dir);
    for (int k = 0; k < 5; ++k) {
      std::vector<uint8_t> rgba(64 * 64 * 4);
      for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<uint8_t>(50 * k);
        // Green climbs from 0 to 255 down the picture: i runs to 16380 and a row is 256 bytes, so
        // each row adds 4.
        rgba[i + 1] = static_cast<uint8_t>(i / 64);
        rgba[i + 2] = 200;
        // (i / 4) % 64 is the column: 0 to 55 are opaque, the last 8 fully transparent.
        rgba[i + 3] = static_cast<uint8_t>((i / 4) % 64 < 56 ? 255 : 0);
      }
      std::string path = dir + "candy" + std::to_string(k) + ".png";
      eng::savePng(path, rgba, 64, 64);
      pictures.emplace_back(eng::TextureCache::instance().addImage(path));
    }
    eng::TextStyle style;
    style.font = "Arial";
    style.size = 28;
    for (int i = 0; i < 50; ++i)
      texts.emplace_back(eng::TextureCache::instance().textTexture("关卡" + std::to_string(i), style));
    // Only once the RefPtrs hold the textures may the pool drop its references.
    eng::AutoreleasePool::instance().drain();
  }
  ~Scene() { std::filesystem::remove_all(dir); }

  void draw(eng::Renderer& r) const {
    r.beginFrame(eng::Size(720, 1280), {20, 20, 30, 255});
    // Everything follows from i, so each frame is identical. Neighbouring quads use different
    // pictures. For example i = 77 divides by 7 and 11: turned 77 degrees, scaled 1.5, placed at
    // 129, 361.
    for (int i = 0; i < 500; ++i) {
      eng::Texture* t = pictures[static_cast<size_t>(i % 5)].get();
      float angle = (i % 7 == 0) ? eng::degToRad(static_cast<float>(i % 90)) : 0.f;
      float scale = (i % 11 == 0) ? 1.5f : 1.f;
      float c = std::cos(angle) * scale, s = std::sin(angle) * scale;
      eng::AffineTransform m{c, s, -s, c, static_cast<float>((i * 37) % 680), static_cast<float>((i * 53) % 1240)};
      r.drawQuad(t, eng::Rect(0, 0, 64, 64), m, eng::Size(64, 64), {255, 255, 255, 255},
                 i % 13 == 0 ? eng::BlendMode::Additive : eng::BlendMode::Alpha);
    }
    // Five columns 140 apart and ten rows 120 apart; the last label, i = 49, lands at 560, 1080.
    for (int i = 0; i < 50; ++i) {
      eng::Texture* t = texts[static_cast<size_t>(i)].get();
      eng::AffineTransform m{1, 0, 0, 1, static_cast<float>((i % 5) * 140), static_cast<float>(i / 5 * 120)};
      r.drawQuad(t, eng::Rect(eng::Vec2(), t->contentSize()), m, t->contentSize(), {255, 240, 200, 255});
    }
    r.endFrame();
  }
};

void BM_SoftwareFrame720x1280(benchmark::State& state) {
  // Made before the renderer, so the renderer is destroyed first, while the textures still exist.
  Scene scene;
  auto r = eng::SdlRenderer::createOffscreen(720, 1280);
  if (!r) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  scene.draw(*r);  // first frame decodes and uploads; measured frames are steady ones
  for (auto _ : state) scene.draw(*r);
  state.counters["quads"] = 550;
}
BENCHMARK(BM_SoftwareFrame720x1280)->Unit(benchmark::kMillisecond);

// The same frame on the headless backend: the cost of building the vertices.
void BM_NullFrame720x1280(benchmark::State& state) {
  // Same draw calls as the software benchmark, so the two times can be compared.
  Scene scene;
  eng::NullRenderer r;
  for (auto _ : state) scene.draw(r);
}
BENCHMARK(BM_NullFrame720x1280)->Unit(benchmark::kMicrosecond);

}  // namespace
