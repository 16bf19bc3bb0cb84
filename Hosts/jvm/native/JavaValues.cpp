/*
 * Copies strings, bytes and floats between C++ containers and Java arrays, and writes option
 * values into the fields of a Java object. The arrays made here are new local references, which
 * the native methods hand on to Java. The setField overloads share one field lookup, which turns a
 * missing field into false instead of a Java exception.
 */
#include "JavaValues.h"

#include "eng/base/Log.h"
#include "eng/platform/JniHelper.h"

namespace jvm {

using eng::JniHelper;

void throwError(JNIEnv* env, const char* className, const std::string& message) {
  jclass cls = env->FindClass(className);
  if (!cls) return;  // FindClass left its own error pending
  // ThrowNew only marks the exception as pending and C++ runs on, so a caller must return soon
  // after.
  env->ThrowNew(cls, message.c_str());
  env->DeleteLocalRef(cls);
}

jbyteArray toBytes(JNIEnv* env, const std::string& bytes) {
  const auto n = static_cast<jsize>(bytes.size());
  jbyteArray array = env->NewByteArray(n);
  if (array) env->SetByteArrayRegion(array, 0, n, reinterpret_cast<const jbyte*>(bytes.data()));
  return array;
}

std::optional<std::string> fromBytes(JNIEnv* env, jbyteArray array) {
  if (!array) return std::nullopt;
  // An empty array gives an empty string, distinct from the nullopt of a null array.
  std::string bytes(static_cast<size_t>(env->GetArrayLength(array)), '\0');
  env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<jbyte*>(bytes.data()));
  return bytes;
}

std::vector<std::string> fromStrings(JNIEnv* env, jobjectArray array) {
  std::vector<std::string> out;
  // A null array counts as length 0 and gives an empty list.
  const jsize n = array ? env->GetArrayLength(array) : 0;
  for (jsize i = 0; i < n; ++i) {
    auto s = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    out.push_back(JniHelper::toUtf8(env, s));
    // Each element is a new local reference; letting it go here keeps a long array from filling
    // the VM's local reference table.
    if (s) env->DeleteLocalRef(s);
  }
  return out;
}

jobjectArray toStrings(JNIEnv* env, const std::vector<std::string>& strings) {
  jclass stringClass = env->FindClass("java/lang/String");
  if (!stringClass) return nullptr;
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(strings.size()), stringClass, nullptr);
  env->DeleteLocalRef(stringClass);
  for (size_t i = 0; array && i < strings.size(); ++i) {
    jstring s = JniHelper::newString(env, strings[i].c_str());
    // One string that cannot be made gives up the whole array.
    if (!s) return nullptr;
    env->SetObjectArrayElement(array, static_cast<jsize>(i), s);
    env->DeleteLocalRef(s);
  }
  return array;
}

jfloatArray toFloats(JNIEnv* env, std::initializer_list<float> values) {
  const auto n = static_cast<jsize>(values.size());
  jfloatArray array = env->NewFloatArray(n);
  if (array) env->SetFloatArrayRegion(array, 0, n, values.begin());
  return array;
}

namespace {

// The signature must match the declared type exactly: "I" does not find a long field.
jfieldID fieldOf(JNIEnv* env, jobject object, const char* name, const char* signature) {
  jclass cls = env->GetObjectClass(object);
  jfieldID id = env->GetFieldID(cls, name, signature);
  env->DeleteLocalRef(cls);
  if (!id) {
    // GetFieldID leaves NoSuchFieldError pending, and most JNI calls are not allowed until it is
    // cleared.
    env->ExceptionClear();
    ENG_LOGE("jvm::setField, no field %s %s", name, signature);
  }
  return id;
}

}  // namespace

bool setField(JNIEnv* env, jobject object, const char* name, const std::string& value) {
  jfieldID id = fieldOf(env, object, name, "Ljava/lang/String;");
  jstring s = id ? JniHelper::newString(env, value.c_str()) : nullptr;
  if (!s) return false;
  env->SetObjectField(object, id, s);
  env->DeleteLocalRef(s);
  return true;
}

bool setField(JNIEnv* env, jobject object, const char* name, int value) {
  jfieldID id = fieldOf(env, object, name, "I");
  if (id) env->SetIntField(object, id, value);
  return id != nullptr;
}

bool setField(JNIEnv* env, jobject object, const char* name, bool value) {
  jfieldID id = fieldOf(env, object, name, "Z");
  if (id) env->SetBooleanField(object, id, value ? JNI_TRUE : JNI_FALSE);
  return id != nullptr;
}

}  // namespace jvm
