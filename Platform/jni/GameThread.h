#pragma once
// The game's thread: the one that started the game. The engine is not safe
// from two threads at once (a touch from another thread would race the
// frame), so a call from any other thread is refused, with one log line for
// each kind of call, and never run.
//
// The thread is let go by nativeEnd, and taken over by a nativeStart from a
// new thread once the old one has ended (a phone's view made anew with a
// render thread of its own, the old one gone without ending the game).
#include <jni.h>

namespace platform {

class GameThread {
 public:
  // Whether the calling thread is the game's; a call from another is
  // refused with a log line naming `call` (once per name).
  bool admits(const char* call);
  // The calling thread becomes the game's.
  void take(JNIEnv* env);
  // Whether no thread is the game's, or the game's thread has ended.
  bool vacant(JNIEnv* env) const;
  void release(JNIEnv* env);
};

GameThread& gameThread();

// Logs `line` the first time `kind` is refused since the game started;
// later refusals of that kind are silent. Any thread.
void logRefusalOnce(const char* kind, const char* line);
// Every kind may be logged again.
void resetRefusals();

}  // namespace platform
