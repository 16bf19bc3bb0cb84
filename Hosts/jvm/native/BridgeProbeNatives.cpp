// Native methods of org.plindor.host.BridgeProbe: the game's own requests to
// the host, made on demand, so the host's side of the bridge can be checked
// from Java. Strings come and go as raw UTF-8 bytes where the bytes are what
// is checked.
#include <jni.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Base/BasePlatform.h"
#include "JavaValues.h"
#include "eng/base/Log.h"
#include "eng/platform/JniHelper.h"

namespace {

struct CapturedLog {
  std::mutex mutex;
  std::vector<std::string> lines;
};

CapturedLog& capturedLog() {
  static CapturedLog log;
  return log;
}

std::string text(JNIEnv* env, jbyteArray bytes) { return jvm::fromBytes(env, bytes).value_or(""); }

}  // namespace

// static native byte[] deviceId(): what BasePlatform::DeviceId answers, in UTF-8.
extern "C" JNIEXPORT jbyteArray JNICALL Java_org_plindor_host_BridgeProbe_deviceId(JNIEnv* env, jclass) {
  return jvm::toBytes(env, BasePlatform::DeviceId());
}

// static native byte[] deviceIdOnNewThread(): the same, asked on a thread
// the VM did not start.
extern "C" JNIEXPORT jbyteArray JNICALL Java_org_plindor_host_BridgeProbe_deviceIdOnNewThread(JNIEnv* env, jclass) {
  std::string id;
  std::thread asker([&id] { id = BasePlatform::DeviceId(); });
  asker.join();
  return jvm::toBytes(env, id);
}

extern "C" JNIEXPORT jboolean JNICALL Java_org_plindor_host_BridgeProbe_networkOK(JNIEnv*, jclass) {
  return BasePlatform::IsNetworkOK() ? JNI_TRUE : JNI_FALSE;
}

// static native void openUrl(byte[] utf8): a null array is a null text.
extern "C" JNIEXPORT void JNICALL Java_org_plindor_host_BridgeProbe_openUrl(JNIEnv* env, jclass, jbyteArray url) {
  const auto bytes = jvm::fromBytes(env, url);
  jniOpenNetworkURL(bytes ? bytes->c_str() : nullptr);
}

extern "C" JNIEXPORT void JNICALL Java_org_plindor_host_BridgeProbe_exitApp(JNIEnv*, jclass) {
  BasePlatform::ExitApp();
}

// static native String[] callEach(String classPath, byte[] text): every call
// function once, on static methods of `classPath` named after their
// signatures (v, vI, vS, vSS, vSI, vSSS, vSSSS, vSFS, s, sS, i, z, zI), with
// `text` (UTF-8) and null texts among the arguments. The results of s, sS (as
// hexadecimal UTF-8), i, z and zI, in that order.
extern "C" JNIEXPORT jobjectArray JNICALL Java_org_plindor_host_BridgeProbe_callEach(JNIEnv* env, jclass,
                                                                                     jstring classPath,
                                                                                     jbyteArray bytes) {
  const std::string path = eng::JniHelper::toUtf8(env, classPath), t = text(env, bytes);
  const char* c = path.c_str();
  getStaticVoidMethodJNI(c, "v");
  getStaticOneIntParamVoidMethodJNI(c, "vI", -7);
  getStaticOneParamVoidMethodJNI(c, "vS", t.c_str());
  getStaticTwoParamVoidMethodJNI(c, "vSS", t.c_str(), nullptr);
  getStaticOneParamOneIntVoidMethodJNI(c, "vSI", t.c_str(), 42);
  getStaticThreeParamVoidMethodJNI(c, "vSSS", "a", t.c_str(), "");
  getStaticFourParamVoidMethodJNI(c, "vSSSS", nullptr, "b", t.c_str(), "d");
  getStatic_SFS_VoidMethodJNI(c, "vSFS", t.c_str(), 2.5f, nullptr);
  auto hex = [](const std::string& s) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char ch : s) out += {digits[ch >> 4], digits[ch & 15]};
    return out;
  };
  return jvm::toStrings(
      env,
      {hex(getStaticNoParamMethodJNI(c, "s")), hex(getStaticOneParamMethodJNI(c, "sS", t.c_str())),
       std::to_string(getStaticNoParamIntMethodJNI(c, "i")), getStaticNoParamBoolMethodJNI(c, "z") ? "true" : "false",
       getStaticOneIntParamBoolMethodJNI(c, "zI", 5) ? "true" : "false"});
}

// static native void captureLog() / String[] takeLog(): from now on the log's
// lines are kept (not written); takeLog hands them over and empties the list.
extern "C" JNIEXPORT void JNICALL Java_org_plindor_host_BridgeProbe_captureLog(JNIEnv*, jclass) {
  eng::setLogSink([](eng::LogLevel, std::string_view line) {
    CapturedLog& log = capturedLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.lines.emplace_back(line);
  });
}

extern "C" JNIEXPORT jobjectArray JNICALL Java_org_plindor_host_BridgeProbe_takeLog(JNIEnv* env, jclass) {
  CapturedLog& log = capturedLog();
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(log.mutex);
    lines.swap(log.lines);
  }
  return jvm::toStrings(env, lines);
}
