/*
 * Runs the frame loop and swaps scenes. Each mainLoop call, unless animation is stopped, bounds
 * the time step, updates the scheduler (which drives the actions), enters a scene asked for by
 * replaceScene, draws and drains the autorelease pool. The requested scene waits in m_next until
 * the update is over, so a scheduled callback can replace the scene it belongs to.
 */
#include "eng/scene/Director.h"

#include <algorithm>
#include <utility>

#include "eng/EngineContext.h"
#include "eng/actions/ActionManager.h"
#include "eng/base/Ref.h"
#include "eng/input/EventDispatcher.h"
#include "eng/platform/Application.h"
#include "eng/render/Renderer.h"
#include "eng/scene/Scene.h"
#include "eng/scene/Scheduler.h"

namespace eng {

Director& Director::instance() { return context().director(); }

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_dispatcher(std::make_unique<EventDispatcher>()) {
  scheduleActionManager();
}

// While actions run, a frame is due at once; otherwise the manager asks for none.
void Director::scheduleActionManager() {
  m_scheduler->scheduleUpdate(
      m_actionManager.get(), Scheduler::kSystemPriority, false, [this](float dt) { m_actionManager->update(dt); },
      [this] { return m_actionManager->hasRunningActions() ? 0.0 : Scheduler::kNotDue; });
}

double Director::secondsUntilFrameDue() const {
  if (!m_animating) return Scheduler::kNotDue;
  if (m_next) return 0;
  return m_scheduler->secondsUntilDue();
}

Director::~Director() = default;  // the context ended the scene and emptied the registries

void Director::setView(View* view) { m_view = view; }

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  // old holds the outgoing scene until this block ends, as m_running already names the new one.
  if (RefPtr<Scene> old = std::exchange(m_running, scene)) {
    // A transition keeps the outgoing scene on show and ends it itself.
    if (old.get() == scene || !scene->adoptOutgoingScene(old.get())) {
      if (old->isRunning()) old->onExit();
      old->cleanup();
    }
  }
  // The incoming scene of a finished transition is already on the stage.
  if (!scene->isRunning()) scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (!m_running) {
    runWithScene(scene);
    return;
  }
  m_next = scene;
}

void Director::applyPendingScene() {
  // Bounded, so scenes that replace themselves on entering cannot spin.
  constexpr int kMaxChangesPerFrame = 4;
  for (int i = 0; i < kMaxChangesPerFrame && m_next; ++i) {
    // m_next is emptied first, so a replaceScene made in onEnter is taken by the next turn; a
    // fifth change waits for the next frame.
    RefPtr<Scene> next = std::move(m_next);
    runWithScene(next.get());
  }
}

float Director::boundedStep(float dt) const {
  // Written this way round so that NaN gives 0 too.
  if (!(dt > 0)) return 0;
  if (dt <= kLongestStep) return dt;
  const double due = secondsUntilFrameDue();
  if (due == Scheduler::kNotDue) return kLongestStep;
  // A long wait for planned work is let through: with work due in 2 s, a dt of 5 s becomes at most
  // 2 s plus kLongestStep.
  return static_cast<float>(std::min<double>(dt, due + kLongestStep));
}

void Director::mainLoop(float dt) {
  if (!m_animating) return;
  dt = boundedStep(dt);
  ++m_frames;
  m_scheduler->update(dt);
  applyPendingScene();
  m_dispatcher->setEnabled(!(m_running && m_running->holdsInput()));
  if (m_renderer) drawScene(*m_renderer);
  // Last, so objects autoreleased during the update outlive the drawing.
  AutoreleasePool::instance().drain();
}

void Director::drawScene(Renderer& r) {
  r.beginFrame(m_winSize, m_clearColor);
  if (m_running) {
    DrawContext ctx;
    ctx.renderer = &r;
    m_running->visit(ctx);
  }
  r.endFrame();
}

void Director::reset() {
  m_next.reset();
  if (RefPtr<Scene> old = std::move(m_running)) {
    if (old->isRunning()) old->onExit();
    old->cleanup();
  }
  m_dispatcher->removeAllEventListeners();
  m_dispatcher->setEnabled(false);
  m_dispatcher->setEnabled(true);
  m_actionManager->removeAllActions();
  // Draining may destroy objects that autorelease others.
  for (int i = 0; i < 8 && AutoreleasePool::instance().size() > 0; ++i) AutoreleasePool::instance().drain();
  m_scheduler->unscheduleAll();
  m_scheduler->setTimeScale(1.0f);
  // unscheduleAll dropped the action manager's update as well.
  scheduleActionManager();
  m_renderer = nullptr;
  setView(nullptr);
  m_frames = 0;
  m_animating = true;
  m_interval = 1.0 / 60.0;
  m_winSize = Size(720, 1280);
}

}  // namespace eng
