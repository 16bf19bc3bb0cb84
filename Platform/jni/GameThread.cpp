/*
 * Decides which thread may run the game and logs refused calls. The owner's id is kept as an
 * atomic, so the check made on each call takes no lock; a global reference to its Java thread,
 * under a mutex, serves only to ask whether that thread has ended. The refusal log has its own
 * mutex and set, so it works from any thread.
 */
#include "GameThread.h"

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "eng/base/Log.h"

namespace platform {
namespace {

// The default id stands for no thread: no running thread has it, so every call is then refused.
std::atomic<std::thread::id> s_owner{};
// The game's thread as Java sees it (a global reference), to ask whether it
// has ended.
std::mutex s_ownerMutex;
jobject s_ownerThread = nullptr;

std::mutex s_refusedMutex;
std::set<std::string> s_refused;

jobject currentJavaThread(JNIEnv* env) {
  jclass cls = env->FindClass("java/lang/Thread");
  jmethodID current = cls ? env->GetStaticMethodID(cls, "currentThread", "()Ljava/lang/Thread;") : nullptr;
  jobject thread = current ? env->CallStaticObjectMethod(cls, current) : nullptr;
  // A Java exception left pending here would surface in the host when the native call returns.
  if (env->ExceptionCheck()) env->ExceptionClear();
  if (cls) env->DeleteLocalRef(cls);
  return thread;
}

bool isAlive(JNIEnv* env, jobject thread) {
  jclass cls = env->GetObjectClass(thread);
  jmethodID alive = env->GetMethodID(cls, "isAlive", "()Z");
  const bool yes = alive && env->CallBooleanMethod(thread, alive) == JNI_TRUE;
  if (env->ExceptionCheck()) env->ExceptionClear();
  env->DeleteLocalRef(cls);
  return yes;
}

}  // namespace

GameThread& gameThread() {
  static GameThread t;
  return t;
}

bool GameThread::admits(const char* call) {
  if (s_owner.load() == std::this_thread::get_id()) return true;
  const std::string line = std::string("GameSurface.") + call +
                           " from a thread other than the game's (the one that called nativeStart): refused";
  logRefusalOnce(call, line.c_str());
  return false;
}

void GameThread::take(JNIEnv* env) {
  // Comes before the lock below: release() takes the same mutex, which is not recursive.
  release(env);
  jobject thread = currentJavaThread(env);
  std::lock_guard<std::mutex> lock(s_ownerMutex);
  if (thread) {
    // A local reference ends with this native call; a global one lasts until release() deletes it.
    s_ownerThread = env->NewGlobalRef(thread);
    env->DeleteLocalRef(thread);
  }
  s_owner.store(std::this_thread::get_id());
}

bool GameThread::vacant(JNIEnv* env) const {
  std::lock_guard<std::mutex> lock(s_ownerMutex);
  if (s_owner.load() == std::thread::id()) return true;
  // Without a Java thread to ask, the owner counts as still there.
  return s_ownerThread && !isAlive(env, s_ownerThread);
}

void GameThread::release(JNIEnv* env) {
  std::lock_guard<std::mutex> lock(s_ownerMutex);
  s_owner.store(std::thread::id());
  if (s_ownerThread) env->DeleteGlobalRef(s_ownerThread);
  s_ownerThread = nullptr;
}

void logRefusalOnce(const char* kind, const char* line) {
  {
    // The set copies the text of `kind`, so callers may pass a temporary; the lock ends before the
    // logging.
    std::lock_guard<std::mutex> lock(s_refusedMutex);
    if (!s_refused.insert(kind).second) return;
  }
  ENG_LOGW("%s; later such calls are refused without a word", line);
}

void resetRefusals() {
  std::lock_guard<std::mutex> lock(s_refusedMutex);
  s_refused.clear();
}

}  // namespace platform
