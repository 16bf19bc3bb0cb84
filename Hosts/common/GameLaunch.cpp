#include "GameLaunch.h"

#include <strings.h>

#include <memory>
#include <utility>

#include "Base/BasePlatform.h"
#include "Game/GameScene/SaveManager.h"
#include "GameStart.h"
#include "InstallationId.h"
#include "NativeEntry.h"
#include "NetworkState.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"

namespace host {
namespace {

Registration answer(const char* method, const char* signature, HostMethods::Handler handler) {
  return HostMethods::Register(kHostActivityClass, method, signature, std::move(handler));
}

// The device identity and the network state come from the machine and the
// data folder, the same for every desktop host; they capture nothing and
// stay as long as the game's table of host methods.
void answerDeviceAndNetwork() {
  answer("jniDeviceId", "()Ljava/lang/String;", [](const HostMethods::Call&) {
    return HostMethods::Result{installationId(eng::FileUtils::instance().writablePath()), 0};
  }).Detach();
  answer("jniIsNetworkOK", "()Z", [](const HostMethods::Call&) {
    return HostMethods::Result{"", machineHasNetwork() ? 1.0 : 0.0};
  }).Detach();
}

}  // namespace

bool isWebAddress(const std::string& url) {
  for (const char* scheme : {"http://", "https://"})
    if (strncasecmp(url.c_str(), scheme, std::char_traits<char>::length(scheme)) == 0) return true;
  return false;
}

Registration setExitRequestHandler(std::function<void(int status)> handler) {
  // Two registrations end as one: ending the process, and closing.
  auto both = std::make_shared<std::pair<Registration, Registration>>(
      HostMethods::SetProcessEnd(handler), answer("jniExitApp", "()V", [handler](const HostMethods::Call&) {
        if (handler) handler(0);
        return HostMethods::Result{};
      }));
  return Registration([both] {
    both->first.Reset();
    both->second.Reset();
  });
}

Registration setOpenUrlHandler(std::function<void(const std::string&)> handler) {
  return answer("jniOpenNetworkURL", "(Ljava/lang/String;)V", [handler](const HostMethods::Call& call) {
    const std::string url = call.strings.empty() ? "" : call.strings[0];
    if (!isWebAddress(url)) ENG_LOGW("host, not opening '%s': only http and https pages are opened", url.c_str());
    else if (handler) handler(url);
    return HostMethods::Result{};
  });
}

bool launchGame(const std::string& edition) {
  answerDeviceAndNetwork();
  JniCallC_CSetAndroidAppInfo("", 0, edition);
  return platform::launchApplication();
}

void writeSavesBehind() { SaveManager::Instance()->SetWriteBehind(true); }

void shutdownGame() { platform::destroyEngine(); }

}  // namespace host
