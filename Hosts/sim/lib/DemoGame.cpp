/*
 * Drives the demo scene through the director alone and looks nodes up by name under the running
 * scene.
 */
#include "DemoGame.h"

#include "DemoScene.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scene.h"

namespace sim {

void DemoGame::launch() { eng::Director::instance().runWithScene(host::createDemoScene()); }
void DemoGame::enterBackground() { eng::Director::instance().stopAnimation(); }
void DemoGame::enterForeground() { eng::Director::instance().startAnimation(); }

std::optional<eng::Vec2> DemoGame::nodeCentre(const std::string& path) {
  auto* scene = eng::Director::instance().getRunningScene();
  eng::Node* n = scene ? scene->findDescendantByName(path) : nullptr;
  if (!n) return std::nullopt;
  auto s = n->getContentSize();
  // Half the size is the middle in the node's own space: 100 by 40 gives (50, 20).
  return n->convertToWorldSpace({s.width / 2, s.height / 2});
}

}  // namespace sim
