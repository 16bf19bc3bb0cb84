#pragma once
// The game's only way to ask the host application for something: device
// identity, network state, opening a web page, closing the application.
// Each request is a static method of the host's activity class, reached by a
// call function named after its argument and result types. When a Java VM
// has loaded the game (a phone, the Java host) they travel through JNI
// (eng/platform/JniHelper.h); otherwise a desktop host answers them itself,
// by registering a handler per class and method (HostMethods). A method that
// is not there answers nothing, false, 0 or "", with a log line.
#include <functional>
#include <string>
#include <vector>

#include "Base/Registration.h"

// The host's activity class, in the slash-separated form the host expects.
inline constexpr const char* kHostActivityClass = "org/plindor/game/AppActivity";

namespace HostMethods {
// A handler gets the string arguments (a null text arrives as "") and the
// integer / float arguments, and returns text (string results) or a number.
struct Call {
  std::vector<std::string> strings;
  std::vector<double> numbers;
};
struct Result {
  std::string text;
  double number = 0;
};
using Handler = std::function<Result(const Call&)>;
// `signature` is the host's method signature, for example "()V". The method
// is answered until the registration ends (or another takes its place).
Registration Register(const std::string& classPath, const std::string& method, const std::string& signature,
                      Handler handler);
void Unregister(const std::string& classPath, const std::string& method);
// How the host ends the process when the game asks it to: the handler takes
// note, and the host leaves its main loop after the current frame and shuts
// the game down as when its window closes. Nobody listens once the
// registration ends.
Registration SetProcessEnd(std::function<void(int status)> end);
}  // namespace HostMethods

void getStaticVoidMethodJNI(const char* classPath, const char* method);
void getStaticOneIntParamVoidMethodJNI(const char* classPath, const char* method, int value);
void getStaticOneParamVoidMethodJNI(const char* classPath, const char* method, const char* a);
void getStaticTwoParamVoidMethodJNI(const char* classPath, const char* method, const char* a, const char* b);
void getStaticOneParamOneIntVoidMethodJNI(const char* classPath, const char* method, const char* a, int value);
void getStaticThreeParamVoidMethodJNI(const char* classPath, const char* method, const char* a, const char* b,
                                      const char* c);
void getStaticFourParamVoidMethodJNI(const char* classPath, const char* method, const char* a, const char* b,
                                     const char* c, const char* d);
std::string getStaticNoParamMethodJNI(const char* classPath, const char* method);
std::string getStaticOneParamMethodJNI(const char* classPath, const char* method, const char* a);
int getStaticNoParamIntMethodJNI(const char* classPath, const char* method);
bool getStaticNoParamBoolMethodJNI(const char* classPath, const char* method);
bool getStaticOneIntParamBoolMethodJNI(const char* classPath, const char* method, int value);
void getStatic_SFS_VoidMethodJNI(const char* classPath, const char* method, const char* a, float value, const char* b);

std::string jniDeviceId();
bool jniIsNetworkOK();
void jniOpenNetworkURL(const char* url);
void jniExitApp();

class BasePlatform {
 public:
  static std::string DeviceId();
  static bool IsNetworkOK();
  static void OpenNetworkURL(const std::string& url);
  // Asks the host to close the application; returns at once.
  static void ExitApp();
  // Ends the process with `status` through its host (HostMethods::SetProcessEnd);
  // returns at once. The process is never ended from inside the caller, so
  // what the last frame made is shut down as at any other end.
  static void EndProcess(int status);
};
