#include "SimPreview.h"

#include <vector>

#include "Game/GameScene/GameInit.h"
#include "eng/platform/FileUtils.h"
#include "eng/render/ImageWriter.h"
#include "eng/render/SdlRenderer.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scene.h"
#include "eng/ui/LayoutReader.h"
#include "eng/ui/Timeline.h"

namespace sim {

bool renderPreview(const std::string& layout, const std::string& out, const std::string& anim, int frame,
                   eng::Size window, std::string& error) {
  auto& files = eng::FileUtils::instance();
  // The game's folders, so a layout finds its pictures and included layouts.
  std::vector<std::string> paths = GameSearchPaths();
  paths.push_back(eng::FileUtils::directoryOf(layout));
  files.setSearchPaths(paths);
  auto& director = eng::Director::instance();
  director.setWinSize(window);
  director.setClearColor({40, 40, 48, 255});
  eng::Scene* scene = eng::Scene::create();
  director.runWithScene(scene);

  std::string name = layout;
  if (auto slash = name.rfind('/'); slash != std::string::npos && !files.isResourceFile(name))
    name = name.substr(slash + 1);
  eng::LoadedLayout loaded = eng::LayoutReader::load(name);
  if (!loaded) {
    error = "cannot load the layout " + layout;
    return false;
  }
  loaded.root->setPosition(window.width / 2, window.height / 2);
  scene->addChild(loaded.root);
  if (loaded.timeline) {
    loaded.root->runAction(loaded.timeline);
    if (!anim.empty()) {
      const eng::TimelineAnimation* a = loaded.timeline->findAnimation(anim);
      if (!a) {
        error = "the layout has no animation " + anim;
        return false;
      }
      loaded.timeline->gotoFrameAndPause(a->start + frame);
    } else {
      loaded.timeline->gotoFrameAndPause(frame);
    }
  } else if (!anim.empty()) {
    error = "the layout has no timeline";
    return false;
  }
  auto renderer = eng::SdlRenderer::createOffscreen(static_cast<int>(window.width), static_cast<int>(window.height));
  if (!renderer) {
    error = "cannot make an offscreen renderer";
    return false;
  }
  director.drawScene(*renderer);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!renderer->readPixels(rgba, w, h) || !eng::savePng(out, rgba, w, h)) {
    error = "cannot write " + out;
    return false;
  }
  director.reset();
  return true;
}

}  // namespace sim
