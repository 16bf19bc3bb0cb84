#pragma once
// A fresh engine with a running scene for each test, stepped with a fixed
// frame time of 1/60 second.
#include <gtest/gtest.h>

#include "EngineScope.h"
#include "eng/base/Ref.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scene.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  EngineScope engine;  // first in, last out: everything else lives inside it
  eng::Scene* scene = nullptr;

  void SetUp() override {
    scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) eng::Director::instance().mainLoop(kFrame);
  }
};

}  // namespace testing_support
