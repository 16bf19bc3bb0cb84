// The play layer's life, the routing of frames and touches, and the back key.
#include "Game/GameScene/GamePlay.h"

#include <algorithm>

#include "Base/BaseMusic.h"
#include "Base/BaseTiledMap.h"
#include "Game/GameScene/EditionLeave.h"
#include "Game/GameScene/FrameEndRelease.h"
#include "Game/GameScene/LoadResMenu.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/PlayerRecords.h"
#include "Game/GameScene/SaveManager.h"
#include "GameContext.h"
#include "eng/base/Log.h"
#include "eng/input/EventDispatcher.h"
#include "eng/platform/Application.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scheduler.h"

GamePlay* GamePlay::create() { return eng::create<GamePlay>(); }

eng::Scene* GamePlay::createScene() {
  eng::Scene* scene = eng::Scene::create();
  if (GamePlay* layer = create()) scene->addChild(layer);
  return scene;
}

GamePlay* GamePlay::Instance() {
  GameContext* game = GameContext::Current();
  return game ? game->PlayLayer().Get() : nullptr;
}

GamePlay::GamePlay() {
  setTouchAllListener(true, 1);
  setKeyboardListener(2);
  // A desktop's pointer with no button held; a phone sends nothing here.
  auto* mouse = eng::EventListenerMouse::create();
  eng::WeakRef<GamePlay> self(this);
  mouse->onMouseMoved = [self](const eng::Vec2& p, eng::Event*) {
    if (GamePlay* gp = self.get()) gp->OnMouseMoved(p);
  };
  mouse->onMouseLeft = [self](eng::Event*) {
    if (GamePlay* gp = self.get()) gp->OnMouseLeft();
  };
  m_MouseListener = eng::Director::instance().getEventDispatcher().addEventListenerWithFixedPriority(mouse, 3);
  // A dead play layer must not stay reachable: code that runs after it (the
  // board registry freeing pieces at shutdown) checks for a live one. A
  // newer play layer (a scene replaced) keeps its own registrations.
  m_AsInstance = GameContext::Get().PlayLayer().Set(this);
  m_AsScreenOwner = MenuLayer::SetOwner(this);
  m_AsScriptOverlays = ScriptFunc::Instance()->SetOverlays(this);
}

GamePlay::~GamePlay() = default;

void GamePlay::onEnter() {
  BaseLayer::onEnter();
  InitRes();
  schedule([this](float dt) { Update(dt); }, 1.0f / 60.0f, "GamePlay::Update", [this] { return UpdateDue(); });
}

void GamePlay::onExit() {
  unschedule("GamePlay::Update");
  FreeRes();
  BaseLayer::onExit();
}

void GamePlay::InitRes() {
  const eng::Size win = eng::Director::instance().getWinSize();
  ENG_LOGD("GamePlay::InitRes, Screen Size=(%f,%f).....", win.width, win.height);
  setAnchorPoint({0, 0});
  setScale(win.width / 720.0f, win.height / 1280.0f);
  if (auto* loading = dynamic_cast<LoadResMenu*>(MenuShow(kLayerLoadRes))) loading->SetLoadTime(4.0f);
  MenuShow(kLayerMainMenu);  // it reads the save
  ReopenEndedLevel();
}

void GamePlay::FreeRes() {
  Npc_Free();
  Map_Free();
  PlayerRecords::Instance()->WriteIfChanged();  // the candies of a level left unfinished
}

// ---- frames and input ---------------------------------------------------------------

BaseLayer* GamePlay::TouchTarget() {
  if (BaseLayer* top = TopScreen()) return top;
  // With no screen up, a shown choice list, else a shown dialogue box.
  if (BaseLayer* list = ScreenLayerAt(kLayerSelect)) return list;
  return ScreenLayerAt(kLayerDialog);
}

void GamePlay::Update(float dt) {
  SaveManager::Instance()->Update(dt);
  PlayMenuUpdate(dt);
  UpdateAim();
  UpdateWindowTitle();
  if (m_StartOpenersDue && !getChildByTag(kLayerLoadRes)) {
    m_StartOpenersDue = false;
    // A result brought back from the last run is answered first; the
    // calendar opens by itself on a later start.
    if (!MenuIsShow(kLayerResult)) OpenSignInIfDue();
  }
  if (BaseLayer* top = TopScreen()) {
    eng::RefPtr<BaseLayer> keep(top);  // a screen may remove itself here
    top->Update(dt);
    return;
  }
  // With no screen up, the script overlays get their frames too.
  if (BaseLayer* list = ScreenLayerAt(kLayerSelect)) list->Update(dt);
  if (BaseLayer* dialog = ScreenLayerAt(kLayerDialog)) dialog->Update(dt);
  Map_Update(dt);
  Npc_Update(dt);
}

double GamePlay::UpdateDue() const {
  auto* self = const_cast<GamePlay*>(this);  // the layer lookups are not const
  const SaveManager* save = SaveManager::Instance();
  if (save->IsRefreshRequested() || save->HasUnsavedBest() || m_Hud.UpdateDue()) return 0;
  if (BaseLayer* top = self->TopScreen()) return top->UpdateDue();
  double due = eng::Scheduler::kNotDue;
  for (int id : {kLayerSelect, kLayerDialog})
    if (BaseLayer* overlay = self->ScreenLayerAt(id)) due = std::min(due, overlay->UpdateDue());
  return due;  // the board's candies have nothing to do in their updates
}

void GamePlay::TouchAllBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) {
  if (touches.empty()) return;
  eng::Touch* touch = touches[0];
  if (touch != m_KeyTouch.get()) m_Aim.TouchHeld(true);
  m_TouchStart = getTouch(touch, event);
  m_PressedTag = 0;
  if (eng::RefPtr<BaseLayer> target = TouchTarget()) {
    if (MenuLayer::TakesPresses(target.get())) target->onTouchBegan(touch, event);
    return;
  }
  PlayTouchBegan(m_TouchStart);
}

void GamePlay::TouchAllEnded(const std::vector<eng::Touch*>& touches, eng::Event* event) {
  if (touches.empty()) return;
  eng::Touch* touch = touches[0];
  if (touch != m_KeyTouch.get()) m_Aim.TouchHeld(false);
  ReleasePressedCandy();
  if (eng::RefPtr<BaseLayer> target = TouchTarget()) {
    // Kept alive: it may remove itself.
    if (MenuLayer::TakesPresses(target.get())) target->onTouchEnded(touch, event);
    return;
  }
  PlayTouchEnded(getTouch(touch, event));
}

void GamePlay::TouchAllMoved(const std::vector<eng::Touch*>& touches, eng::Event* event) {
  if (touches.empty()) return;
  eng::RefPtr<BaseLayer> target = TouchTarget();
  if (!target) {
    PlayTouchMoved(getTouch(touches[0], event));
    return;
  }
  if (MenuLayer::TakesPresses(target.get())) target->onTouchMoved(touches[0], event);
}

void GamePlay::TouchAllCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event) {
  eng::Vec2 p = touches.empty() ? eng::Vec2() : getTouch(touches[0], event);
  ENG_LOGD("GamePlay::TouchAllCancelled (%f,%f)", p.x, p.y);
  m_Aim.TouchHeld(false);
  ReleasePressedCandy();
}

// The keys of a desktop keyboard act as they are pressed (GamePlayKeys.cpp).
void GamePlay::onKeyPressed(eng::KeyCode key, eng::Event*) {
  if (key == eng::KeyCode::Back || key == eng::KeyCode::P || key == eng::KeyCode::None) return;
  m_Aim.KeyUsed();
  if (IsPressingKey(key)) KeyPressDown(key);
  else KeyMove(key);
  UpdateAim();
}

void GamePlay::onKeyReleased(eng::KeyCode key, eng::Event*) {
  ENG_LOGD("GamePlay::onKeyReleased, keyCode = %d", static_cast<int>(key));
  if (m_KeyTouch && key == m_KeyTouchKey) {
    KeyPressUp();
    return;
  }
  if (key == eng::KeyCode::P) {
    TogglePause();
    return;
  }
  if (key != eng::KeyCode::Back) return;
  BaseMusic::Instance()->SoundControl("sound_touch.mp3");
  OnBackKey();
}

// The innermost thing first: the screen on top (most close themselves),
// then the scripts' dialogue and choice list, then an armed tool (its use
// given back); only then the way back from play to the main menu, or the
// main menu's own.
void GamePlay::OnBackKey() {
  eng::RefPtr<BaseLayer> top = TopScreen();
  if (top) {
    if (!MenuLayer::TakesPresses(top.get())) return;
    auto* screen = dynamic_cast<MenuLayer*>(top.get());
    if (screen && screen->OnBackKey()) return;
  }
  if (MenuIsShow(kLayerMainMenu)) {
    BackOnMainMenu();
    return;
  }
  if (BackOnScriptOverlay()) return;
  if (m_Armed) {
    GiveBackUnusedTools();
    return;
  }
  BackToMainMenu();
}

// A phone's back key leaves as the edition says. A desktop player's Escape
// asks first (the exit question, whose OK leaves that way), and only over
// the main menu itself: the loading screen may still cover it.
void GamePlay::BackOnMainMenu() {
  if (EditionLeaveOf(SaveManager::Instance()->GetEditionId()) == EditionLeave::Stays) return;
  const eng::View* view = eng::Director::instance().getView();
  if (!view || !view->isDesktop()) {
    LeaveAsEditionSays();
    return;
  }
  if (TopScreen() == ScreenLayerAt(kLayerMainMenu)) MenuShow(kLayerExit);
}

void GamePlay::BackToMainMenu() {
  if (MenuIsShow(kLayerResult)) return;
  // Nothing of this game may wait under the menu for the next one: a colour
  // choice or a choice list left open would take the next board's touches.
  GiveBackUnusedTools();
  SaveManager::Instance()->LeaveLevelScore();
  removeChildByTag(kLayerSelect, true);
  DialogHidden();
  NpcManager::Instance()->FreeAll();
  PlayerRecords::Instance()->WriteIfChanged();
  MenuShow(kLayerMainMenu);
}

// ---- call-backs -------------------------------------------------------------------------

void GamePlay::uiLastFrameCallFun(const std::string& name) {
  ENG_LOGD("GamePlay::uiLastFrameCallFun, %s ", name.c_str());
}

void GamePlay::uiFrameEventCallFun(const UiFrameEvent*, const std::string& name) {
  ENG_LOGD("GamePlay::uiFrameEventCallFun, %s ", name.c_str());
}

void GamePlay::arMovementEventCallFun(eng::Armature*, eng::MovementEventType, const std::string& movementId,
                                      const std::string& name) {
  ENG_LOGD("GamePlay::arMovementEventCallFun, %s, %s ", movementId.c_str(), name.c_str());
}

void GamePlay::arFrameEventCallFun(eng::Bone*, const std::string& eventName, int, int, const std::string& name) {
  ENG_LOGD("GamePlay::arFrameEventCallFun, %s, %s ", eventName.c_str(), name.c_str());
}

// The play layer's own steps are the screens' pop-in and pop-out; the HUD's
// and the level's come back to them (PlayHud, LevelFlow).
void GamePlay::actCallFun(eng::Node* node, int tag, const std::string& name) {
  ENG_LOGD("GamePlay::actCallFun, actTag = %d, %s ", tag, name.c_str());
  // A screen that is done goes at the frame's end: its own action is running.
  if (tag == PlayTag_MenuOut) RemoveAtFrameEnd(node);
}
