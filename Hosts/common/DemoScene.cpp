/*
 * Builds a scene from code-drawn gems, three lines of text and, where the resource files load, a
 * map, a layout, particles and a timer. createDemoScene places everything by window fractions and
 * by a factor k, then hands the scene to addResourceShowcase, which sets the search paths before
 * it loads by bare file name. Each resource is tested on its own, so a missing one leaves out only
 * its own part. The movement comes from repeating actions attached to the nodes.
 */
#include "DemoScene.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "eng/actions/Actions.h"
#include "eng/particles/ParticleSystem.h"
#include "eng/platform/FileUtils.h"
#include "eng/render/Texture.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scene.h"
#include "eng/scene/Sprite.h"
#include "eng/tilemap/TMXTiledMap.h"
#include "eng/ui/LayoutReader.h"
#include "eng/ui/ProgressTimer.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

namespace host {
namespace {

// A soft round gem drawn in code, so the demo needs no resource files.
eng::Texture* gemTexture(const std::string& key, uint8_t r, uint8_t g, uint8_t b) {
  const int n = 96;
  // Captures by value, so the function can still run after gemTexture has returned.
  return eng::Texture::createFromSource(key, n, n, [=]() -> SDL_Surface* {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        // Maps pixel centres to -1..1 around the middle: x = 0 gives -47.5 / 48, about -0.99, and
        // x = 95 gives about 0.99.
        float dx = (static_cast<float>(x) + 0.5f - n / 2.0f) / (n / 2.0f),
              dy = (static_cast<float>(y) + 0.5f - n / 2.0f) / (n / 2.0f);
        float d = std::sqrt(dx * dx + dy * dy);
        // Opaque up to d = 23/24, then fading to 0 at the rim: a soft edge 2 pixels wide on a
        // radius of 48.
        float alpha = std::clamp((1.0f - d) * 24.0f, 0.0f, 1.0f);
        // The highlight sits up and to the left of the middle, full within 0.2 of its centre and
        // gone at 1.2.
        float light = std::clamp(1.2f - std::hypot(dx + 0.35f, dy + 0.35f), 0.0f, 1.0f);
        // Rows are stepped by pitch, which may be more than n * 4 bytes.
        uint8_t* p = px + y * s->pitch + x * 4;
        // With r = 235, full light gives 235 + 120 = 355, which must be capped before the cast to
        // a byte; no light gives 141.
        p[0] = static_cast<uint8_t>(std::min(255.0f, r * (0.6f + 0.4f * light) + 120 * light * light));
        p[1] = static_cast<uint8_t>(std::min(255.0f, g * (0.6f + 0.4f * light) + 120 * light * light));
        p[2] = static_cast<uint8_t>(std::min(255.0f, b * (0.6f + 0.4f * light) + 120 * light * light));
        p[3] = static_cast<uint8_t>(alpha * 255);
      }
    }
    return s;
  });
}

// With the game's resources at hand: a tile map, a layout playing its
// timeline, a particle burst that keeps coming back and a radial timer.
void addResourceShowcase(eng::Scene* scene, eng::Size win, float k) {
  using namespace eng;
  auto& files = FileUtils::instance();
  files.setSearchPaths({"res_game/map", "res_game/img", "res_game/ui", "res_game"});
  if (auto* map = TMXTiledMap::create("map_1001.tmx")) {
    if (Node* tags = map->getLayer("map_tag")) tags->setVisible(false);
    map->setScale(0.3f * k);
    map->setPosition(20 * k, 20 * k);
    scene->addChild(map, 1);
  }
  LoadedLayout spinner = LayoutReader::load("load_menu.csb");
  if (spinner) {
    if (Node* dimmer = spinner.root->getChildByName("img_dimmer")) dimmer->setVisible(false);
    spinner.root->setPosition(win.width * 0.55f, win.height * 0.1f);
    spinner.root->setScale(1.2f * k);
    scene->addChild(spinner.root, 2);
    if (spinner.timeline) {
      spinner.root->runAction(spinner.timeline);
      spinner.timeline->play("an0", true);
    }
  }
  auto burst = [scene, win] {
    if (auto* p = ParticleSystem::create("Particle_YanHua.plist")) {
      p->setPosition(win.width * 0.5f, win.height * 0.45f);
      // A new burst comes every 1.2 seconds, so finished ones have to leave the scene or they
      // would pile up.
      p->setAutoRemoveOnFinish(true);
      scene->addChild(p, 5);
    }
  };
  // The repeating sequence begins with its delay, so the first burst is started by hand.
  burst();
  scene->runAction(RepeatForever::create(Sequence::create({DelayTime::create(1.2f), CallFunc::create(burst)})));
  if (auto* face = Sprite::create("btn_sound_on.png")) {
    ProgressTimer* timer = ProgressTimer::create(face);
    timer->setType(ProgressTimerType::Radial);
    timer->setPercentage(65);
    timer->setPosition(win.width * 0.82f, win.height * 0.12f);
    timer->setScale(1.4f * k);
    scene->addChild(timer, 3);
    timer->runAction(RepeatForever::create(Sequence::create({ProgressFromTo::create(2.0f, 0, 100)})));
  }
}

}  // namespace

eng::Scene* createDemoScene() {
  using namespace eng;
  Scene* scene = Scene::create();
  Director::instance().setClearColor({46, 34, 82, 255});
  const Size win = Director::instance().getWinSize();
  // Positions and sizes are laid out for a width of 720: at 1080, k is 1.5 and the first gem's x
  // of 120 becomes 180.
  const float k = win.width / 720.0f;

  const struct {
    uint8_t r, g, b;
  } colours[] = {{235, 60, 70}, {250, 190, 40}, {70, 200, 90}, {60, 130, 240}, {170, 80, 220}};
  for (int i = 0; i < 5; ++i) {
    auto* tex = gemTexture("demo-gem-" + std::to_string(i), colours[i].r, colours[i].g, colours[i].b);
    auto* s = Sprite::createWithTexture(tex);
    const float f = static_cast<float>(i);
    s->setPosition((120 + f * 120) * k, win.height * 0.62f);
    s->setScale((0.6f + 0.25f * f) * k);
    s->setRotation(18.0f * f);
    // Gem 2 starts at 36 degrees and turns to 396 in 3 seconds. The callback then puts 36 back,
    // which looks the same, so each round begins at the same angle.
    s->runAction(RepeatForever::create(Sequence::create({RotateTo::create(2.0f + f * 0.5f, 360.0f + 18.0f * f),
                                                         CallFunc::create([s, f] { s->setRotation(18.0f * f); })})));
    // Ends at the scale set above, so the pulse repeats without a jump: gem 0 goes from 0.6 k to
    // 0.75 k and back in 1.6 seconds.
    s->runAction(RepeatForever::create(Sequence::create(
        {ScaleTo::create(0.8f, (0.75f + 0.25f * f) * k), ScaleTo::create(0.8f, (0.6f + 0.25f * f) * k)})));
    // The larger gems overlap: the last two are about 130 and 154 wide at k = 1 but 120 apart, and
    // the z-order puts the later one on top.
    scene->addChild(s, i);
  }

  auto* title = Text::create("糖果消消乐 Plindor", "Arial", 64 * k);
  title->setTextColor({255, 240, 250, 255});
  title->setPosition(win.width / 2, win.height * 0.82f);
  scene->addChild(title, 10);

  auto* line = Text::create("点击两个以上相连的同色糖果！", "Arial", 36 * k);
  line->setTextColor({255, 220, 120, 255});
  line->setPosition(win.width / 2, win.height * 0.35f);
  line->setRotation(-6);
  scene->addChild(line, 10);

  auto* small = Text::create("关卡 12 · 目标分数 3000", "Arial", 30 * k);
  small->setPosition(win.width / 2, win.height * 0.28f);
  small->setScale(1.2f);
  scene->addChild(small, 10);

  addResourceShowcase(scene, win, k);
  return scene;
}

}  // namespace host
