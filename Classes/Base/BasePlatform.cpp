/*
 * Carries the game's requests to its host by class path, method name and signature. The typed
 * functions differ in signature string and result type, and all end in hostCall, which picks the
 * Java VM or the handler table owned by GameContext. HostMethodTable keeps one handler per class
 * and method, and the Registration from Add takes it out again. Ending the process takes a
 * separate route, through the single handler set by SetProcessEnd.
 */
#include "Base/BasePlatform.h"

#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

#include "Base/HostMethodTable.h"
#include "GameContext.h"
#include "eng/base/Log.h"
#include "eng/platform/JniHelper.h"

namespace {

HostMethodTable& table() { return GameContext::Get().HostCalls(); }

// Building a std::string from a null pointer is undefined, so null becomes empty text here.
std::string text(const char* s) { return s ? s : ""; }

// Finds the host method with that signature; logs when there is none, as a
// missing class or method is reported inside a Java VM.
const HostMethods::Handler* find(const char* classPath, const char* method, const char* signature) {
  const HostMethodTable::Entry* entry = table().Find(text(classPath), text(method));
  // The signature is not part of the key. A handler registered as "()V" but called as "(I)V"
  // therefore counts as not found, and one method name cannot serve two signatures at once.
  if (!entry || entry->signature != signature) {
    ENG_LOGW("BasePlatform, host method %s.%s %s not found", text(classPath).c_str(), text(method).c_str(), signature);
    return nullptr;
  }
  return &entry->handler;
}

// The overloads sort arguments by type, keeping order only within each list: text "a", 0.5, text
// "b" arrives as strings {a, b} and numbers {0.5}.
void collect(HostMethods::Call& call, const char* s) { call.strings.push_back(text(s)); }
void collect(HostMethods::Call& call, int v) { call.numbers.push_back(v); }
void collect(HostMethods::Call& call, float v) { call.numbers.push_back(v); }

// One host call: through the Java VM when one has loaded the game, else to
// the handler a desktop host registered. Either way a method that is not
// there gives R's default: nothing, false, 0 or "".
template <typename R, typename... Args>
R hostCall(const char* classPath, const char* method, const char* signature, Args... args) {
  // With a Java VM present, registered handlers are not consulted at all.
  if (eng::JniHelper::getJavaVM()) return eng::JniHelper::callStaticMethod<R>(classPath, method, signature, args...);
  const HostMethods::Handler* found = find(classPath, method, signature);
  if (!found) return R();
  const HostMethods::Handler handler = *found;  // a copy: the call may take its registration back
  HostMethods::Call call;
  (collect(call, args), ...);
  const HostMethods::Result result = handler(call);
  // Numbers travel as double: any nonzero value is true, and an int result drops its fraction, so
  // 2.9 gives 2. For void no branch applies and nothing is returned.
  if constexpr (std::is_same_v<R, std::string>) return result.text;
  else if constexpr (std::is_same_v<R, bool>) return result.number != 0;
  else if constexpr (std::is_same_v<R, int>) return static_cast<int>(result.number);
}

}  // namespace

namespace HostMethods {
Registration Register(const std::string& classPath, const std::string& method, const std::string& signature,
                      Handler handler) {
  return table().Add(classPath, method, signature, std::move(handler));
}
void Unregister(const std::string& classPath, const std::string& method) { table().Remove(classPath, method); }
Registration SetProcessEnd(std::function<void(int status)> end) { return table().ProcessEnd().Set(std::move(end)); }
}  // namespace HostMethods

Registration HostMethodTable::Add(const std::string& classPath, const std::string& method, const std::string& signature,
                                  HostMethods::Handler handler) {
  // Each Add gets a new id, so a registration can tell whether the entry is still its own. If a
  // first handler has id 1 and a second replaces it with id 2, ending the first registration finds
  // id 2 and leaves the entry alone.
  const uint64_t id = ++m_LastId;
  const Key key{classPath, method};
  (*m_Entries)[key] = Entry{signature, std::move(handler), id};
  // The weak pointer lets a registration outlive the table; it then has nothing to remove.
  return Registration([weak = std::weak_ptr<Entries>(m_Entries), key, id] {
    const std::shared_ptr<Entries> entries = weak.lock();
    if (!entries) return;
    auto it = entries->find(key);
    if (it == entries->end() || it->second.id != id) return;
    const HostMethods::Handler gone = std::move(it->second.handler);  // dropped last: it may hold what called this
    // The entry is erased before `gone` is destroyed, so code run by the handler's destruction
    // already finds the table without it.
    entries->erase(it);
  });
}

// The pointer leads into the table and is good only while the entry stays, which is why hostCall
// copies the handler before calling it.
const HostMethodTable::Entry* HostMethodTable::Find(const std::string& classPath, const std::string& method) const {
  auto it = m_Entries->find({classPath, method});
  return it == m_Entries->end() ? nullptr : &it->second;
}

void getStaticVoidMethodJNI(const char* c, const char* m) { hostCall<void>(c, m, "()V"); }

void getStaticOneIntParamVoidMethodJNI(const char* c, const char* m, int v) { hostCall<void>(c, m, "(I)V", v); }

void getStaticOneParamVoidMethodJNI(const char* c, const char* m, const char* a) {
  hostCall<void>(c, m, "(Ljava/lang/String;)V", a);
}

void getStaticTwoParamVoidMethodJNI(const char* c, const char* m, const char* a, const char* b) {
  hostCall<void>(c, m, "(Ljava/lang/String;Ljava/lang/String;)V", a, b);
}

void getStaticOneParamOneIntVoidMethodJNI(const char* c, const char* m, const char* a, int v) {
  hostCall<void>(c, m, "(Ljava/lang/String;I)V", a, v);
}

void getStaticThreeParamVoidMethodJNI(const char* c, const char* m, const char* a, const char* b, const char* d) {
  hostCall<void>(c, m, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", a, b, d);
}

void getStaticFourParamVoidMethodJNI(const char* c, const char* m, const char* a, const char* b, const char* d,
                                     const char* e) {
  hostCall<void>(c, m, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", a, b, d, e);
}

// Empty text can be the host's real answer or mean that no such method was found; the caller
// cannot tell them apart.
std::string getStaticNoParamMethodJNI(const char* c, const char* m) {
  return hostCall<std::string>(c, m, "()Ljava/lang/String;");
}

std::string getStaticOneParamMethodJNI(const char* c, const char* m, const char* a) {
  return hostCall<std::string>(c, m, "(Ljava/lang/String;)Ljava/lang/String;", a);
}

int getStaticNoParamIntMethodJNI(const char* c, const char* m) { return hostCall<int>(c, m, "()I"); }

bool getStaticNoParamBoolMethodJNI(const char* c, const char* m) { return hostCall<bool>(c, m, "()Z"); }

bool getStaticOneIntParamBoolMethodJNI(const char* c, const char* m, int v) { return hostCall<bool>(c, m, "(I)Z", v); }

// The float sits between the two strings in the signature, and the arguments must be passed in
// that same order.
void getStatic_SFS_VoidMethodJNI(const char* c, const char* m, const char* a, float v, const char* b) {
  hostCall<void>(c, m, "(Ljava/lang/String;FLjava/lang/String;)V", a, v, b);
}

std::string jniDeviceId() { return getStaticNoParamMethodJNI(kHostActivityClass, "jniDeviceId"); }
// A host without this method gives false, which reads as having no network.
bool jniIsNetworkOK() { return getStaticNoParamBoolMethodJNI(kHostActivityClass, "jniIsNetworkOK"); }
void jniOpenNetworkURL(const char* url) {
  getStaticOneParamVoidMethodJNI(kHostActivityClass, "jniOpenNetworkURL", url);
}
void jniExitApp() { getStaticVoidMethodJNI(kHostActivityClass, "jniExitApp"); }

std::string BasePlatform::DeviceId() { return jniDeviceId(); }
bool BasePlatform::IsNetworkOK() { return jniIsNetworkOK(); }
void BasePlatform::OpenNetworkURL(const std::string& url) { jniOpenNetworkURL(url.c_str()); }
void BasePlatform::ExitApp() { jniExitApp(); }

void BasePlatform::EndProcess(int status) {
  // Unlike ExitApp, this never goes through hostCall, so a Java VM makes no difference. Without a
  // handler the status is only logged and the program runs on.
  if (const std::function<void(int)> end = table().ProcessEnd().Get()) {
    end(status);
    return;
  }
  ENG_LOGW("BasePlatform::EndProcess, no host ends the process (status %d)", status);
}
