/*
 * Connects native code to the Java VM: it supplies the JNIEnv of the calling thread, finds classes
 * and static methods, converts strings, and turns Java exceptions into log lines. The VM has to be
 * stored before getEnv can work. The class loader is captured from a thread that can see the
 * game's classes, and findClass then uses it on whatever thread it runs. Failed lookups clear the
 * pending exception before returning, because most JNI calls are not allowed while one is pending.
 */
#include "eng/platform/JniHelper.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "eng/base/Log.h"
#include "eng/base/Utf16.h"

namespace eng {
namespace {

std::atomic<JavaVM*> s_vm{nullptr};

// Set at load time, before any other thread calls; read-only afterwards.
std::mutex s_loaderMutex;
jobject s_loader = nullptr;  // global reference
jmethodID s_loadClass = nullptr;

// Detaches a thread that getEnv() attached, when the thread ends: the VM
// requires it, and it would otherwise wait for the thread at its own end.
struct AttachedThread {
  // Stays null until getEnv() attaches the thread, so a thread the VM already knew is not detached
  // here.
  JavaVM* vm = nullptr;
  ~AttachedThread() {
    if (vm) vm->DetachCurrentThread();
  }
};

std::string orEmpty(const char* s) { return s ? s : ""; }

// What a thrown object says of itself ("java.lang.X: message").
std::string describe(JNIEnv* env, jthrowable thrown) {
  std::string text = "an exception";
  jclass cls = env->GetObjectClass(thrown);
  jmethodID toString = cls ? env->GetMethodID(cls, "toString", "()Ljava/lang/String;") : nullptr;
  if (toString) {
    auto said = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (!env->ExceptionCheck() && said) text = JniHelper::toUtf8(env, said);
    if (said) env->DeleteLocalRef(said);
  }
  env->ExceptionClear();  // toString itself may have thrown
  if (cls) env->DeleteLocalRef(cls);
  return text;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { s_vm.store(vm); }
JavaVM* JniHelper::getJavaVM() { return s_vm.load(); }

// Takes the loader of a class that FindClass can see from the calling thread. On false, a loader
// captured earlier stays in use, unless making the new global reference is what failed.
bool JniHelper::captureClassLoader(JNIEnv* env, const char* anchorClass) {
  if (!env) return false;
  jni_detail::LocalFrame frame(env);
  jclass anchor = frame.pushed() ? env->FindClass(orEmpty(anchorClass).c_str()) : nullptr;
  if (!anchor) {
    env->ExceptionClear();
    ENG_LOGW(
        "JniHelper::captureClassLoader, %s not found: classes will be looked up with FindClass, which a "
        "thread the VM did not start may not see",
        orEmpty(anchorClass).c_str());
    return false;
  }
  jclass classClass = env->FindClass("java/lang/Class");
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  jmethodID getLoader =
      classClass ? env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;") : nullptr;
  jmethodID loadClass =
      loaderClass ? env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;") : nullptr;
  // The call is made only when both methods were found. A class loaded by the boot loader has a
  // null loader, which counts as a failure here.
  jobject loader = getLoader && loadClass ? env->CallObjectMethod(anchor, getLoader) : nullptr;
  if (clearException(env, "JniHelper::captureClassLoader") || !loader) {
    ENG_LOGW("JniHelper::captureClassLoader, no class loader for %s", orEmpty(anchorClass).c_str());
    return false;
  }
  std::lock_guard<std::mutex> lock(s_loaderMutex);
  if (s_loader) env->DeleteGlobalRef(s_loader);
  // A local reference would end with this native call and is valid on this thread only; the global
  // one serves every thread until it is deleted. A method ID is not a reference and needs no
  // release.
  s_loader = env->NewGlobalRef(loader);
  s_loadClass = loadClass;
  return s_loader != nullptr;
}

void JniHelper::releaseClassLoader(JNIEnv* env) {
  std::lock_guard<std::mutex> lock(s_loaderMutex);
  if (s_loader && env) env->DeleteGlobalRef(s_loader);
  s_loader = nullptr;
  s_loadClass = nullptr;
}

// Null when no VM is stored, the JNI version is not offered, or attaching fails. The result
// belongs to the calling thread and must not be handed to another.
JNIEnv* JniHelper::getEnv() {
  JavaVM* vm = getJavaVM();
  if (!vm) {
    ENG_LOGW("JniHelper::getEnv, no Java VM");
    return nullptr;
  }
  JNIEnv* env = nullptr;
  const jint got = vm->GetEnv(reinterpret_cast<void**>(&env), kVersion);
  if (got == JNI_OK) return env;
  if (got != JNI_EDETACHED) {
    ENG_LOGE("JniHelper::getEnv, the VM does not offer JNI version %x", static_cast<unsigned>(kVersion));
    return nullptr;
  }
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
    ENG_LOGE("JniHelper::getEnv, cannot attach this thread to the VM");
    return nullptr;
  }
  // Constructed only on threads that get this far, that is, those attached here; its destructor
  // detaches them when they end. Later calls on such a thread return early with JNI_OK.
  thread_local AttachedThread attached;
  attached.vm = vm;
  return env;
}

// Returns a local reference, or null with no exception left pending.
jclass JniHelper::findClass(JNIEnv* env, const char* classPath) {
  const std::string path = orEmpty(classPath);
  jobject loader = nullptr;
  jmethodID loadClass = nullptr;
  {
    std::lock_guard<std::mutex> lock(s_loaderMutex);
    loader = s_loader;
    loadClass = s_loadClass;
  }
  jclass found = nullptr;
  if (loader) {
    std::string dotted = path;
    // loadClass wants dots where FindClass wants slashes: "java/lang/String" becomes
    // "java.lang.String".
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    jstring name = newString(env, dotted.c_str());
    if (name) found = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
    if (name) env->DeleteLocalRef(name);
  } else {
    found = env->FindClass(path.c_str());
  }
  if (env->ExceptionCheck() || !found) {
    env->ExceptionClear();
    if (found) env->DeleteLocalRef(found);
    ENG_LOGW("JniHelper::findClass, class %s not found", path.c_str());
    return nullptr;
  }
  return found;
}

// When only the method is missing, `cls` still holds the local reference to the class that was
// found.
bool JniHelper::findStaticMethod(JNIEnv* env, const char* classPath, const char* method, const char* signature,
                                 jclass& cls, jmethodID& id) {
  cls = findClass(env, classPath);
  if (!cls) return false;
  id = method && signature ? env->GetStaticMethodID(cls, method, signature) : nullptr;
  if (!id) {
    env->ExceptionClear();
    ENG_LOGW("JniHelper::findStaticMethod, static method %s.%s %s not found", orEmpty(classPath).c_str(),
             orEmpty(method).c_str(), orEmpty(signature).c_str());
    return false;
  }
  return true;
}

bool JniHelper::clearException(JNIEnv* env, const char* context) {
  if (!env->ExceptionCheck()) return false;
  jthrowable thrown = env->ExceptionOccurred();
  // Cleared before describe() runs, because that calls methods on the thrown object; the local
  // reference keeps the object reachable.
  env->ExceptionClear();
  const std::string what = thrown ? describe(env, thrown) : std::string("an exception");
  if (thrown) env->DeleteLocalRef(thrown);
  ENG_LOGW("JniHelper, %s threw %s; cleared", orEmpty(context).c_str(), what.c_str());
  return true;
}

// The early check avoids building the context string when nothing was thrown.
bool JniHelper::clearThrown(JNIEnv* env, const char* classPath, const char* method) {
  if (!env->ExceptionCheck()) return false;
  return clearException(env, (orEmpty(classPath) + "." + orEmpty(method)).c_str());
}

// Goes through UTF-16 because NewStringUTF expects Java's modified UTF-8, which encodes characters
// beyond U+FFFF differently. Null makes an empty string.
jstring JniHelper::newString(JNIEnv* env, const char* utf8) {
  const std::u16string units = utf8ToUtf16(orEmpty(utf8));
  static_assert(sizeof(jchar) == sizeof(char16_t));
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string JniHelper::toUtf8(JNIEnv* env, jstring text) {
  if (!text) return "";
  std::u16string units(static_cast<size_t>(env->GetStringLength(text)), u'\0');
  // Copies into our own buffer, so there are no characters to release afterwards.
  env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
  return utf16ToUtf8(units);
}

}  // namespace eng
