/*
 * Creates the application delegate and passes the host's edition identifier on to SaveManager.
 */
#include "NativeEntry.h"

#include "AppDelegate.h"
#include "Game/GameScene/SaveManager.h"
#include "eng/base/Log.h"

extern "C" void plindor_start_hook(void*, void*) {
  ENG_LOGI("plindor_start_hook, creating the application delegate");
  // A function-local static, so a second launch in the same process reuses the first delegate.
  static AppDelegate* app = new AppDelegate();  // lives for the whole run
  (void)app;
}

void JniCallC_CSetAndroidAppInfo(const std::string&, int, const std::string& edition) {
  SaveManager::Instance()->SetEditionId(edition);
}
