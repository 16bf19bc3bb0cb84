#include "SimPreview.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "Game/GameScene/GameInit.h"
#include "SimScreenshot.h"
#include "eng/platform/FileUtils.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scene.h"
#include "eng/ui/LayoutReader.h"
#include "eng/ui/Timeline.h"

namespace sim {

namespace {

// The name the layout reader looks the file up by: a file outside the
// resources is found through its own folder, which is a search path.
std::string lookupName(const std::string& layout) {
  const auto slash = layout.rfind('/');
  if (slash == std::string::npos || eng::FileUtils::instance().isResourceFile(layout)) return layout;
  return layout.substr(slash + 1);
}

// Holds the layout's timeline at `frame` of animation `anim` (of the whole
// timeline when `anim` is empty).
bool pauseAt(const eng::LoadedLayout& loaded, const std::string& anim, long frame, std::string& error) {
  if (!loaded.timeline) {
    if (!anim.empty()) error = "the layout has no timeline";
    return anim.empty();
  }
  loaded.root->runAction(loaded.timeline);
  int start = 0;
  if (!anim.empty()) {
    const eng::TimelineAnimation* a = loaded.timeline->findAnimation(anim);
    if (!a) {
      error = "the layout has no animation " + anim;
      return false;
    }
    start = a->start;
  }
  // Any frame past the timeline's end shows its last (the timeline clamps).
  const long wanted = static_cast<long>(start) + std::min(frame, static_cast<long>(INT_MAX));
  loaded.timeline->gotoFrameAndPause(static_cast<int>(std::min(wanted, static_cast<long>(INT_MAX))));
  return true;
}

}  // namespace

bool renderPreview(const std::string& layout, const std::string& out, const std::string& anim, long frame,
                   eng::Size window, std::string& error) {
  // The game's folders, so a layout finds its pictures and included layouts.
  std::vector<std::string> paths = GameSearchPaths();
  paths.push_back(eng::FileUtils::directoryOf(layout));
  eng::FileUtils::instance().setSearchPaths(paths);
  auto& director = eng::Director::instance();
  director.setWinSize(window);
  director.setClearColor({40, 40, 48, 255});
  eng::Scene* scene = eng::Scene::create();
  director.runWithScene(scene);

  eng::LoadedLayout loaded = eng::LayoutReader::load(lookupName(layout));
  if (!loaded) {
    error = "cannot load the layout " + layout;
    return false;
  }
  loaded.root->setPosition(window.width / 2, window.height / 2);
  scene->addChild(loaded.root);
  if (!pauseAt(loaded, anim, frame, error) || !SimScreenshot(window).take(out, error)) return false;
  director.reset();
  return true;
}

}  // namespace sim
