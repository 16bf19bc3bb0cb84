// Native methods of org.plindor.host.Automation: what the Java host shares
// with plindor-sim. Its command line (the same CLI11 declarations), the
// script lines (the sim's parser), the state lines and the points that
// tap-node and tap-cell aim at (the sim's game reader), screenshots, the
// desktop's pointer and keys (which a phone has not: they go straight to the
// engine, as in the sim), and the standard output that carries state lines
// alone.
#include <jni.h>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <vector>

#include "JavaValues.h"
#include "JvmOptions.h"
#include "PlindorGame.h"
#include "SimCommand.h"
#include "SimRunner.h"
#include "SimScreenshot.h"
#include "StateChannel.h"
#include "TemporaryDataDir.h"
#include "eng/base/Log.h"
#include "eng/platform/JniHelper.h"
#include "eng/render/GlesRenderer.h"
#include "eng/render/ImageWriter.h"
#include "eng/scene/Director.h"
#include "jni/GameSurface.h"

using eng::JniHelper;

namespace {

constexpr const char* kScriptError = "org/plindor/host/ScriptError";

struct Automation {
  jvm::JvmOptions options;
  std::optional<sim::StateChannel> stateChannel;
  // Reads the running game's objects; the Java host launches the game itself.
  sim::PlindorGame game{"", std::nullopt};
};

Automation& automation() {
  static Automation a;
  return a;
}

jfloatArray pointOrThrow(JNIEnv* env, const std::optional<eng::Vec2>& at, const std::string& error) {
  if (!at) {
    jvm::throwError(env, kScriptError, error);
    return nullptr;
  }
  return jvm::toFloats(env, {at->x, at->y});
}

// new ScriptCommand(String name, long frames, float x, float y, int column, int row, String text)
jobject newCommand(JNIEnv* env, const sim::SimCommand& c) {
  jclass cls = JniHelper::findClass(env, "org/plindor/host/ScriptCommand");
  jmethodID make = cls ? env->GetMethodID(cls, "<init>", "(Ljava/lang/String;JFFIILjava/lang/String;)V") : nullptr;
  if (!make) return nullptr;  // the VM's error stays pending for the caller
  using K = sim::SimCommand::Kind;
  jvalue args[7];
  args[0].l = JniHelper::newString(env, sim::simCommandName(c.kind));
  args[1].j = c.kind == K::Wait ? sim::framesForSeconds(c.seconds) : c.count;
  args[2].f = c.x;
  args[3].f = c.y;
  args[4].i = c.column;
  args[5].i = c.row;
  args[6].l = JniHelper::newString(env, c.text.c_str());
  jobject command = env->NewObjectA(cls, make, args);
  env->DeleteLocalRef(args[0].l);
  env->DeleteLocalRef(args[6].l);
  env->DeleteLocalRef(cls);
  return command;
}

}  // namespace

// static native int parseOptions(String[] args, HostOptions into): -1 to go
// on (the options filled in), else the status to end with (0 after --help,
// 2 after a bad argument, both printed).
extern "C" JNIEXPORT jint JNICALL Java_org_plindor_host_Automation_parseOptions(JNIEnv* env, jclass, jobjectArray args,
                                                                                jobject into) {
  Automation& a = automation();
  a.options = {};
  const std::vector<std::string> words = jvm::fromStrings(env, args);
  std::vector<const char*> argv{"plindor-jvm"};
  for (const auto& w : words) argv.push_back(w.c_str());
  host::CommandLine commandLine = jvm::jvmCommandLine(a.options);
  const int status = commandLine.parse(static_cast<int>(argv.size()), argv.data());
  std::fflush(stdout);
  if (status >= 0) return status;
  host::CommonOptions& o = a.options.common;
  if (o.dataDir.empty()) o.dataDir = sim::makeTemporaryDataDir();
  const bool filled =
      jvm::setField(env, into, "resourceRoot", o.resourceRoot) && jvm::setField(env, into, "dataDir", o.dataDir) &&
      jvm::setField(env, into, "edition", o.edition) && jvm::setField(env, into, "script", a.options.script) &&
      jvm::setField(env, into, "width", static_cast<int>(o.window.width)) &&
      jvm::setField(env, into, "height", static_cast<int>(o.window.height)) &&
      jvm::setField(env, into, "draw", a.options.draw);
  return filled ? -1 : 1;
}

// static native void prepare(): standard output for state lines alone, the
// log level, and silent audio and the seed for the launch.
extern "C" JNIEXPORT void JNICALL Java_org_plindor_host_Automation_prepare(JNIEnv*, jclass) {
  Automation& a = automation();
  if (!a.stateChannel) a.stateChannel.emplace(a.options.common.log);
  if (!a.options.common.log) eng::setLogLevel(eng::LogLevel::Warning);
  platform::setBeforeLaunch([seed = a.options.seed] { sim::PlindorGame::prepareLaunch(seed); });
}

// static native ScriptCommand parseLine(String line, int number): null for a
// blank or comment line; throws ScriptError for a bad one.
extern "C" JNIEXPORT jobject JNICALL Java_org_plindor_host_Automation_parseLine(JNIEnv* env, jclass, jstring line,
                                                                                jint number) {
  std::string error;
  const auto command = sim::parseSimLine(JniHelper::toUtf8(env, line), number, error);
  if (command) return newCommand(env, *command);
  if (!error.empty()) jvm::throwError(env, kScriptError, error);
  return nullptr;
}

// static native float[] nodeCentre(String path) / cellCentre(int column, int
// row): the window point to tap (bottom-left origin); ScriptError when the
// node or cell is not there.
extern "C" JNIEXPORT jfloatArray JNICALL Java_org_plindor_host_Automation_nodeCentre(JNIEnv* env, jclass,
                                                                                     jstring path) {
  std::string error;
  const auto at = sim::nodeTarget(automation().game, JniHelper::toUtf8(env, path), error);
  return pointOrThrow(env, at, error);
}

extern "C" JNIEXPORT jfloatArray JNICALL Java_org_plindor_host_Automation_cellCentre(JNIEnv* env, jclass, jint column,
                                                                                     jint row) {
  std::string error;
  const auto at = sim::cellTarget(automation().game, column, row, error);
  return pointOrThrow(env, at, error);
}

// static native void hover(float x, float y): the mouse at a window point
// (bottom-left origin) with no button held, as plindor-sim's `hover`; a
// point that is not one is refused.
extern "C" JNIEXPORT void JNICALL Java_org_plindor_host_Automation_hover(JNIEnv*, jclass, jfloat x, jfloat y) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    ENG_LOGW("Automation.hover, (%g, %g) is not a point: refused", static_cast<double>(x), static_cast<double>(y));
    return;
  }
  sim::hoverAt({x, y});
}

// static native float[] windowSize(): the game's window in points.
extern "C" JNIEXPORT jfloatArray JNICALL Java_org_plindor_host_Automation_windowSize(JNIEnv* env, jclass) {
  const eng::Size s = eng::Director::instance().getWinSize();
  return jvm::toFloats(env, {s.width, s.height});
}

// static native void key(String name): a desktop key pressed and released, as
// plindor-sim's `key NAME`; ScriptError for a name it does not take.
extern "C" JNIEXPORT void JNICALL Java_org_plindor_host_Automation_key(JNIEnv* env, jclass, jstring name) {
  const std::string key = JniHelper::toUtf8(env, name);
  if (const auto code = sim::keyCodeNamed(key)) sim::pressKey(*code);
  else jvm::throwError(env, kScriptError, "unknown key '" + key + "'");
}

// static native String stateLine() / void printState(): one state line, returned
// or written (and flushed) on the standard output that carries state lines.
extern "C" JNIEXPORT jstring JNICALL Java_org_plindor_host_Automation_stateLine(JNIEnv* env, jclass) {
  return JniHelper::newString(env, sim::stateLine(automation().game).c_str());
}

extern "C" JNIEXPORT void JNICALL Java_org_plindor_host_Automation_printState(JNIEnv*, jclass) {
  Automation& a = automation();
  std::ostream& out = a.stateChannel ? a.stateChannel->stream() : std::cout;
  out << sim::stateLine(a.game) << '\n';
  out.flush();
}

// static native void screenshot(String file); ScriptError when it cannot be
// written. Drawing, the frame in the surface; headless, the software
// renderer's drawing of the window.
extern "C" JNIEXPORT void JNICALL Java_org_plindor_host_Automation_screenshot(JNIEnv* env, jclass, jstring file) {
  std::string error;
  const std::string path = JniHelper::toUtf8(env, file);
  if (eng::GlesRenderer* surface = automation().options.draw ? platform::gameSurfaceRenderer() : nullptr) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!surface->readPixels(rgba, w, h) || !eng::savePng(path, rgba, w, h))
      jvm::throwError(env, kScriptError, "cannot write " + path);
    return;
  }
  if (!sim::SimScreenshot(automation().options.common.window).take(path, error))
    jvm::throwError(env, kScriptError, error);
}

// static native void log(String line): into the game's log, at info level.
extern "C" JNIEXPORT void JNICALL Java_org_plindor_host_Automation_log(JNIEnv* env, jclass, jstring line) {
  ENG_LOGI("%s", JniHelper::toUtf8(env, line).c_str());
}
