#include "eng/scene/Director.h"

#include "eng/actions/ActionManager.h"
#include "eng/base/Ref.h"
#include "eng/input/EventDispatcher.h"
#include "eng/platform/Application.h"
#include "eng/render/Renderer.h"
#include "eng/scene/Scene.h"
#include "eng/scene/Scheduler.h"

namespace eng {

Director& Director::instance() {
  static Director d;
  return d;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_dispatcher(std::make_unique<EventDispatcher>()) {
  m_scheduler->scheduleUpdate(m_actionManager.get(), Scheduler::kSystemPriority, false,
                              [this](float dt) { m_actionManager->update(dt); });
}

Director::~Director() = default;  // process exit: nothing left to tidy

void Director::setView(View* view) {
  if (view) view->retain();
  if (m_view) m_view->release();
  m_view = view;
}

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  scene->retain();
  Scene* old = m_running;
  m_running = scene;
  if (old) {
    // A transition keeps the outgoing scene on show and ends it itself.
    if (old == scene || !scene->adoptOutgoingScene(old)) {
      if (old->isRunning()) old->onExit();
      old->cleanup();
    }
    old->release();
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
  scene->retain();
  if (m_next) m_next->release();
  m_next = scene;
}

void Director::applyPendingScene() {
  // Bounded, so scenes that replace themselves on entering cannot spin.
  constexpr int kMaxChangesPerFrame = 4;
  for (int i = 0; i < kMaxChangesPerFrame && m_next; ++i) {
    Scene* next = m_next;
    m_next = nullptr;
    runWithScene(next);
    next->release();
  }
}

void Director::mainLoop(float dt) {
  if (!m_animating) return;
  ++m_frames;
  m_scheduler->update(dt);
  applyPendingScene();
  m_dispatcher->setEnabled(!(m_running && m_running->holdsInput()));
  if (m_renderer) drawScene(*m_renderer);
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
  if (m_next) {
    m_next->release();
    m_next = nullptr;
  }
  if (m_running) {
    Scene* old = m_running;
    m_running = nullptr;
    if (old->isRunning()) old->onExit();
    old->cleanup();
    old->release();
  }
  m_dispatcher->removeAllEventListeners();
  m_dispatcher->setEnabled(false);
  m_dispatcher->setEnabled(true);
  m_actionManager->removeAllActions();
  // Draining may destroy objects that autorelease others.
  for (int i = 0; i < 8 && AutoreleasePool::instance().size() > 0; ++i)
    AutoreleasePool::instance().drain();
  m_scheduler->unscheduleAll();
  m_scheduler->setTimeScale(1.0f);
  m_scheduler->scheduleUpdate(m_actionManager.get(), Scheduler::kSystemPriority, false,
                              [this](float dt) { m_actionManager->update(dt); });
  m_renderer = nullptr;
  setView(nullptr);
  m_frames = 0;
  m_animating = true;
  m_interval = 1.0 / 60.0;
  m_winSize = Size(720, 1280);
}

}  // namespace eng
