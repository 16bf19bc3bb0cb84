/*
 * Runs the change between two scenes as a scene of its own, holding both by reference and not as
 * children. onEnter() starts the incoming scene and the update, which counts time until finish()
 * ends the outgoing scene and hands the incoming one to the Director. Meanwhile visit() passes the
 * progress to drawEffect(), which each kind of transition supplies. Once m_finished is set, the
 * incoming scene is no longer this scene's to stop or clean up.
 */
#include "eng/scene/Transition.h"

#include <algorithm>

#include "eng/base/Log.h"
#include "eng/base/TimeTolerance.h"
#include "eng/render/Renderer.h"
#include "eng/scene/Director.h"
#include "scene/transition/TransitionEffects.h"

namespace eng {

TransitionScene::TransitionScene(TransitionKind kind, float duration, Scene* incoming)
    : m_kind(kind), m_duration(duration > 0 ? duration : 0), m_in(incoming) {}

bool TransitionScene::adoptOutgoingScene(Scene* outgoing) {
  // An outgoing scene can be taken once, and only before the end.
  if (!outgoing || m_finished || m_out) return false;
  // Moving to the scene that already runs: it simply stays on the stage.
  if (outgoing == m_in.get()) return true;
  m_out = outgoing;
  return true;
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  if (m_finished) return;
  // The incoming scene may be the one already running, and must not enter twice.
  if (!m_in->isRunning()) m_in->onEnter();
  // Without a duration the change is complete within onEnter(), and no update is scheduled.
  if (m_duration <= 0) {
    finish();
    return;
  }
  scheduleUpdate();
}

void TransitionScene::onExit() {
  Scene::onExit();
  if (m_finished) return;  // the incoming scene stays: it runs now
  // Replaced before the end: neither scene stays on the stage.
  if (m_out && m_out->isRunning()) m_out->onExit();
  if (m_in->isRunning()) m_in->onExit();
}

void TransitionScene::cleanup() {
  Scene::cleanup();
  if (m_finished) return;
  if (m_out) m_out->cleanup();
  m_in->cleanup();
}

void TransitionScene::update(float dt) {
  if (m_finished) return;
  m_elapsed += dt;
  // The tolerance keeps a sum of frame times that falls a hair short from costing an extra frame.
  if (m_elapsed + kTimeTolerance >= m_duration) finish();
}

float TransitionScene::getProgress() const {
  if (m_finished) return 1.0f;
  // Keeps the division below from a zero duration.
  if (m_duration <= 0) return 0.0f;
  return static_cast<float>(std::clamp(m_elapsed / m_duration, 0.0, 1.0));
}

void TransitionScene::endScene(RefPtr<Scene>& scene) {
  // The member is emptied before the handlers run, so nothing they call can end the same scene
  // again through it. The local reference keeps the scene alive to the end of this function.
  RefPtr<Scene> s = std::move(scene);
  if (!s) return;
  if (s->isRunning()) s->onExit();
  s->cleanup();
}

void TransitionScene::finish() {
  if (m_finished) return;
  // Set before the scenes change hands, so that onExit() and cleanup() of this transition leave
  // the incoming scene alone, and a second call returns at once.
  m_finished = true;
  unscheduleUpdate();
  endScene(m_out);
  Director::instance().replaceScene(m_in.get());
}

// Replaces the usual walk over the children, since neither scene is one. After the end the
// incoming scene is drawn plainly.
void TransitionScene::visit(const DrawContext& ctx) {
  if (!isVisible() || !ctx.renderer) return;
  const AffineTransform toWorld = ctx.parentToWorld.concat(getNodeToParentTransform());
  if (m_finished) {
    drawSceneThrough(m_in.get(), *ctx.renderer, toWorld, AffineTransform());
    return;
  }
  drawEffect(*ctx.renderer, toWorld, getProgress());
}

void TransitionScene::drawSceneThrough(Scene* scene, Renderer& r, const AffineTransform& toWorld,
                                       const AffineTransform& effect, uint8_t opacity) const {
  if (!scene || opacity == 0) return;
  DrawContext c;
  c.renderer = &r;
  // The effect is applied first, in the transition's own space, so it moves along with the
  // transition.
  c.parentToWorld = toWorld.concat(effect);
  c.parentOpacity = opacity;
  scene->visit(c);
}

// The clip is the transformed rect's bounds, and the caller must match it with a popClip().
void TransitionScene::pushLocalClip(Renderer& r, const AffineTransform& toWorld, const Rect& local) {
  r.pushClip(transformedBounds(toWorld, local));
}

void TransitionScene::drawCover(Renderer& r, const AffineTransform& toWorld, Color4B color) const {
  if (color.a == 0) return;
  r.drawRect(toWorld, getContentSize(), color);
}

TransitionScene* createTransition(TransitionKind kind, float duration, Scene* incoming) {
  // The cast to int picks the overload below, which checks the range for both.
  return createTransition(static_cast<int>(kind), duration, incoming);
}

TransitionScene* createTransition(int kind, float duration, Scene* incoming) {
  // The number is checked before it is cast to the enum. Callers must expect null, here as well as
  // for a missing incoming scene.
  if (kind <= 0 || kind >= kTransitionKindCount) return nullptr;
  if (!incoming) {
    ENG_LOGW("createTransition, kind %d has no incoming scene", kind);
    return nullptr;
  }
  const auto k = static_cast<TransitionKind>(kind);
  switch (k) {
    case TransitionKind::SlideInLeft:
    case TransitionKind::SlideInRight:
    case TransitionKind::SlideInTop:
    case TransitionKind::SlideInBottom:
    case TransitionKind::MoveInLeft:
    case TransitionKind::MoveInRight:
    case TransitionKind::MoveInTop:
    case TransitionKind::MoveInBottom: return eng::create<SlideTransition>(k, duration, incoming);
    case TransitionKind::FlipHorizontal:
    case TransitionKind::FlipVertical: return eng::create<FlipTransition>(k, duration, incoming);
    case TransitionKind::PageTurnForward:
    case TransitionKind::PageTurnBackward: return eng::create<PageTurnTransition>(k, duration, incoming);
    case TransitionKind::TilesFadeUp:
    case TransitionKind::TilesFadeDown:
    case TransitionKind::TilesFadeTopRight:
    case TransitionKind::TilesFadeBottomLeft: return eng::create<TilesTransition>(k, duration, incoming);
    case TransitionKind::SplitRows:
    case TransitionKind::SplitColumns: return eng::create<SplitTransition>(k, duration, incoming);
    case TransitionKind::FadeBlack:
    case TransitionKind::FadeWhite: return eng::create<FadeTransition>(k, duration, incoming);
    case TransitionKind::None: break;
  }
  return nullptr;
}

}  // namespace eng
