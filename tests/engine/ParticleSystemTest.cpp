/*
 * Runs particle systems in a live scene and checks how many particles they hold, how these move,
 * how they are drawn and when a system ends. A test builds a config, adds the system to the scene
 * through add(), then advances time with frames(), where 60 frames make one second. Counts and
 * positions are read from the system itself, while blending and placement on screen come from the
 * draw calls a RecordingRenderer collects. The scene and the director are shared within a test, so
 * loops over cases take their system out again before the next case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineFixture.h"
#include "RecordingRenderer.h"
#include "TestSupport.h"
#include "eng/base/Random.h"
#include "eng/particles/ParticleSystem.h"
#include "eng/render/TextureCache.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scheduler.h"
#include "render/RenderTestUtil.h"

using eng::BlendMode;
using eng::ParticleConfig;
using eng::ParticleSystem;
using testing_support::LogCapture;
using testing_support::RecordingRenderer;

namespace {
// Still particles that live long enough to be counted.
ParticleConfig steady(float rate, int max, float life = 100) {
  ParticleConfig c;
  c.maxParticles = max;
  c.emissionRate = rate;
  // The default life of 100 s far outlasts the longest counting run (120 frames, 2 s), so the
  // particle count there equals the number emitted.
  c.particleLifespan = life;
  // Equal start and finish sizes keep a drawn quad 8 wide at whatever age it is looked at.
  c.startParticleSize = 8;
  c.finishParticleSize = 8;
  return c;
}

struct ParticleSystemTest : testing_support::EngineFixture {
  void SetUp() override {
    EngineFixture::SetUp();
    // A fixed seed makes the random variances, such as the start angles in radius mode, the same
    // on every run.
    eng::Random::instance().seed(1234);
  }
  ParticleSystem* add(const ParticleConfig& c) {
    ParticleSystem* s = ParticleSystem::createWithConfig(c);
    scene->addChild(s);
    return s;
  }
};
}  // namespace

// The expected count is rate x frames / 60, capped at max: 600 per second for one frame gives 10,
// and 30 per second for a second stops at a limit of 10. At 7 per second a frame is worth only
// about 0.12 of a particle, so fractions have to carry over between frames to reach 7.
TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsLimit) {
  struct Case {
    float rate;
    int max;
    int frames;
    size_t expected;
  } cases[] = {{30, 1000, 60, 30}, {30, 1000, 120, 60}, {7, 1000, 60, 7},
               {600, 1000, 1, 10}, {30, 10, 60, 10},    {0, 1000, 60, 0}};
  for (const auto& c : cases) {
    ParticleSystem* s = add(steady(c.rate, c.max));
    frames(c.frames);
    EXPECT_EQ(s->getParticleCount(), c.expected) << c.rate << "/s for " << c.frames << " frames";
    s->removeFromParent();
  }
}

TEST_F(ParticleSystemTest, FiniteDurationStopsEmissionAndAutoRemovalFollowsTheLastDeath) {
  ParticleConfig c = steady(20, 100, 0.25f);
  c.duration = 0.5f;
  ParticleSystem* s = add(c);
  s->setAutoRemoveOnFinish(true);
  // The weak reference does not keep the system alive, so it can tell at the end whether anything
  // else still does.
  eng::WeakRef<ParticleSystem> weak(s);
  {
    // Held here so the system can be looked at after it has left the scene.
    eng::RefPtr<ParticleSystem> held(s);
    size_t most = 0;
    bool emitted = false;
    int stoppedAt = -1, removedAt = -1;
    for (int frame = 1; frame <= 120 && removedAt < 0; ++frame) {
      frames(1);
      if (stoppedAt < 0 && !s->isActive()) stoppedAt = frame;
      // A null parent is the sign of auto-removal. The particle count must already be zero then,
      // and the loop ends before the checks meant for a system on stage.
      if (s->getParent() == nullptr) {
        removedAt = frame;
        EXPECT_EQ(s->getParticleCount(), 0u);
        break;
      }
      most = std::max(most, s->getParticleCount());
      emitted = emitted || s->getParticleCount() > 0;
      // Before the first emission an empty system is normal. After it, an empty system still on
      // stage would mean that removal came a frame later than the last death.
      if (emitted) {
        EXPECT_GT(s->getParticleCount(), 0u) << "a system on stage has particles, frame " << frame;
      }
    }
    // 20 per second for half a second, 0.25 s of life: five at a time.
    EXPECT_EQ(most, 5u);
    // Emission for 0.5 s is 30 frames; one more is allowed for the rounding of summed frame times.
    EXPECT_GE(stoppedAt, 30);
    EXPECT_LE(stoppedAt, 31);
    // The last particle, emitted at 0.5 s, dies 0.25 s (15 frames) later.
    EXPECT_GE(removedAt, 44);
    EXPECT_LE(removedAt, 46);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
  }
  // The strong reference went out of scope with the block above, so a system still alive here
  // would be held by the engine.
  EXPECT_TRUE(weak.expired()) << "once its frame has ended nothing else holds a removed system";
}

TEST_F(ParticleSystemTest, WithoutAutoRemoveAFinishedSystemStaysAndCanRestart) {
  // Zero means a frame is wanted at once, and kNotDue means that nothing is waiting for one.
  auto due = [] { return eng::Director::instance().secondsUntilFrameDue(); };
  ParticleConfig c = steady(60, 100, 0.5f);
  c.duration = 0.2f;
  ParticleSystem* s = add(c);
  EXPECT_EQ(due(), 0);
  // Emission (0.2 s) and the last particle's life (0.5 s) end after about 42 frames, so 60 leave
  // the system spent.
  frames(60);
  EXPECT_FALSE(s->isActive());
  EXPECT_EQ(s->getParticleCount(), 0u);
  EXPECT_EQ(s->getParent(), scene);
  EXPECT_EQ(due(), eng::Scheduler::kNotDue) << "a spent system asks for no frames";

  s->resetSystem();
  EXPECT_TRUE(s->isActive());
  EXPECT_EQ(due(), 0);
  // Six frames are 0.1 s, inside both the 0.2 s duration and the 0.5 s life, so six particles are
  // emitted and none has died.
  frames(6);
  EXPECT_EQ(s->getParticleCount(), 6u);
  s->stopSystem();
  frames(1);
  EXPECT_FALSE(s->isActive());
  EXPECT_EQ(s->getParticleCount(), 6u) << "stopping keeps the live particles";
  EXPECT_EQ(due(), 0) << "live particles still move";
  s->resetSystem();
  // No frame runs between the reset and this check: resetting itself drops the live particles.
  EXPECT_EQ(s->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, GravityBendsTheFlightOfEveryParticle) {
  ParticleConfig c = steady(60, 100, 10);
  c.speed = 50;  // to the right (angle 0)
  c.gravityY = -100;
  ParticleSystem* s = add(c);
  frames(60);
  ASSERT_EQ(s->getParticleCount(), 60u);
  for (const auto& p : s->getParticles()) {
    EXPECT_GT(p.pos.x, 0);
    // The strict comparisons hold for the newest particle too, so it has to move within the frame
    // that emits it.
    EXPECT_LT(p.pos.y, 0);
  }
  // The first one, emitted in the first frame, has flown for a second: 50 to
  // the right, and 50 down (plus a little from stepping by frames).
  const auto& first = s->getParticles().front();
  // Stepping 60 frames sums to a fall of 49.2 or 50.8, depending on whether position or velocity
  // is advanced first; both lie within the tolerance of 2.
  EXPECT_NEAR(first.pos.x, 50, 2);
  EXPECT_NEAR(first.pos.y, -50, 2);
}

TEST_F(ParticleSystemTest, RadiusModeCirclesWithinTheRadiiFrameByFrame) {
  ParticleConfig c = steady(50, 100, 1);
  c.emitterType = eng::ParticleEmitterType::Radius;
  c.maxRadius = 40;
  c.minRadius = 10;
  c.rotatePerSecond = 180;
  c.angleVariance = 180;
  ParticleSystem* s = add(c);
  float firstAngle = 0, firstRadius = 0;
  // Ninety frames exceed the one-second life, so the bounds are tested on newborn particles near
  // radius 40, on dying ones near 10 and on those that replace them.
  for (int frame = 1; frame <= 90; ++frame) {
    frames(1);
    for (const auto& p : s->getParticles()) {
      const float d = p.pos.length();
      EXPECT_LE(d, 40.001f) << "frame " << frame;
      EXPECT_GE(d, 9.999f) << "frame " << frame;
    }
    // Frames 10 and 40 both fall within the life of the oldest particle, so front() is the same
    // particle in both samples.
    if (frame == 10) {
      firstAngle = s->getParticles().front().angle;
      firstRadius = s->getParticles().front().pos.length();
    }
    if (frame == 40) {
      // The oldest particle (emitted in frame 2) turned a quarter circle in
      // half a second while its radius shrank by (40 - 10) / 2.
      const auto& p = s->getParticles().front();
      EXPECT_NEAR(p.angle - firstAngle, eng::kPi / 2, 1e-3);
      EXPECT_NEAR(firstRadius - p.pos.length(), 15, 0.01);
    }
  }
  EXPECT_GT(s->getParticleCount(), 40u);
}

TEST_F(ParticleSystemTest, DestinationFactorOneBlendsAdditivelyInOneDrawCall) {
  struct Case {
    int dest;
    BlendMode blend;
  } cases[] = {{1, BlendMode::Additive}, {771, BlendMode::Alpha}};
  for (const auto& c : cases) {
    ParticleConfig cfg = steady(60, 100);
    cfg.blendFuncDestination = c.dest;
    ParticleSystem* s = add(cfg);
    EXPECT_EQ(s->getBlendMode(), c.blend);
    // Twelve frames at 60 per second give 12 particles, and two triangles for each make the 24
    // expected below.
    frames(12);
    RecordingRenderer r;
    eng::Director::instance().drawScene(r);
    ASSERT_EQ(r.calls.size(), 1u) << "dest " << c.dest;
    EXPECT_EQ(r.calls[0].blend, c.blend);
    EXPECT_EQ(r.trianglesThisFrame(), 24);
    s->removeFromParent();
  }
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereEmittedRelativeOnesFollowTheNode) {
  struct Case {
    ParticleSystem::PositionType type;
    float expectedCenterX;
  } cases[] = {{ParticleSystem::PositionType::Free, 10}, {ParticleSystem::PositionType::Relative, 110}};
  for (const auto& c : cases) {
    ParticleSystem* s = add(steady(60, 100));
    s->setPositionType(c.type);
    s->setPosition(10, 20);
    // This frame emits the single particle while the node is at x 10. The node then moves by 100
    // with no further frame, so only drawing decides whether the particle follows: 10 when free,
    // 110 when relative.
    frames(1);
    s->setPosition(110, 20);
    RecordingRenderer r;
    eng::Director::instance().drawScene(r);
    ASSERT_EQ(r.calls.size(), 1u);
    const auto quad = r.calls[0].quads().at(0);
    EXPECT_FLOAT_EQ(quad.box.origin.x + quad.box.size.width / 2, c.expectedCenterX);
    EXPECT_FLOAT_EQ(quad.box.origin.y + quad.box.size.height / 2, 20);
    EXPECT_FLOAT_EQ(quad.box.size.width, 8);
    s->removeFromParent();
  }
}

TEST_F(ParticleSystemTest, FilesLoadWithTheirTextureOrASoftDotAndBadFilesGiveNull) {
  LogCapture log;
  EXPECT_EQ(ParticleSystem::create("missing_effect.plist"), nullptr);
  EXPECT_TRUE(log.contains("missing_effect.plist"));

  testing_support::TempDir dir;
  dir.write("fx/sparks.plist",
            "<plist><dict><key>maxParticles</key><integer>5</integer>"
            "<key>blendFuncDestination</key><integer>1</integer>"
            "<key>textureFileName</key><string>spark.png</string></dict></plist>");
  ASSERT_TRUE(render_test::writePng(dir.file("fx/spark.png"), 4, 4, {255, 255, 255, 255}));
  ParticleSystem* sparks = ParticleSystem::create(dir.file("fx/sparks.plist"));
  ASSERT_NE(sparks, nullptr);
  ASSERT_NE(sparks->getTexture(), nullptr);
  // The plist names just "spark.png", yet the key has the fx/ folder: a texture name is resolved
  // beside the file that holds it.
  EXPECT_EQ(sparks->getTexture()->key(), dir.file("fx/spark.png"));
  EXPECT_EQ(sparks->getBlendMode(), BlendMode::Additive);
  EXPECT_EQ(sparks->getTotalParticles(), 5);

  // Cleared so that a line about the first system's spark.png cannot satisfy the check below.
  log.clear();
  ParticleSystem* fixture = ParticleSystem::create(testing_support::testDataDir() + "plist/gravity.plist");
  ASSERT_NE(fixture, nullptr);
  EXPECT_TRUE(log.contains("spark.png"));
  ASSERT_NE(fixture->getTexture(), nullptr);
  EXPECT_EQ(fixture->getTexture()->pixelWidth(), 32) << "the soft dot stands in";
  EXPECT_EQ(fixture->getBlendMode(), BlendMode::Alpha);
}
