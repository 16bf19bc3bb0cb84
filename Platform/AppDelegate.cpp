#include "AppDelegate.h"

#include "Game/GameScene/GameInit.h"
#include "Game/GameScene/PlayerRecords.h"
#include "Game/GameScene/SceneManage.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"
#include "eng/scene/Director.h"

void AppDelegate::initGLContextAttrs() {
  eng::SurfaceAttributes attrs;
  attrs.red = attrs.green = attrs.blue = attrs.alpha = 8;
  attrs.depth = 24;
  attrs.stencil = 8;
  eng::View::setSurfaceAttributes(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
  auto& director = eng::Director::instance();
  if (!director.getView()) director.setView(eng::View::create("My Game"));
  director.setAnimationInterval(1.0 / 60.0);

  auto& files = eng::FileUtils::instance();
  files.setSearchPaths(GameSearchPaths());
  for (const auto& path : files.searchPaths()) ENG_LOGD("AppDelegate, search path: %s", path.c_str());

  director.setDepthTest(false);
  director.setProjection2D();
  BaseInit();
  SceneManage::RunWithScene();
  return true;
}

// The sound is left as it is and the save holds what it held; the records
// keep the candies of a level under way (a phone may end the application
// while it is away). A game under way is paused when it comes back.
void AppDelegate::applicationDidEnterBackground() {
  eng::Director::instance().stopAnimation();
  PlayerRecords::Instance()->WriteIfChanged();
}
void AppDelegate::applicationWillEnterForeground() {
  eng::Director::instance().startAnimation();
  SceneManage::OnEnterForeground();
}
