#include "GameStart.h"

#include "GameContext.h"
#include "NativeEntry.h"
#include "eng/EngineContext.h"
#include "eng/platform/Application.h"
#include "eng/platform/FileUtils.h"
#include "eng/scene/Director.h"

namespace platform {

void createEngine(const std::string& resourceRoot, const std::string& writableFolder, eng::Size window) {
  eng::createContext();
  // A game context made before the start is kept: it holds what the host
  // handed in early (the edition, before a phone's surface exists).
  if (!GameContext::Current()) GameContext::Create();
  auto& files = eng::FileUtils::instance();
  files.setResourceRoot(resourceRoot);
  files.setWritablePath(writableFolder);
  eng::Director::instance().setWinSize(window);
}

bool launchApplication(void* env) {
  plindor_start_hook(env, nullptr);
  eng::Application* app = eng::Application::getInstance();
  if (!app) return false;
  // Surface attributes must be set before the launch call, which may create the view that uses
  // them.
  app->initGLContextAttrs();
  return app->applicationDidFinishLaunching();
}

void destroyEngine() {
  GameContext::Destroy();
  eng::destroyContext();
}

}  // namespace platform
