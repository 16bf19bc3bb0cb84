/*
 * Fills a loading bar over a set time and then asks the owner to remove the screen; a tap is only
 * logged and shortens nothing.
 */
#include "Game/GameScene/LoadResMenu.h"

#include "Game/GameScene/SaveManager.h"

namespace {
constexpr int kLayout = 2;
}  // namespace

const char* LoadResMenu::LayoutFor(const std::string& edition) {
  if (edition == "sorvane2") return "loadres_menu_sv.csb";
  if (edition == "kulmet") return "loadres_menu_kulmet.csb";
  return "loadres_menu.csb";
}

void LoadResMenu::InitRes() {
  uiLoad(kLayout, LayoutFor(SaveManager::Instance()->GetEditionId()), {0, 0});
  uiLoadingBar(uiGetChild(kLayout, "loadbar"), 0);
}

void LoadResMenu::SetLoadTime(float seconds) {
  m_LoadTime = seconds;
  m_Elapsed = 0;
}

void LoadResMenu::Update(float dt) {
  if (m_LoadTime > 0) {
    m_Elapsed += dt;
    if (m_Elapsed >= m_LoadTime) {
      // This screen's registry row removes it at once, so the bar is not touched after the call.
      if (ScreenOwner* owner = Owner()) owner->MenuRemove(kLayerLoadRes);
      return;
    }
    // In percent: 0.5 s of a 2 s load time shows 25.
    uiLoadingBar(uiGetChild(kLayout, "loadbar"), m_Elapsed / m_LoadTime * 100.0f);
  }
  if (m_Refresh) m_Refresh = false;
}

void LoadResMenu::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  LogPoint("onTouchEnded", getTouch(touch, event));
}
