#pragma once
// Calls from native code into a Java VM that has loaded it: a phone's
// application, or a Java host on a desktop.
//
// Supported:
//  - One VM per process, handed in by the library's JNI_OnLoad.
//  - Any thread: a thread the VM did not start is attached on its first call
//    and detached when it ends.
//  - Classes by their slash-separated path ("org/example/Host"), looked up
//    through the class loader captured at load time, so that an attached
//    native thread finds the host's classes too (FindClass on such a thread
//    sees only the system classes).
//  - Static methods by name and signature, with string, int, float, double
//    and bool arguments and void, bool, int and string results. A float goes
//    as a double: the variable-argument call entries promote it.
//  - Strings in both directions for every Unicode character, through UTF-16
//    (JNI's own "UTF" functions speak a modified UTF-8 that differs for
//    U+0000 and for characters beyond U+FFFF). A null text is an empty string.
// Not supported: instance methods, fields, arrays, other object arguments.
//
// Failures are log lines and the result type's default (nothing, false, 0,
// ""): no VM, a class or method that cannot be found, a method that throws.
// No Java exception is ever left pending when control comes back: the next
// JNI call made with one pending would be undefined.
#include <jni.h>

#include <string>
#include <tuple>
#include <type_traits>

namespace eng {

class JniHelper {
 public:
  static constexpr jint kVersion = JNI_VERSION_1_6;

  // Kept from JNI_OnLoad; null (the default) when no VM runs this code.
  static void setJavaVM(JavaVM* vm);
  static JavaVM* getJavaVM();

  // Remembers the class loader that loaded `anchorClass`, so later lookups
  // go through it from any thread. Call from JNI_OnLoad, where FindClass
  // sees the classes of whoever loads the library. False (and lookups fall
  // back to FindClass) when the class is not there.
  static bool captureClassLoader(JNIEnv* env, const char* anchorClass);
  static void releaseClassLoader(JNIEnv* env);

  // The calling thread's environment, attaching the thread when needed.
  static JNIEnv* getEnv();

  // A local reference to the class, or null with a log line.
  static jclass findClass(JNIEnv* env, const char* classPath);
  // When an exception is pending: logs it (with `context`), clears it and
  // returns true.
  static bool clearException(JNIEnv* env, const char* context);

  // A new local string; null only when the VM is out of memory.
  static jstring newString(JNIEnv* env, const char* utf8);
  static std::string toUtf8(JNIEnv* env, jstring text);

  // Calls the static method; R is void, bool, int or std::string.
  template <typename R, typename... Args>
  static R callStaticMethod(const char* classPath, const char* method, const char* signature, Args... args);

 private:
  // Finds the class and the static method; logs what is missing.
  static bool findStaticMethod(JNIEnv* env, const char* classPath, const char* method, const char* signature,
                               jclass& cls, jmethodID& id);
  // clearException for what the method threw, naming it.
  static bool clearThrown(JNIEnv* env, const char* classPath, const char* method);
};

namespace jni_detail {

// Every local reference made inside it is released when it goes.
class LocalFrame {
 public:
  explicit LocalFrame(JNIEnv* env) : m_env(env), m_pushed(env->PushLocalFrame(16) == JNI_OK) {}
  ~LocalFrame() {
    if (m_pushed) m_env->PopLocalFrame(nullptr);
  }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;
  bool pushed() const { return m_pushed; }

 private:
  JNIEnv* m_env;
  bool m_pushed;
};

inline jstring argument(JNIEnv* env, const char* text) { return JniHelper::newString(env, text); }
inline jint argument(JNIEnv*, int value) { return value; }
inline jdouble argument(JNIEnv*, float value) { return value; }
inline jdouble argument(JNIEnv*, double value) { return value; }
inline jboolean argument(JNIEnv*, bool value) { return value ? JNI_TRUE : JNI_FALSE; }

// The call entry of each result type.
template <typename R>
struct Entry;
template <>
struct Entry<bool> {
  template <typename... A>
  static jboolean call(JNIEnv* env, jclass cls, jmethodID id, A... args) {
    return env->CallStaticBooleanMethod(cls, id, args...);
  }
  static bool result(JNIEnv*, jboolean value) { return value != JNI_FALSE; }
};
template <>
struct Entry<int> {
  template <typename... A>
  static jint call(JNIEnv* env, jclass cls, jmethodID id, A... args) {
    return env->CallStaticIntMethod(cls, id, args...);
  }
  static int result(JNIEnv*, jint value) { return value; }
};
template <>
struct Entry<std::string> {
  template <typename... A>
  static jobject call(JNIEnv* env, jclass cls, jmethodID id, A... args) {
    return env->CallStaticObjectMethod(cls, id, args...);
  }
  static std::string result(JNIEnv* env, jobject value) { return JniHelper::toUtf8(env, static_cast<jstring>(value)); }
};

}  // namespace jni_detail

template <typename R, typename... Args>
R JniHelper::callStaticMethod(const char* classPath, const char* method, const char* signature, Args... args) {
  JNIEnv* env = getEnv();
  if (!env) return R();
  jni_detail::LocalFrame frame(env);
  if (!frame.pushed()) {
    clearException(env, "JniHelper::callStaticMethod, no room for local references");
    return R();
  }
  jclass cls = nullptr;
  jmethodID id = nullptr;
  if (!findStaticMethod(env, classPath, method, signature, cls, id)) return R();
  const auto converted = std::make_tuple(jni_detail::argument(env, args)...);
  if (clearException(env, "JniHelper::callStaticMethod, converting the arguments")) return R();
  if constexpr (std::is_void_v<R>) {
    std::apply([&](auto... a) { env->CallStaticVoidMethod(cls, id, a...); }, converted);
    clearThrown(env, classPath, method);
  } else {
    const auto raw = std::apply([&](auto... a) { return jni_detail::Entry<R>::call(env, cls, id, a...); }, converted);
    if (clearThrown(env, classPath, method)) return R();
    return jni_detail::Entry<R>::result(env, raw);
  }
}

}  // namespace eng
