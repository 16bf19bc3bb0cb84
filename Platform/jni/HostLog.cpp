// The game's log handed to the host: a phone has no standard error to read,
// so a host that asks gets every line in AppActivity.jniLog(int, String),
// with the phone log's priorities (3 debug, 4 info, 5 warning, 6 error), and
// puts it in the phone's log. A line the host cannot take goes to standard
// error as before.
#include <jni.h>

#include <string>

#include "Base/BasePlatform.h"
#include "eng/base/Log.h"
#include "eng/platform/JniHelper.h"

using eng::JniHelper;

namespace {

constexpr const char* kLogMethod = "jniLog";
constexpr const char* kLogSignature = "(ILjava/lang/String;)V";

jint phonePriority(eng::LogLevel level) {
  switch (level) {
    case eng::LogLevel::Debug: return 3;
    case eng::LogLevel::Info: return 4;
    case eng::LogLevel::Warning: return 5;
    default: return 6;
  }
}

// Whether the line reached the host.
bool handOver(eng::LogLevel level, std::string_view line) {
  JNIEnv* env = JniHelper::getEnv();
  if (!env) return false;
  eng::jni_detail::LocalFrame frame(env);
  if (!frame.pushed()) {
    env->ExceptionClear();
    return false;
  }
  jclass activity = JniHelper::findClass(env, kHostActivityClass);
  jmethodID method = activity ? env->GetStaticMethodID(activity, kLogMethod, kLogSignature) : nullptr;
  jstring text = method ? JniHelper::newString(env, std::string(line).c_str()) : nullptr;
  if (text) env->CallStaticVoidMethod(activity, method, phonePriority(level), text);
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return false;
  }
  return text != nullptr;
}

// A line logged while another is handed over (the hand-over failing) is not
// handed over again.
thread_local bool t_handingOver = false;

void toHost(eng::LogLevel level, std::string_view line) {
  bool taken = false;
  if (!t_handingOver) {
    t_handingOver = true;
    taken = handOver(level, line);
    t_handingOver = false;
  }
  if (!taken) eng::logToStandardError(level, line);
}

}  // namespace

// static native void CLogToHost(boolean toHost): any thread, any time.
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_JniCallC_CLogToHost(JNIEnv*, jclass, jboolean toHostLog) {
  eng::setLogSink(toHostLog ? eng::LogSink(toHost) : eng::LogSink());
}
