#include "GameLaunch.h"

#include "Base/BasePlatform.h"
#include "NativeEntry.h"
#include "eng/EngineContext.h"
#include "eng/platform/Application.h"

namespace host {

void setExitRequestHandler(std::function<void()> handler) {
  HostMethods::Register(kHostActivityClass, "jniExitApp", "()V",
                        [handler](const HostMethods::Call&) {
                          if (handler) handler();
                          return HostMethods::Result{};
                        });
  HostMethods::Register(kHostActivityClass, "jniDeviceId", "()Ljava/lang/String;",
                        [](const HostMethods::Call&) { return HostMethods::Result{"desktop", 0}; });
  HostMethods::Register(kHostActivityClass, "jniIsNetworkOK", "()Z",
                        [](const HostMethods::Call&) { return HostMethods::Result{"", 0}; });
}

bool launchGame(const std::string& edition) {
  plindor_start_hook(nullptr, nullptr);
  JniCallC_CSetAndroidAppInfo("", 0, edition);
  eng::Application* app = eng::Application::getInstance();
  if (!app) return false;
  app->initGLContextAttrs();
  return app->applicationDidFinishLaunching();
}

void shutdownGame() { eng::destroyContext(); }

}  // namespace host
