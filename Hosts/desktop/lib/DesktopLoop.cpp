#include "DesktopLoop.h"

#include <cmath>

#include "DesktopEvents.h"
#include "FramePacer.h"
#include "eng/audio/AudioEngine.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scheduler.h"

namespace host {
namespace {

// Sleeps until an event comes or `due` seconds after the last frame began;
// the time waited is then handed to the engine as it would have passed.
void waitUntilDue(double due, DesktopEvents& events, FramePacer& pacer) {
  auto& director = eng::Director::instance();
  const bool forever = due == eng::Scheduler::kNotDue;
  const double left = forever ? -1 : due - pacer.sinceFrameBegan();
  const bool input = events.waitForEvent(left);
  if (!input) return;  // the next frame takes the whole wait as its step
  if (forever) {
    pacer.restart();  // nothing measured time: the input's frame is a fresh one
    return;
  }
  // What was waiting on time has its time before the input is handed on, so
  // what the input starts does not jump ahead by the wait.
  director.mainLoop(pacer.beginFrame(due));
}

}  // namespace

void runFrames(DesktopEvents& events, FramePacer& pacer) {
  auto& director = eng::Director::instance();
  double allowed = FramePacer::kLongestStep;
  while (!events.quitRequested()) {
    events.pump();
    if (events.quitRequested() || events.minimized()) continue;
    director.mainLoop(pacer.beginFrame(allowed));
    // The first frame is on screen: now the sound device, the gamepads and the icon may take their time.
    if (eng::AudioEngine::instance().isDeviceDeferred()) eng::AudioEngine::instance().openDeferredDevice();
    events.firstFrameShown();
    allowed = FramePacer::kLongestStep;
    const double due = director.secondsUntilFrameDue();
    if (due <= FramePacer::kFrameTime) {
      // A press waits for no frame: it is answered as it comes.
      events.waitForAnswerable(pacer.restOfFrame());
      continue;
    }
    waitUntilDue(due, events, pacer);
    if (due != eng::Scheduler::kNotDue) allowed = due + FramePacer::kFrameTime;
  }
}

}  // namespace host
