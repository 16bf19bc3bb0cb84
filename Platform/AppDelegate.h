#pragma once
// The application delegate: the engine's launch and background/foreground
// call-backs for the game.
#include "eng/platform/Application.h"

class AppDelegate : public eng::Application {
 public:
  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
