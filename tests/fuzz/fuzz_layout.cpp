// Feeds arbitrary bytes to the layout reader as a layout document, then
// plays what loaded for a few frames, so parsing, building and the timeline
// all see damaged input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "eng/base/Log.h"
#include "eng/base/Ref.h"
#include "eng/render/NullRenderer.h"
#include "eng/render/TextureCache.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scene.h"
#include "eng/ui/LayoutReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    eng::setLogLevel(eng::LogLevel::Off);
    return true;
  }();
  (void)quiet;
  auto& director = eng::Director::instance();
  director.reset();
  eng::NullRenderer renderer;
  director.setRenderer(&renderer);
  eng::Scene* scene = eng::Scene::create();
  director.runWithScene(scene);

  std::string_view text(reinterpret_cast<const char*>(data), size);
  eng::LoadedLayout l = eng::LayoutReader::loadFromString(text, "fuzz.csb");
  if (l.root) {
    scene->addChild(l.root);
    if (l.timeline) {
      l.root->runAction(l.timeline);
      const auto& anims = l.timeline->data().animations;
      if (!anims.empty()) l.timeline->play(anims.front().name, true, {[] {}, [](int, const std::string&) {}});
      else l.timeline->gotoFrameAndPlay(0, true);
    }
    for (int i = 0; i < 4; ++i) director.mainLoop(1.0f / 60.0f);
  }
  director.reset();
  eng::TextureCache::instance().removeUnusedTextures();
  return 0;
}
