/*
 * Carries what the menu screens share: loading on entry, button presses, the back key and closing.
 * A press stores the tag of the button it hit, and a release counts only on the button with that
 * tag, so the two calls work as a pair. Closing goes through the registered owner where that owner
 * is the parent, which lets the registry play the exit and keep its counts.
 */
#include "Game/GameScene/MenuLayer.h"

#include <utility>

#include "Base/BaseMusic.h"
#include "GameContext.h"
#include "eng/base/Log.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scheduler.h"

MenuLayer::MenuLayer(const char* className, MenuButtons buttons, BackKey back)
    : m_ClassName(className), m_Buttons(std::move(buttons)), m_Back(back) {}

Registration MenuLayer::SetOwner(ScreenOwner* owner) { return GameContext::Get().Screens().Set(owner); }
ScreenOwner* MenuLayer::Owner() { return GameContext::Get().Screens().Get(); }

bool MenuLayer::OnBackKey() {
  if (m_Back != BackKey::Closes) return false;
  CloseSelf();
  return true;
}

void MenuLayer::onEnter() {
  BaseLayer::onEnter();
  const eng::Size s = eng::Director::instance().getWinSize();
  ENG_LOGD("%s::InitRes, Screen Size=(%f,%f).....", m_ClassName.c_str(), s.width, s.height);
  InitRes();
  // Only a screen that names buttons, found none of them and may close without them goes on to the
  // delayed close.
  if (m_Buttons.empty() || HasAnyButton() || !ClosesWithoutItsButtons()) return;
  ENG_LOGE("%s::InitRes, no layout with its buttons: the screen closes itself", m_ClassName.c_str());
  // Not at once: the screen is being added to its parent right now.
  actDelayTime(this, 0, kTagCloseWithoutButtons, "close_without_layout");
}

bool MenuLayer::HasAnyButton() {
  for (const MenuButton& b : m_Buttons)
    if (Button_Get(b.name)) return true;
  return false;
}

void MenuLayer::onExit() {
  FreeRes();
  BaseLayer::onExit();
}

void MenuLayer::Update(float) {
  if (m_Refresh) m_Refresh = false;
}

// A pending refresh is due now. Once Update has cleared the flag, nothing is due until a subclass
// adds its own time, as MainMenu does with its fireworks.
double MenuLayer::UpdateDue() const { return m_Refresh ? 0 : eng::Scheduler::kNotDue; }

bool MenuLayer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  PressFirstButton(getTouch(touch, event), m_Buttons);
  // True without a button hit too: HelpMenu closes on a tap anywhere.
  return true;
}

void MenuLayer::onTouchMoved(eng::Touch* touch, eng::Event* event) { LogPoint("onTouchMoved", getTouch(touch, event)); }

void MenuLayer::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
  LogPoint("onTouchCancelled", getTouch(touch, event));
}

void MenuLayer::LogPoint(const char* what, eng::Vec2 p) {
  ENG_LOGD("%s::%s (%f,%f)", m_ClassName.c_str(), what, p.x, p.y);
}

void MenuLayer::PlayTouchSound() { BaseMusic::Instance()->SoundControl("sound_touch.mp3"); }

bool MenuLayer::SwitchMusicAndSound(const char* button) {
  BaseMusic* music = BaseMusic::Instance();
  music->m_MusicOn = !music->m_MusicOn;
  // Sound copies the music's new state instead of being flipped itself, so both agree afterwards
  // even if they differed before.
  music->m_SoundOn = music->m_MusicOn;
  music->MusicControl();
  PlayTouchSound();
  if (eng::Node* node = Button_Get(button)) uiPlay(node, music->m_MusicOn ? "an0" : "an1");
  return music->m_MusicOn;
}

bool MenuLayer::TakesPresses(const BaseLayer* layer) {
  const auto* screen = dynamic_cast<const MenuLayer*>(layer);
  // Only a MenuLayer on its way out refuses presses; null or another kind of layer gives true.
  return !screen || !screen->IsClosing();
}

void MenuLayer::CloseSelf() {
  ScreenOwner* owner = Owner();
  // MenuRemove looks the tag up among the owner's own children, so under another parent it could
  // miss this screen or hit a different one.
  if (owner && dynamic_cast<ScreenOwner*>(getParent()) == owner) {
    owner->MenuRemove(getTag());
    return;
  }
  removeFromParentAndCleanup(true);
}

std::string MenuLayer::PressFirstButton(eng::Vec2 point, const MenuButtons& buttons) {
  LogPoint("onTouchBegan", point);
  m_TouchStart = point;
  // Cleared first, so a press that hits nothing leaves no older tag for the release to match.
  m_PressedTag = 0;
  for (const MenuButton& b : buttons) {
    eng::Node* button = Button_Get(b.name);
    if (!button || !isTouchOnNode(button, point, true)) continue;
    // A locked button ends the search: the press does not fall through to a later button at the
    // same point.
    if (b.canPress && !b.canPress()) return {};
    ENG_LOGD("%s::onTouchBegan Touch %s.......", m_ClassName.c_str(), b.name);
    m_PressedTag = button->getTag();
    if (b.hasLook) uiPlay(button, "an1");
    return b.name;
  }
  return {};
}

std::string MenuLayer::ReleasedButton(eng::Vec2 point, const MenuButtons& buttons) {
  LogPoint("onTouchEnded", point);
  // Looks are reset before any early return, so a button does not stay drawn as pressed when the
  // finger slid off it.
  for (const MenuButton& b : buttons)
    if (eng::Node* button = Button_Get(b.name); button && b.hasLook) uiPlay(button, "an0");
  // Tag 0 means no press; a layout button tagged 0 must not fire on it.
  if (m_PressedTag == 0) return {};
  for (const MenuButton& b : buttons) {
    eng::Node* button = Button_Get(b.name);
    // Pressing one button and releasing over another gives an empty name, because the tags differ.
    if (!button || !isTouchOnNode(button, point, true) || !button->isVisible() || button->getTag() != m_PressedTag)
      continue;
    ENG_LOGD("%s::onTouchEnded Touch %s.......", m_ClassName.c_str(), b.name);
    return b.name;
  }
  return {};
}

void MenuLayer::uiLastFrameCallFun(const std::string& name) {
  ENG_LOGD("%s::uiLastFrameCallFun, %s ", m_ClassName.c_str(), name.c_str());
}

void MenuLayer::uiFrameEventCallFun(const UiFrameEvent* frame, const std::string& name) {
  ENG_LOGD("%s::uiFrameEventCallFun, event_name = %s,  varstr=%s ", m_ClassName.c_str(),
           frame ? frame->event.c_str() : "", name.c_str());
}

void MenuLayer::arMovementEventCallFun(eng::Armature*, eng::MovementEventType, const std::string&,
                                       const std::string& name) {
  ENG_LOGD("%s::arMovementEventCallFun, %s ", m_ClassName.c_str(), name.c_str());
}

void MenuLayer::arFrameEventCallFun(eng::Bone*, const std::string&, int, int, const std::string& name) {
  ENG_LOGD("%s::arFrameEventCallFun, %s ", m_ClassName.c_str(), name.c_str());
}

void MenuLayer::actCallFun(eng::Node*, int tag, const std::string& name) {
  ENG_LOGD("%s::actCallFun, actTag = %d, %s ", m_ClassName.c_str(), tag, name.c_str());
  if (tag != kTagCloseWithoutButtons) return;
  // LayoutMissing comes first because CloseSelf may remove the screen, after which its members
  // must not be used.
  LayoutMissing();
  CloseSelf();
}
