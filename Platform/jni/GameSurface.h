#pragma once
// The native methods of the host's class org.plindor.game.GameSurface, which
// run the game the way a phone's render thread does: start, one frame at a
// time, touches, keys, background and foreground, end (docs/jni-host.md).
// They are called on one thread, the one that called nativeStart.
#include <functional>

namespace platform {

// A step run after the engine is made and before the game launches (a
// headless host chooses silent audio and seeds the random draws there).
void setBeforeLaunch(std::function<void()> step);

// Between nativeStart and nativeEnd.
bool gameSurfaceRunning();

}  // namespace platform
