// One frame of a board-sized scene: a 10 x 10 tile map (one visible and one
// hidden layer) under four particle systems of 200 live particles each,
// updated and drawn into the headless renderer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "EngineScope.h"
#include "eng/base/Random.h"
#include "eng/base/Ref.h"
#include "eng/particles/ParticleSystem.h"
#include "eng/render/ImageWriter.h"
#include "eng/render/NullRenderer.h"
#include "eng/render/TextureCache.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scene.h"
#include "eng/tilemap/TMXTiledMap.h"

namespace {
namespace fs = std::filesystem;

// Cell values in row order, `columns * rows` of them. Patterned cells cycle 1, 2, 3, 4: with 10
// columns the first row reads 1 2 3 4 1 2 3 4 1 2 and the second starts at 3. Both modes stay
// within the four tile ids, from 1 on, that writeBoardMap declares.
std::string csvGrid(int columns, int rows, bool patterned) {
  std::string out;
  for (int i = 0; i < columns * rows; ++i) {
    if (i) out += ',';
    out += std::to_string(patterned ? 1 + i % 4 : 1);
  }
  return out;
}

// Writes the map and its tile-set picture into `dir`; returns the map's path.
std::string writeBoardMap(const fs::path& dir) {
  fs::create_directories(dir);
  // Two by two tiles of 72 pixels make the 144 x 144 picture; opaque white at four bytes a pixel.
  std::vector<uint8_t> rgba(144 * 144 * 4, 255);
  eng::savePng((dir / "tiles.png").string(), rgba, 144, 144);
  const std::string tmx =
      "<map orientation=\"orthogonal\" width=\"10\" height=\"10\" tilewidth=\"72\" "
      "tileheight=\"72\">"
      "<tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"72\" tileheight=\"72\" tilecount=\"4\" "
      "columns=\"2\"><image source=\"tiles.png\" width=\"144\" height=\"144\"/></tileset>"
      "<layer name=\"ground\" width=\"10\" height=\"10\"><data encoding=\"csv\">" +
      csvGrid(10, 10, true) +
      "</data></layer>"
      "<layer name=\"map_tag\" width=\"10\" height=\"10\" visible=\"0\"><data encoding=\"csv\">" +
      csvGrid(10, 10, false) + "</data></layer></map>";
  const fs::path file = dir / "board.tmx";
  FILE* f = std::fopen(file.string().c_str(), "wb");
  // When the file cannot be opened the path is returned all the same; the caller checks whether a
  // map came of it.
  if (f) {
    std::fwrite(tmx.data(), 1, tmx.size(), f);
    std::fclose(f);
  }
  return file.string();
}

eng::ParticleConfig fireworkConfig() {
  eng::ParticleConfig c;
  c.maxParticles = 200;
  c.emissionRate = 2000;
  c.particleLifespan = 1000;  // stays full while measured
  c.angleVariance = 180;
  c.speed = 60;
  c.speedVariance = 20;
  c.gravityY = -30;
  c.radialAcceleration = 5;
  c.tangentialAcceleration = 5;
  c.startParticleSize = 24;
  c.finishParticleSize = 4;
  c.rotationEnd = 360;
  c.startColor = {1, 0.6f, 0.2f, 1};
  c.finishColor = {1, 1, 1, 0};
  c.blendFuncDestination = 1;
  return c;
}

void BM_MapAndParticlesFrame(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "plindor-bench-nodes";
  testing_support::EngineScope engine;
  auto& director = eng::Director::instance();
  eng::Random::instance().seed(7);
  eng::NullRenderer renderer;
  {
    eng::Scene* scene = eng::Scene::create();
    director.runWithScene(scene);
    eng::TMXTiledMap* map = eng::TMXTiledMap::create(writeBoardMap(dir));
    if (!map) {
      state.SkipWithError("the benchmark map did not load");
      return;
    }
    scene->addChild(map);
    for (int i = 0; i < 4; ++i) {
      eng::ParticleSystem* fx = eng::ParticleSystem::createWithConfig(fireworkConfig());
      // Placed at x 90, 270, 450 and 630, evenly over the map's 720 pixels.
      fx->setPosition(90.0f + 180.0f * static_cast<float>(i), 600);
      scene->addChild(fx, 200);
    }
    director.setRenderer(&renderer);
    // At 2000 particles a second, ten frames (about 0.17 s) are time for some 333, more than the
    // cap of 200, so each system is full before timing starts.
    for (int i = 0; i < 10; ++i) director.mainLoop(1.0f / 60.0f);  // fill the systems
  }
  for (auto _ : state) director.mainLoop(1.0f / 60.0f);
  // Read once after the loop, so not summed over iterations.
  state.counters["draw_calls"] = renderer.drawCallsThisFrame();
  state.counters["triangles"] = renderer.trianglesThisFrame();
  // The director was given the address of a local that is destroyed before `engine`, so it must
  // let go first.
  director.setRenderer(nullptr);
  // With an error code, a failed removal does not throw.
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_MapAndParticlesFrame);

}  // namespace
