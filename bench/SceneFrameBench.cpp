// One whole frame through the director (scheduler, actions, node visit and
// drawing) of a scene of 500 sprites and 50 labels, drawn by the software
// renderer at 720 x 1280.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>

#include "EngineScope.h"
#include "eng/actions/Actions.h"
#include "eng/render/SdlRenderer.h"
#include "eng/render/Texture.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scene.h"
#include "eng/scene/Sprite.h"
#include "eng/ui/Text.h"

namespace {

eng::Texture* solid(int i) {
  return eng::Texture::createFromSource("bench-sprite-" + std::to_string(i), 64, 64, [i]() -> SDL_Surface* {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, uint8_t(60 * i), 120, 200, 230));
    return s;
  });
}

void BM_SceneFrame500Sprites50Labels(benchmark::State& state) {
  testing_support::EngineScope engine;
  auto& director = eng::Director::instance();
  auto renderer = eng::SdlRenderer::createOffscreen(720, 1280);
  if (!renderer) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  eng::Scene* scene = eng::Scene::create();
  director.runWithScene(scene);
  for (int i = 0; i < 500; ++i) {
    auto* s = eng::Sprite::createWithTexture(solid(i % 5));
    s->setPosition(float((i * 37) % 700), float((i * 53) % 1260));
    s->setRotation(i % 7 == 0 ? float(i % 90) : 0.0f);  // one in seven turned, as candies and effects are
    s->setScale(i % 11 == 0 ? 1.5f : 1.0f);
    if (i % 10 == 0) s->runAction(eng::RepeatForever::create(eng::Sequence::create({eng::RotateTo::create(1, 360)})));
    scene->addChild(s);
  }
  for (int i = 0; i < 50; ++i) {
    auto* t = eng::Text::create("关卡" + std::to_string(i) + " 目标分数", "Arial", 26);
    t->setPosition(float(80 + (i % 5) * 140), float(60 + (i / 5) * 120));
    scene->addChild(t, 1);
  }
  director.setRenderer(renderer.get());
  director.mainLoop(1.0f / 60);  // textures reach the backend once
  for (auto _ : state) director.mainLoop(1.0f / 60);
  director.setRenderer(nullptr);
}
BENCHMARK(BM_SceneFrame500Sprites50Labels)->Unit(benchmark::kMillisecond);

}  // namespace
