#pragma once
// The director runs one scene, steps the frame loop and owns the scheduler,
// the action manager and the event dispatcher.
//
// One frame (mainLoop): scheduled updates and timers (the action manager
// first), a pending scene change, drawing when a renderer is set, then the
// release pool is drained. While the frame loop is stopped nothing of this
// happens: no updates, no actions, no drawing.
#include <memory>

#include "eng/base/Ref.h"
#include "eng/base/Types.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;
class View;

class Director {
 public:
  ~Director();
  static Director& instance();

  // Window size in points; the running scene covers it.
  void setWinSize(const Size& s) { m_winSize = s; }
  const Size& getWinSize() const { return m_winSize; }

  void setAnimationInterval(double seconds) { m_interval = seconds; }
  double getAnimationInterval() const { return m_interval; }

  // Makes `scene` the running scene at once (it enters the stage unless it
  // is already on it, as the incoming scene of a transition is).
  void runWithScene(Scene* scene);
  // The scene replaces the running one in the next frame, after the updates.
  // A change asked for while one is applied (a transition that ends at once)
  // is applied in that same frame.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return m_running.get(); }

  void stopAnimation() { m_animating = false; }
  void startAnimation() { m_animating = true; }
  bool isAnimating() const { return m_animating; }

  // One frame of `dt` seconds, bounded: a step goes at most kLongestStep
  // past the time that secondsUntilFrameDue() gives as the frame begins. A
  // phone resumed after an hour, or a machine that stalled, goes on from
  // where it was (a loading screen, a clear, a count-up is never passed in
  // one step), while a host that slept until a timer was due gets the whole
  // wait. A negative or not-a-number step counts as none.
  void mainLoop(float dt);
  // A tenth of a second: six frames at 60 per second. A late frame (a phone
  // making its pictures again after losing its surface) still moves by
  // about the time that passed; anything longer is no frame, but a pause.
  static constexpr float kLongestStep = 0.1f;
  // The step mainLoop takes for `dt` now.
  float boundedStep(float dt) const;
  // Seconds until a frame could change anything: 0 when the next one will
  // (a running action, a particle system alive, an update that wants every
  // frame, a scene change waiting), the time until the first timer or
  // count-down has work, Scheduler::kNotDue when nothing will until input
  // comes. A host may sleep that long; after waking it runs a frame with the
  // time that passed.
  double secondsUntilFrameDue() const;
  unsigned long long getTotalFrames() const { return m_frames; }

  // Not owned. Null: frames are not drawn.
  void setRenderer(Renderer* r) { m_renderer = r; }
  Renderer* getRenderer() const { return m_renderer; }
  void setClearColor(const Color4B& c) { m_clearColor = c; }
  // Draws the running scene into `r` (used by mainLoop and for screenshots).
  void drawScene(Renderer& r);

  Scheduler& getScheduler() { return *m_scheduler; }
  ActionManager& getActionManager() { return *m_actionManager; }
  EventDispatcher& getEventDispatcher() { return *m_dispatcher; }

  // The host's drawing view (kept); null until a host or game sets one.
  void setView(View* view);
  View* getView() const { return m_view.get(); }
  // Kept for games that ask; drawing is always 2D without depth.
  void setDepthTest(bool on) { m_depthTest = on; }
  bool isDepthTest() const { return m_depthTest; }
  void setProjection2D() { m_projection2D = true; }
  bool isProjection2D() const { return m_projection2D; }

  // Ends the running scene, empties the scheduler, the action manager and
  // the dispatcher, drains the pool and puts the settings back to their
  // defaults. Destroying the engine context begins with it.
  void reset();

 private:
  friend class EngineContext;
  Director();
  void applyPendingScene();
  void scheduleActionManager();
  std::unique_ptr<Scheduler> m_scheduler;
  std::unique_ptr<ActionManager> m_actionManager;
  std::unique_ptr<EventDispatcher> m_dispatcher;
  RefPtr<Scene> m_running;
  RefPtr<Scene> m_next;
  Renderer* m_renderer = nullptr;  // not owned
  RefPtr<View> m_view;
  bool m_depthTest = false;
  bool m_projection2D = true;
  Size m_winSize{720, 1280};
  Color4B m_clearColor{0, 0, 0, 255};
  double m_interval = 1.0 / 60.0;
  unsigned long long m_frames = 0;
  bool m_animating = true;
};

}  // namespace eng
