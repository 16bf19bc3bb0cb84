#pragma once
// The native methods of the host's class org.plindor.game.GameSurface, which
// run the game the way a phone's render thread does: start, a surface and
// its size, one frame at a time (drawn into the surface, or headless),
// touches, keys, background and foreground, end (docs/jni-host.md). They
// are run on one thread, the one that called nativeStart; calls from others
// are refused.
#include <functional>

namespace eng {
class GlesRenderer;
}

namespace platform {

// A step run after the engine is made and before the game launches (a
// headless host chooses silent audio and seeds the random draws there).
void setBeforeLaunch(std::function<void()> step);

// Between nativeStart and nativeEnd.
bool gameSurfaceRunning();
// What draws into the surface; null before nativeSurfaceCreated.
eng::GlesRenderer* gameSurfaceRenderer();

}  // namespace platform
