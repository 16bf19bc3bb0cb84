#include "GameSurface.h"

#include <jni.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "Base/BasePlatform.h"
#include "GameStart.h"
#include "eng/base/Log.h"
#include "eng/input/EventDispatcher.h"
#include "eng/platform/Application.h"
#include "eng/platform/JniHelper.h"
#include "eng/scene/Director.h"

using eng::JniHelper;

namespace platform {
namespace {

bool s_running = false;
// The status the game asked to end the process with, or -1 while it goes on.
int s_endStatus = -1;
// While the game runs, ending the process sets s_endStatus.
Registration s_processEnd;

std::function<void()>& beforeLaunch() {
  static std::function<void()> step;
  return step;
}

// The phone's key code of the back key (KeyEvent.KEYCODE_BACK).
constexpr jint kKeycodeBack = 4;
// Fingers a touch event carries at most; more are dropped.
constexpr jsize kMaxTouches = 10;

// The host's points count from the top-left of the view, y down; the
// engine's from the bottom-left, y up.
void dispatchTouches(JNIEnv* env, eng::TouchPhase phase, jintArray ids, jfloatArray xs, jfloatArray ys) {
  if (!s_running || !ids || !xs || !ys) return;
  const jsize n = std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys), kMaxTouches});
  std::array<jint, kMaxTouches> id{};
  std::array<jfloat, kMaxTouches> x{}, y{};
  env->GetIntArrayRegion(ids, 0, n, id.data());
  env->GetFloatArrayRegion(xs, 0, n, x.data());
  env->GetFloatArrayRegion(ys, 0, n, y.data());
  auto& director = eng::Director::instance();
  const float height = director.getWinSize().height;
  for (jsize i = 0; i < n; ++i) {
    const auto k = static_cast<size_t>(i);
    director.getEventDispatcher().dispatchTouch(phase, id[k], {x[k], height - y[k]});
  }
}

jboolean dispatchKey(jint code, bool pressed) {
  if (!s_running || code != kKeycodeBack) return JNI_FALSE;
  eng::Director::instance().getEventDispatcher().dispatchKey(eng::KeyCode::Back, pressed);
  return JNI_TRUE;
}

}  // namespace

void setBeforeLaunch(std::function<void()> step) { beforeLaunch() = std::move(step); }
bool gameSurfaceRunning() { return s_running; }

}  // namespace platform

using platform::s_endStatus;
using platform::s_processEnd;
using platform::s_running;

// static native boolean nativeStart(String resourceRoot, String writableFolder, int width, int height)
extern "C" JNIEXPORT jboolean JNICALL Java_org_plindor_game_GameSurface_nativeStart(JNIEnv* env, jclass,
                                                                                     jstring resourceRoot,
                                                                                     jstring writableFolder,
                                                                                     jint width, jint height) {
  if (s_running) {
    ENG_LOGW("GameSurface.nativeStart, the game runs already");
    return JNI_FALSE;
  }
  if (width <= 0 || height <= 0) {
    ENG_LOGE("GameSurface.nativeStart, a view of %d x %d cannot show the game", width, height);
    return JNI_FALSE;
  }
  platform::createEngine(JniHelper::toUtf8(env, resourceRoot), JniHelper::toUtf8(env, writableFolder),
                         eng::Size(static_cast<float>(width), static_cast<float>(height)));
  if (platform::beforeLaunch()) platform::beforeLaunch()();
  // The game ends the process as a phone's would: the host learns of it
  // (nativeEndStatus) and ends after the frame; nothing is ended from inside
  // the game's own call.
  s_endStatus = -1;
  s_processEnd = HostMethods::SetProcessEnd([](int status) { s_endStatus = status; });
  s_running = platform::launchApplication(env);
  if (!s_running) platform::destroyEngine();
  return s_running ? JNI_TRUE : JNI_FALSE;
}

// static native void nativeFrame(float seconds): one frame, `seconds` after the last.
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_GameSurface_nativeFrame(JNIEnv*, jclass, jfloat seconds) {
  if (!s_running) return;
  eng::Director::instance().mainLoop(std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f);
}

// static native void nativeTouchesBegan/Moved/Ended/Cancelled(int[] ids, float[] xs, float[] ys)
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_GameSurface_nativeTouchesBegan(JNIEnv* env, jclass,
                                                                                        jintArray ids, jfloatArray xs,
                                                                                        jfloatArray ys) {
  platform::dispatchTouches(env, eng::TouchPhase::Began, ids, xs, ys);
}
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_GameSurface_nativeTouchesMoved(JNIEnv* env, jclass,
                                                                                        jintArray ids, jfloatArray xs,
                                                                                        jfloatArray ys) {
  platform::dispatchTouches(env, eng::TouchPhase::Moved, ids, xs, ys);
}
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_GameSurface_nativeTouchesEnded(JNIEnv* env, jclass,
                                                                                        jintArray ids, jfloatArray xs,
                                                                                        jfloatArray ys) {
  platform::dispatchTouches(env, eng::TouchPhase::Ended, ids, xs, ys);
}
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_GameSurface_nativeTouchesCancelled(JNIEnv* env, jclass,
                                                                                            jintArray ids,
                                                                                            jfloatArray xs,
                                                                                            jfloatArray ys) {
  platform::dispatchTouches(env, eng::TouchPhase::Cancelled, ids, xs, ys);
}

// static native boolean nativeKeyDown/Up(int keyCode): true when the game takes the key.
extern "C" JNIEXPORT jboolean JNICALL Java_org_plindor_game_GameSurface_nativeKeyDown(JNIEnv*, jclass, jint code) {
  return platform::dispatchKey(code, true);
}
extern "C" JNIEXPORT jboolean JNICALL Java_org_plindor_game_GameSurface_nativeKeyUp(JNIEnv*, jclass, jint code) {
  return platform::dispatchKey(code, false);
}

// static native void nativePause() / nativeResume(): background and foreground.
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_GameSurface_nativePause(JNIEnv*, jclass) {
  if (eng::Application* app = s_running ? eng::Application::getInstance() : nullptr) app->applicationDidEnterBackground();
}
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_GameSurface_nativeResume(JNIEnv*, jclass) {
  if (eng::Application* app = s_running ? eng::Application::getInstance() : nullptr)
    app->applicationWillEnterForeground();
}

// static native int nativeEndStatus(): the status the game asked to end the
// process with, or -1 while it goes on.
extern "C" JNIEXPORT jint JNICALL Java_org_plindor_game_GameSurface_nativeEndStatus(JNIEnv*, jclass) {
  return s_endStatus;
}

// static native void nativeEnd(): the scene ends and the engine goes.
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_GameSurface_nativeEnd(JNIEnv*, jclass) {
  if (!s_running) return;
  s_running = false;
  s_processEnd.Reset();
  platform::destroyEngine();
}
