#include "GameSurface.h"

#include <jni.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <string>

#include "Base/BasePlatform.h"
#include "GameStart.h"
#include "GameThread.h"
#include "GameView.h"
#include "StartChecks.h"
#include "eng/base/Log.h"
#include "eng/input/EventDispatcher.h"
#include "eng/platform/Application.h"
#include "eng/platform/JniHelper.h"
#include "eng/render/GlesRenderer.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scheduler.h"

using eng::JniHelper;

namespace platform {
namespace {

std::atomic<bool> s_running{false};
// The status the game asked to end the process with, or -1 while it goes on.
std::atomic<int> s_endStatus{-1};
// Two threads starting at once must not both make an engine.
std::mutex s_startMutex;
// While the game runs, ending the process sets s_endStatus.
Registration s_processEnd;

GameView& view() {
  static GameView v;
  return v;
}

std::function<void()>& beforeLaunch() {
  static std::function<void()> step;
  return step;
}

// The phone's key code of the back key (KeyEvent.KEYCODE_BACK).
constexpr jint kKeycodeBack = 4;
// Fingers a touch event carries at most; more are dropped.
constexpr jsize kMaxTouches = 10;

// The game runs and the call comes from its thread.
bool admitted(const char* call) { return s_running.load() && gameThread().admits(call); }

// A frame's time as the host gives it; not a number of seconds counts as none.
float secondsOf(jfloat seconds, const char* call) {
  if (std::isfinite(seconds)) return seconds;
  const std::string line =
      std::string("GameSurface.") + call + ", a frame time of " + std::to_string(seconds) + " seconds is taken as none";
  logRefusalOnce((std::string(call) + " time").c_str(), line.c_str());
  return 0;
}

// The host's points are view pixels from its top-left, y down; they map
// through the letterbox onto the window's points. A touch that is not a
// point (not a number, infinite) is refused; one that begins on a bar
// touches nothing, as a press on the desktop's bars.
void dispatchTouches(JNIEnv* env, const char* call, eng::TouchPhase phase, jintArray ids, jfloatArray xs,
                     jfloatArray ys) {
  if (!admitted(call) || !ids || !xs || !ys) return;
  const jsize n = std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys), kMaxTouches});
  std::array<jint, kMaxTouches> id{};
  std::array<jfloat, kMaxTouches> x{}, y{};
  env->GetIntArrayRegion(ids, 0, n, id.data());
  env->GetFloatArrayRegion(xs, 0, n, x.data());
  env->GetFloatArrayRegion(ys, 0, n, y.data());
  auto& dispatcher = eng::Director::instance().getEventDispatcher();
  for (jsize i = 0; i < n; ++i) {
    const auto k = static_cast<size_t>(i);
    if (!std::isfinite(x[k]) || !std::isfinite(y[k])) {
      const std::string line = std::string("GameSurface.") + call + ", a touch at (" + std::to_string(x[k]) + ", " +
                               std::to_string(y[k]) + ") is not a point: refused";
      logRefusalOnce((std::string(call) + " point").c_str(), line.c_str());
      continue;
    }
    eng::Vec2 at;
    const bool onPicture = view().toWindow(x[k], y[k], at);
    if (phase == eng::TouchPhase::Began && !onPicture) continue;
    dispatcher.dispatchTouch(phase, id[k], at);
  }
}

jboolean dispatchKey(const char* call, jint code, bool pressed) {
  if (!admitted(call) || code != kKeycodeBack) return JNI_FALSE;
  eng::Director::instance().getEventDispatcher().dispatchKey(eng::KeyCode::Back, pressed);
  return JNI_TRUE;
}

// Seconds until a frame could change anything, -1 when only input can.
jfloat secondsUntilDue() {
  const double due = eng::Director::instance().secondsUntilFrameDue();
  return due == eng::Scheduler::kNotDue ? -1.0f : static_cast<jfloat>(due);
}

// A second start while the game runs: refused, unless the game's thread
// has ended, when the calling one takes the game over as it is.
jboolean startAgain(JNIEnv* env, jint width, jint height) {
  if (!gameThread().vacant(env)) {
    if (gameThread().admits("nativeStart")) ENG_LOGW("GameSurface.nativeStart, the game runs already");
    return JNI_FALSE;
  }
  gameThread().take(env);
  if (width > 0 && height > 0) view().resize(width, height);
  ENG_LOGI("GameSurface.nativeStart, the game's thread has ended: this one takes the running game over");
  return JNI_TRUE;
}

}  // namespace

void setBeforeLaunch(std::function<void()> step) { beforeLaunch() = std::move(step); }
bool gameSurfaceRunning() { return s_running.load(); }
eng::GlesRenderer* gameSurfaceRenderer() { return view().renderer(); }

}  // namespace platform

using platform::admitted;
using platform::s_endStatus;
using platform::s_processEnd;
using platform::s_running;
using platform::view;

// static native boolean nativeStart(String resourceRoot, String writableFolder, int width, int height)
extern "C" JNIEXPORT jboolean JNICALL Java_org_plindor_game_GameSurface_nativeStart(JNIEnv* env, jclass,
                                                                                    jstring resourceRoot,
                                                                                    jstring writableFolder, jint width,
                                                                                    jint height) {
  std::lock_guard<std::mutex> lock(platform::s_startMutex);
  if (s_running) return platform::startAgain(env, width, height);
  const eng::Size window = platform::GameView::windowFor(width, height);
  if (window.width <= 0) {
    ENG_LOGE("GameSurface.nativeStart, a view of %d x %d cannot show the game", width, height);
    return JNI_FALSE;
  }
  const std::string root = JniHelper::toUtf8(env, resourceRoot), folder = JniHelper::toUtf8(env, writableFolder);
  for (const auto& problem : {platform::resourceRootProblem(root, resourceRoot != nullptr),
                              platform::writableFolderProblem(folder, writableFolder != nullptr)}) {
    if (problem) {
      ENG_LOGE("GameSurface.nativeStart, %s: the game does not start", problem->c_str());
      return JNI_FALSE;
    }
  }
  platform::resetRefusals();
  platform::gameThread().take(env);
  view().start(window, width, height);
  platform::createEngine(root, folder, window);
  if (const auto problem = platform::resourceArchiveProblem(root)) {
    ENG_LOGE("GameSurface.nativeStart, %s: the game does not start", problem->c_str());
    platform::destroyEngine();
    platform::gameThread().release(env);
    view().end();
    return JNI_FALSE;
  }
  if (platform::beforeLaunch()) platform::beforeLaunch()();
  // The game ends the process as a phone's would: the host learns of it
  // (nativeEndStatus) and ends after the frame; nothing is ended from inside
  // the game's own call.
  s_endStatus = -1;
  s_processEnd = HostMethods::SetProcessEnd([](int status) { s_endStatus = status; });
  s_running = platform::launchApplication(env);
  if (!s_running) {
    platform::destroyEngine();
    platform::gameThread().release(env);
  }
  return s_running ? JNI_TRUE : JNI_FALSE;
}

// static native void nativeFrame(float seconds): one frame, `seconds` after
// the last, drawn nowhere (the headless form).
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_GameSurface_nativeFrame(JNIEnv*, jclass, jfloat seconds) {
  if (!admitted("nativeFrame")) return;
  eng::Director::instance().mainLoop(platform::secondsOf(seconds, "nativeFrame"));
}

// static native boolean nativeSurfaceCreated(): the render thread's surface
// and its context are new, and current.
extern "C" JNIEXPORT jboolean JNICALL Java_org_plindor_game_GameSurface_nativeSurfaceCreated(JNIEnv*, jclass) {
  if (!admitted("nativeSurfaceCreated")) return JNI_FALSE;
  if (view().surfaceCreated()) return JNI_TRUE;
  ENG_LOGE("GameSurface.nativeSurfaceCreated, OpenGL ES 2 cannot draw in this context: nothing is drawn");
  return JNI_FALSE;
}

// static native void nativeSurfaceChanged(int width, int height): the
// surface's size in pixels.
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_GameSurface_nativeSurfaceChanged(JNIEnv*, jclass, jint width,
                                                                                         jint height) {
  if (!admitted("nativeSurfaceChanged")) return;
  if (width <= 0 || height <= 0) {
    platform::logRefusalOnce("nativeSurfaceChanged size",
                             ("GameSurface.nativeSurfaceChanged, a surface of " + std::to_string(width) + " x " +
                              std::to_string(height) + " cannot show the game: refused")
                                 .c_str());
    return;
  }
  view().resize(width, height);
}

// static native float nativeDrawFrame(float seconds): one frame, `seconds`
// after the last, drawn whole into the current surface (also while paused:
// the view may show it). Returns the seconds until a frame could change
// anything, -1 when only input can.
extern "C" JNIEXPORT jfloat JNICALL Java_org_plindor_game_GameSurface_nativeDrawFrame(JNIEnv*, jclass, jfloat seconds) {
  if (!admitted("nativeDrawFrame")) return -1;
  auto& director = eng::Director::instance();
  const float step = platform::secondsOf(seconds, "nativeDrawFrame");
  eng::GlesRenderer* renderer = view().renderer();
  if (!renderer) {
    platform::logRefusalOnce(
        "nativeDrawFrame surface",
        "GameSurface.nativeDrawFrame, no surface yet (nativeSurfaceCreated): the frame runs undrawn");
    director.mainLoop(step);
    return platform::secondsUntilDue();
  }
  director.setRenderer(renderer);
  if (director.isAnimating()) director.mainLoop(step);
  else director.drawScene(*renderer);
  director.setRenderer(nullptr);
  return platform::secondsUntilDue();
}

// static native void nativeTouchesBegan/Moved/Ended/Cancelled(int[] ids, float[] xs, float[] ys)
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_GameSurface_nativeTouchesBegan(JNIEnv* env, jclass,
                                                                                       jintArray ids, jfloatArray xs,
                                                                                       jfloatArray ys) {
  platform::dispatchTouches(env, "nativeTouchesBegan", eng::TouchPhase::Began, ids, xs, ys);
}
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_GameSurface_nativeTouchesMoved(JNIEnv* env, jclass,
                                                                                       jintArray ids, jfloatArray xs,
                                                                                       jfloatArray ys) {
  platform::dispatchTouches(env, "nativeTouchesMoved", eng::TouchPhase::Moved, ids, xs, ys);
}
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_GameSurface_nativeTouchesEnded(JNIEnv* env, jclass,
                                                                                       jintArray ids, jfloatArray xs,
                                                                                       jfloatArray ys) {
  platform::dispatchTouches(env, "nativeTouchesEnded", eng::TouchPhase::Ended, ids, xs, ys);
}
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_GameSurface_nativeTouchesCancelled(JNIEnv* env, jclass,
                                                                                           jintArray ids,
                                                                                           jfloatArray xs,
                                                                                           jfloatArray ys) {
  platform::dispatchTouches(env, "nativeTouchesCancelled", eng::TouchPhase::Cancelled, ids, xs, ys);
}

// static native boolean nativeKeyDown/Up(int keyCode): true when the game takes the key.
extern "C" JNIEXPORT jboolean JNICALL Java_org_plindor_game_GameSurface_nativeKeyDown(JNIEnv*, jclass, jint code) {
  return platform::dispatchKey("nativeKeyDown", code, true);
}
extern "C" JNIEXPORT jboolean JNICALL Java_org_plindor_game_GameSurface_nativeKeyUp(JNIEnv*, jclass, jint code) {
  return platform::dispatchKey("nativeKeyUp", code, false);
}

// static native void nativePause() / nativeResume(): background and foreground.
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_GameSurface_nativePause(JNIEnv*, jclass) {
  if (eng::Application* app = admitted("nativePause") ? eng::Application::getInstance() : nullptr)
    app->applicationDidEnterBackground();
}
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_GameSurface_nativeResume(JNIEnv*, jclass) {
  if (eng::Application* app = admitted("nativeResume") ? eng::Application::getInstance() : nullptr)
    app->applicationWillEnterForeground();
}

// static native int nativeEndStatus(): the status the game asked to end the
// process with, or -1 while it goes on.
extern "C" JNIEXPORT jint JNICALL Java_org_plindor_game_GameSurface_nativeEndStatus(JNIEnv*, jclass) {
  if (s_running && !platform::gameThread().admits("nativeEndStatus")) return -1;
  return s_endStatus;
}

// static native void nativeEnd(): the scene ends and the engine goes.
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_GameSurface_nativeEnd(JNIEnv* env, jclass) {
  std::lock_guard<std::mutex> lock(platform::s_startMutex);
  if (!admitted("nativeEnd")) return;
  s_running = false;
  view().end();
  s_processEnd.Reset();
  platform::destroyEngine();
  platform::gameThread().release(env);
}
