#include "Base/BasePlatform.h"

#include <map>
#include <utility>

#include "eng/base/Log.h"

namespace {

struct Entry {
  std::string signature;
  HostMethods::Handler handler;
};
std::map<std::pair<std::string, std::string>, Entry>& table() {
  static std::map<std::pair<std::string, std::string>, Entry> t;
  return t;
}

std::string text(const char* s) { return s ? s : ""; }

// Finds the host method with that signature; logs when there is none, as a
// missing class or method would be reported on the phone.
const HostMethods::Handler* find(const char* classPath, const char* method, const char* signature) {
  auto it = table().find({text(classPath), text(method)});
  if (it == table().end() || it->second.signature != signature) {
    ENG_LOGW("BasePlatform, host method %s.%s %s not found", text(classPath).c_str(), text(method).c_str(),
             signature);
    return nullptr;
  }
  return &it->second.handler;
}

HostMethods::Result call(const char* classPath, const char* method, const char* signature,
                         HostMethods::Call args, bool* found = nullptr) {
  const HostMethods::Handler* h = find(classPath, method, signature);
  if (found) *found = h != nullptr;
  return h ? (*h)(args) : HostMethods::Result{};
}

}  // namespace

namespace HostMethods {
void Register(const std::string& classPath, const std::string& method, const std::string& signature,
              Handler handler) {
  table()[{classPath, method}] = Entry{signature, std::move(handler)};
}
void Unregister(const std::string& classPath, const std::string& method) { table().erase({classPath, method}); }
void Clear() { table().clear(); }
}  // namespace HostMethods

void getStaticVoidMethodJNI(const char* c, const char* m) { call(c, m, "()V", {}); }

void getStaticOneIntParamVoidMethodJNI(const char* c, const char* m, int v) {
  call(c, m, "(I)V", {{}, {double(v)}});
}

void getStaticOneParamVoidMethodJNI(const char* c, const char* m, const char* a) {
  call(c, m, "(Ljava/lang/String;)V", {{text(a)}, {}});
}

void getStaticTwoParamVoidMethodJNI(const char* c, const char* m, const char* a, const char* b) {
  call(c, m, "(Ljava/lang/String;Ljava/lang/String;)V", {{text(a), text(b)}, {}});
}

void getStaticOneParamOneIntVoidMethodJNI(const char* c, const char* m, const char* a, int v) {
  call(c, m, "(Ljava/lang/String;I)V", {{text(a)}, {double(v)}});
}

void getStaticThreeParamVoidMethodJNI(const char* c, const char* m, const char* a, const char* b, const char* d) {
  call(c, m, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {{text(a), text(b), text(d)}, {}});
}

void getStaticFourParamVoidMethodJNI(const char* c, const char* m, const char* a, const char* b, const char* d,
                                     const char* e) {
  call(c, m, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
       {{text(a), text(b), text(d), text(e)}, {}});
}

std::string getStaticNoParamMethodJNI(const char* c, const char* m) {
  return call(c, m, "()Ljava/lang/String;", {}).text;
}

std::string getStaticOneParamMethodJNI(const char* c, const char* m, const char* a) {
  return call(c, m, "(Ljava/lang/String;)Ljava/lang/String;", {{text(a)}, {}}).text;
}

int getStaticNoParamIntMethodJNI(const char* c, const char* m) {
  return static_cast<int>(call(c, m, "()I", {}).number);
}

bool getStaticNoParamBoolMethodJNI(const char* c, const char* m) { return call(c, m, "()Z", {}).number != 0; }

bool getStaticOneIntParamBoolMethodJNI(const char* c, const char* m, int v) {
  return call(c, m, "(I)Z", {{}, {double(v)}}).number != 0;
}

void getStatic_SFS_VoidMethodJNI(const char* c, const char* m, const char* a, float v, const char* b) {
  call(c, m, "(Ljava/lang/String;FLjava/lang/String;)V", {{text(a), text(b)}, {double(v)}});
}

std::string jniDeviceId() { return getStaticNoParamMethodJNI(kHostActivityClass, "jniDeviceId"); }
bool jniIsNetworkOK() { return getStaticNoParamBoolMethodJNI(kHostActivityClass, "jniIsNetworkOK"); }
void jniOpenNetworkURL(const char* url) { getStaticOneParamVoidMethodJNI(kHostActivityClass, "jniOpenNetworkURL", url); }
void jniExitApp() { getStaticVoidMethodJNI(kHostActivityClass, "jniExitApp"); }

std::string BasePlatform::DeviceId() { return jniDeviceId(); }
bool BasePlatform::IsNetworkOK() { return jniIsNetworkOK(); }
void BasePlatform::OpenNetworkURL(const std::string& url) { jniOpenNetworkURL(url.c_str()); }
void BasePlatform::ExitApp() { jniExitApp(); }
