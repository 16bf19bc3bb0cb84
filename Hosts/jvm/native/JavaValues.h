#pragma once
// Small conversions between Java values and native ones for the Java host's
// native methods. Strings go through the engine's JNI utility (UTF-16, so
// every character survives); byte arrays carry raw UTF-8 for the checks that
// must see the bytes themselves.
#include <jni.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace jvm {

// Throws `className` (slash-separated) with `message` when the native method
// returns.
void throwError(JNIEnv* env, const char* className, const std::string& message);

jbyteArray toBytes(JNIEnv* env, const std::string& bytes);
// Nothing for a null array.
std::optional<std::string> fromBytes(JNIEnv* env, jbyteArray array);

std::vector<std::string> fromStrings(JNIEnv* env, jobjectArray array);
jobjectArray toStrings(JNIEnv* env, const std::vector<std::string>& strings);
jfloatArray toFloats(JNIEnv* env, std::initializer_list<float> values);

// Sets a field of `object`; false (with the VM's exception cleared and a log
// line) when it has no such field.
bool setField(JNIEnv* env, jobject object, const char* name, const std::string& value);
bool setField(JNIEnv* env, jobject object, const char* name, int value);
bool setField(JNIEnv* env, jobject object, const char* name, bool value);

}  // namespace jvm
