// Where a Java VM meets the library: the VM and the host's class loader are
// kept when the library is loaded, and the native method of the host's
// native-call class JniCallC hands in the application information.
#include <jni.h>

#include "Base/BasePlatform.h"
#include "NativeEntry.h"
#include "eng/base/Log.h"
#include "eng/platform/JniHelper.h"

using eng::JniHelper;

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JniHelper::kVersion) != JNI_OK) return JNI_ERR;
  JniHelper::setJavaVM(vm);
  // Here FindClass sees the classes of whoever loads the library; a thread
  // the VM did not start would see only the system's.
  JniHelper::captureClassLoader(env, kHostActivityClass);
  return JniHelper::kVersion;
}

extern "C" JNIEXPORT void JNI_OnUnload(JavaVM* vm, void*) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JniHelper::kVersion) == JNI_OK) JniHelper::releaseClassLoader(env);
  JniHelper::setJavaVM(nullptr);
}

// static native void CSetAndroidAppInfo(String, int, String); any thread.
extern "C" JNIEXPORT void JNICALL Java_org_plindor_game_JniCallC_CSetAndroidAppInfo(JNIEnv* env, jclass, jstring first,
                                                                                    jint second, jstring edition) {
  if (!edition) {
    ENG_LOGW("JniCallC.CSetAndroidAppInfo, no edition handed in; it stays as it was");
    return;
  }
  JniCallC_CSetAndroidAppInfo(JniHelper::toUtf8(env, first), second, JniHelper::toUtf8(env, edition));
}
