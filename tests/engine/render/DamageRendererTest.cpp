// The damage renderer: a frame that differs reaches the target, whole on a
// target without pixels, in repainted regions on one that keeps them; the
// regions give exactly the pixels of a full redraw; what a full-window
// opaque picture covers is not drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "EngineScope.h"
#include "RenderTestUtil.h"
#include "eng/actions/Actions.h"
#include "eng/base/Random.h"
#include "eng/particles/ParticleSystem.h"
#include "eng/render/DamageRenderer.h"
#include "eng/render/NullRenderer.h"
#include "eng/render/SdlRenderer.h"
#include "eng/render/Texture.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scene.h"
#include "eng/scene/Sprite.h"
#include "eng/scene/Transition.h"
#include "eng/ui/ScrollView.h"

using namespace eng;

namespace {
// One red quad inside a clip. The quad's x and the clear colour are all that can vary, so two
// calls with equal arguments issue identical frames.
void frame(Renderer& r, float x, Color4B clear = {0, 0, 0, 255}) {
  r.beginFrame({100, 100}, clear);
  r.pushClip({0, 0, 50, 50});
  r.drawRect(AffineTransform{1, 0, 0, 1, x, 0}, {10, 10}, {255, 0, 0, 255});
  r.popClip();
  r.endFrame();
}
}  // namespace

TEST(DamageRenderer, HandsOnOnlyFramesThatDifferToATargetWithoutPixels) {
  NullRenderer target;
  DamageRenderer skip(target);
  struct Step {
    float x;
    Color4B clear;
    bool force;
    bool handedOn;
  };
  const Step steps[] = {
      {0, {0, 0, 0, 255}, false, true},                                    // the first frame always goes
      {0, {0, 0, 0, 255}, false, false},                                   // the same again
      {1, {0, 0, 0, 255}, false, true},                                    // a moved quad
      {1, {0, 0, 9, 255}, false, true},                                    // another clear colour
      {1, {0, 0, 9, 255}, false, false}, {1, {0, 0, 9, 255}, true, true},  // the target lost its pixels
  };
  // framesFinished() is a running total, so the expectation is one too: it goes 1, 1, 2, 3, 3, 4
  // over the six steps.
  unsigned long long expected = 0;
  for (const Step& s : steps) {
    // Must come before the frame it is to affect; the step's drawing equals the one before, so
    // without it the frame would be skipped.
    if (s.force) skip.forceFullFrame();
    frame(skip, s.x, s.clear);
    expected += s.handedOn;
    EXPECT_EQ(skip.lastFrameSkipped(), !s.handedOn) << s.x;
    EXPECT_EQ(target.framesFinished(), expected);
  }
  EXPECT_EQ(target.drawsThisFrame().size(), 1u);
}

// ---- exactness on a target that keeps its pixels ---------------------------------

namespace {

// A picture of stripes and soft edges, so a shifted sample shows.
Texture* stripes(const std::string& key, int w, int h, uint8_t alpha) {
  // The size and alpha are captured by value because the source may be run after this function has
  // returned. Equal keys are used with equal arguments throughout, so a key stands for one
  // picture.
  return Texture::createFromSource(key, w, h, [w, h, alpha]() -> SDL_Surface* {
    std::vector<Color4B> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        px[static_cast<size_t>(y * w + x)] = {uint8_t(x * 37 % 256), uint8_t(y * 53 % 256), uint8_t((x ^ y) * 11),
                                              uint8_t(alpha < 255 && (x == 0 || y == 0) ? alpha / 2 : alpha)};
    return render_test::makeSurface(w, h, px);
  });
}

// Mixes still and moving content of many sorts. shift displaces the six pieces, so that the two
// scenes of a transition do not coincide.
Scene* busyScene(float shift) {
  Scene* s = Scene::create();
  // 90 x 160 at scale 8 gives 720 x 1280, and alpha 255 leaves out the soft edge, so the backdrop
  // is opaque throughout.
  auto* back = Sprite::createWithTexture(stripes("back", 90, 160, 255));
  back->setAnchorPoint({0, 0});
  back->setScale(8);  // drawn at another size: stretched
  s->addChild(back);
  for (int i = 0; i < 4; ++i) {  // still: they stay in the underlay
    auto* tile = Sprite::createWithTexture(stripes("tile", 30, 30, 200));
    tile->setPosition(80 + 170 * i, 640);
    tile->setScale(2.5f);
    s->addChild(tile);
  }
  auto* fading = Node::create();
  // With this on, the one fade on the parent changes the opacity of all six pieces, on top of
  // their own movement.
  fading->setCascadeOpacityEnabled(true);
  fading->runAction(RepeatForever::create(Sequence::create({FadeTo::create(0.5f, 40), FadeTo::create(0.5f, 255)})));
  s->addChild(fading);
  for (int i = 0; i < 6; ++i) {
    auto* sp = Sprite::createWithTexture(stripes("piece", 40, 40, 220));
    sp->setPosition(100 + 90 * i + shift, 300 + 40 * (i % 3));
    sp->setScale(1.3f + 0.1f * i);
    if (i % 2)
      sp->runAction(RepeatForever::create(Sequence::create({RotateTo::create(1, 180), RotateTo::create(1, 0)})));
    else
      sp->runAction(
          RepeatForever::create(Sequence::create({MoveBy::create(0.7f, {37, -23}), MoveBy::create(0.7f, {-37, 23})})));
    fading->addChild(sp);
  }
  auto* list = ScrollView::create();  // a clip
  list->setContentSize({300, 200});
  list->setPosition(200, 800);
  list->setInnerContainerSize({300, 600});
  for (int i = 0; i < 8; ++i) {
    auto* item = Sprite::createWithTexture(stripes("item", 60, 30, 255));
    item->setPosition(150, 40 + 70 * i);
    item->runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(0.4f, 1.6f), ScaleTo::create(0.4f, 1.0f)})));
    list->getInnerContainer()->addChild(item);
  }
  // Moves the whole list beneath a clip that stays put while the items also change size, so parts
  // of items keep crossing the clip's edge.
  list->getInnerContainer()->runAction(
      RepeatForever::create(Sequence::create({MoveBy::create(1.1f, {0, -190}), MoveBy::create(1.1f, {0, 190})})));
  s->addChild(list);
  ParticleConfig sparks;
  // 90 a second living 0.6 s makes about 54 at once, so the limit of 60 does not hold emission
  // back.
  sparks.maxParticles = 60;
  sparks.emissionRate = 90;
  sparks.particleLifespan = 0.6f;
  sparks.angleVariance = 180;
  sparks.speed = 200;
  sparks.startParticleSize = 14;
  sparks.finishParticleSize = 2;
  sparks.startColor = {1, 0.7f, 0.2f, 1};
  sparks.finishColor = {1, 1, 1, 0};
  sparks.blendFuncDestination = 1;  // additive
  auto* fx = ParticleSystem::createWithConfig(sparks);
  fx->setPosition(500, 1000);
  s->addChild(fx, 5);
  return s;
}

// Draws the same scene state twice, through the damage renderer onto a target that keeps its
// pixels and in full onto another, and compares the bytes.
struct KeptTarget : ::testing::Test {
  // Declared first and so destroyed last: the renderers go while the engine is still up.
  testing_support::EngineScope engine;
  // 720 points on 300 pixels is 2.4 points a pixel, so many edges fall inside a pixel, where a
  // badly cut region would show.
  std::unique_ptr<SdlRenderer> kept = SdlRenderer::createOffscreen(300, 533);
  std::unique_ptr<SdlRenderer> fresh = SdlRenderer::createOffscreen(300, 533);
  std::vector<uint8_t> a, b;
  int partFrames = 0;
  size_t mostUnderlay = 0;

  void framesCompared(DamageRenderer& damage, int n) {
    auto& director = Director::instance();
    // Stops at the first frame that differs, since later frames build on the same pixels and would
    // repeat the failure.
    for (int i = 0; i < n && !HasFailure(); ++i) {
      director.setRenderer(&damage);
      // This alone advances time. drawScene() below then draws the state it left, so both targets
      // show the same moment.
      director.mainLoop(1.0f / 60);
      // The director must not keep a pointer to the caller's local damage renderer.
      director.setRenderer(nullptr);
      director.drawScene(*fresh);
      int w = 0, h = 0;
      ASSERT_TRUE(kept->readPixels(a, w, h));
      ASSERT_TRUE(fresh->readPixels(b, w, h));
      // Counts frames that were handed on with a list of regions; skipped frames and those without
      // regions do not count.
      partFrames += !damage.lastFrameSkipped() && !damage.lastRegions().empty();
      mostUnderlay = std::max(mostUnderlay, damage.underlayDraws());
      if (a == b) continue;
      // first is set at the first mismatch and kept after that. At four bytes a pixel and 300
      // pixels a row, byte 2410 is pixel 602, reported as (2, 2).
      size_t differing = 0, first = 0;
      for (size_t k = 0; k < a.size(); ++k)
        if (a[k] != b[k]) first = differing++ ? first : k;
      ADD_FAILURE() << "frame " << director.getTotalFrames() << ": " << differing << " bytes differ, the first at ("
                    << first / 4 % size_t(w) << ", " << first / 4 / size_t(w) << ")";
    }
  }
};

}  // namespace

TEST_F(KeptTarget, RegionsRepaintedOverTheLastFrameEqualAFullRedrawThroughClipsFadesAndTransitions) {
  ASSERT_TRUE(kept && fresh);
  // Particles draw on random numbers; a fixed seed makes a failing frame come up again in the next
  // run.
  Random::instance().seed(3);
  DamageRenderer damage(*kept);
  Director::instance().runWithScene(busyScene(0));
  framesCompared(damage, 90);
  for (TransitionKind kind : {TransitionKind::SlideInLeft, TransitionKind::FadeBlack, TransitionKind::TilesFadeUp,
                              TransitionKind::PageTurnForward, TransitionKind::SplitRows}) {
    Director::instance().replaceScene(createTransition(kind, 0.5f, busyScene(float(int(kind) * 7))));
    // A 0.5 s transition is over after 31 frames, so 45 also cover its end and the incoming scene
    // on its own.
    framesCompared(damage, 45);
  }
  EXPECT_GT(partFrames, 100) << "most frames changed only in parts";
  EXPECT_GT(mostUnderlay, 0u) << "the still backdrop was kept as an underlay";
}

TEST_F(KeptTarget, AStillFrameHandsOnNothingAndAFullWindowOpaqueLayerHidesWhatLiesUnder) {
  ASSERT_TRUE(kept && fresh);
  DamageRenderer damage(*kept);
  Scene* s = busyScene(0);
  Director::instance().runWithScene(s);
  framesCompared(damage, 2);
  auto* cover = Sprite::createWithTexture(stripes("cover", 72, 128, 255));
  cover->setAnchorPoint({0, 0});
  cover->setScale(10);
  // Order 10 puts it above the particles at 5, so it covers everything else in the scene.
  s->addChild(cover, 10);
  framesCompared(damage, 3);  // its pixels are known opaque after the first frame
  EXPECT_GT(damage.hiddenDrawsLastFrame(), 5);
  // Under the cover everything still moves, and nothing of it is drawn.
  const unsigned long long handedOn = damage.framesHandedOn();
  // Each frame is still compared with a full redraw, which proves that handing on nothing left the
  // right picture.
  framesCompared(damage, 30);
  EXPECT_EQ(damage.framesHandedOn(), handedOn);
  cover->setOpacity(254);  // no longer hides anything
  framesCompared(damage, 5);
  EXPECT_EQ(damage.hiddenDrawsLastFrame(), 0);
}
