// A desktop keyboard. The screen or script overlay on top takes the keys:
// arrows move its focus to the nearest button their way, Tab in reading
// order, Enter and Space press the focused button, digits choose on the
// colour row. With nothing on top, in play, the board
// takes them: arrows move the cursor, Enter and Space tap its cell, and B,
// C and S press the bomb, paint and shuffle buttons. A key that presses
// makes a touch at one point, down with the key and up with it, so it looks
// and does exactly what a touch there would; the back key and P are the
// play layer's own (GamePlay.cpp).
#include "Base/BaseTiledMap.h"
#include "Game/GameScene/GamePlay.h"
#include "eng/input/EventDispatcher.h"
#include "eng/input/Touch.h"

namespace {
// The touch of a key has an id no finger or mouse uses.
constexpr int kKeyTouchId = -1000;

int digitOf(eng::KeyCode key) {
  const int code = static_cast<int>(key);
  const int zero = static_cast<int>(eng::KeyCode::Digit0);
  return code > zero && code <= static_cast<int>(eng::KeyCode::Digit9) ? code - zero : 0;
}

const char* toolButtonOf(eng::KeyCode key) {
  switch (key) {
    case eng::KeyCode::B: return "btn_bomb";
    case eng::KeyCode::C: return "btn_paint";
    case eng::KeyCode::S: return "btn_rand";
    default: return nullptr;
  }
}

bool isEnter(eng::KeyCode key) { return key == eng::KeyCode::Enter || key == eng::KeyCode::Space; }
}  // namespace

bool GamePlay::IsPressingKey(eng::KeyCode key) { return isEnter(key) || toolButtonOf(key) || digitOf(key) > 0; }

std::optional<eng::Vec2> GamePlay::KeyPressPoint(eng::KeyCode key) {
  if (eng::RefPtr<BaseLayer> target = TouchTarget()) {
    auto* screen = dynamic_cast<MenuLayer*>(target.get());
    if (!screen || !MenuLayer::TakesPresses(screen)) return std::nullopt;
    if (isEnter(key)) return screen->FocusPoint();
    if (eng::Node* item = digitOf(key) ? screen->DigitItem(digitOf(key)) : nullptr) return eng::worldCentre(*item);
    return std::nullopt;
  }
  BaseTiledMap* map = GetMap();
  if (!IsInPlay() || !map) return std::nullopt;
  if (isEnter(key)) return map->PointSwitch_MapGrid2Screen(m_Aim.Cursor());
  if (eng::Node* button = toolButtonOf(key) ? uiGetChild(kLayerHud, toolButtonOf(key)) : nullptr)
    return eng::worldCentre(*button);
  return std::nullopt;
}

void GamePlay::KeyPressDown(eng::KeyCode key) {
  if (m_KeyTouch) return;  // one pressing key at a time
  const std::optional<eng::Vec2> at = KeyPressPoint(key);
  if (!at) return;
  eng::RefPtr<eng::Touch> touch(eng::create<eng::Touch>(kKeyTouchId));
  touch->setTouchInfo(*at);
  m_KeyTouch = touch;
  m_KeyTouchKey = key;
  m_KeyTouchAt = *at;
  eng::Event event(eng::Event::Type::Touch);
  TouchAllBegan({touch.get()}, &event);
}

void GamePlay::KeyPressUp() {
  eng::RefPtr<eng::Touch> touch = std::move(m_KeyTouch);
  m_KeyTouchKey = eng::KeyCode::None;
  touch->setTouchInfo(m_KeyTouchAt);
  eng::Event event(eng::Event::Type::Touch);
  event.touchPhase = eng::TouchPhase::Ended;
  TouchAllEnded({touch.get()}, &event);
}

void GamePlay::KeyMove(eng::KeyCode key) {
  int dx = 0, dy = 0;
  switch (key) {
    case eng::KeyCode::Left: dx = -1; break;
    case eng::KeyCode::Right: dx = 1; break;
    case eng::KeyCode::Up: dy = -1; break;  // row 0 is the top row
    case eng::KeyCode::Down: dy = 1; break;
    case eng::KeyCode::Tab: break;
    default: return;
  }
  if (eng::RefPtr<BaseLayer> target = TouchTarget()) {
    auto* screen = dynamic_cast<MenuLayer*>(target.get());
    if (!screen || !MenuLayer::TakesPresses(screen)) return;
    if (key == eng::KeyCode::Tab) screen->MoveFocusToNext();
    else screen->MoveFocusToward({static_cast<float>(dx), static_cast<float>(-dy)});  // the scene's y is up
    return;
  }
  if (IsInPlay() && GetMap() && key != eng::KeyCode::Tab) m_Aim.MoveCursor(dx, dy, *GetMap());
}

std::optional<std::string> GamePlay::FocusName() {
  auto* screen = dynamic_cast<MenuLayer*>(TouchTarget());
  eng::Node* focused = screen ? screen->FocusedItem() : nullptr;
  if (!focused) return std::nullopt;
  return focused->getName();
}
