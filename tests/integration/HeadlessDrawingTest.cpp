// The sim host draws nothing unless a screenshot is asked for: frames run
// with no renderer, and a screenshot draws the scene once, into its own
// offscreen target.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "SimScreenshot.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scene.h"

namespace {

struct DrawCounter : eng::Node {
  int draws = 0;
  void draw(eng::Renderer&, const eng::AffineTransform&, uint8_t, const eng::Color3B&) override { ++draws; }
};

}  // namespace

TEST_F(GameHarness, FramesBuildNoDrawListAndAScreenshotDrawsOnce) {
  auto& director = eng::Director::instance();
  auto* counter = eng::create<DrawCounter>();
  director.getRunningScene()->addChild(counter, 1000);
  sim::SimScreenshot shots({720, 1280});
  runner->setScreenshotter([&](const std::string& f, std::string& e) { return shots.take(f, e); });

  run("wait 4.5\ntap-node 10/btn_start\nwait 3\nstate");
  EXPECT_EQ(director.getRenderer(), nullptr);
  EXPECT_EQ(counter->draws, 0);
  run("screenshot " + data.file("shot.png") + "\nframes 30");
  EXPECT_EQ(counter->draws, 1);
  EXPECT_EQ(director.getRenderer(), nullptr);
}
