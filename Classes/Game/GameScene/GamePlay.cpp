// The play layer's life, its registry of screen layers, the routing of
// frames and touches, and the back key.
#include "Game/GameScene/GamePlay.h"

#include <cstdlib>

#include "Base/BaseMusic.h"
#include "Base/BasePlatform.h"
#include "Game/GameScene/DialogMenu.h"
#include "Game/GameScene/ExitMenu.h"
#include "Game/GameScene/HelpMenu.h"
#include "Game/GameScene/LoadMenu.h"
#include "Game/GameScene/LoadResMenu.h"
#include "Game/GameScene/MainMenu.h"
#include "Game/GameScene/MsgMenu.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/PaintMenu.h"
#include "Game/GameScene/PauseMenu.h"
#include "Game/GameScene/ResultMenu.h"
#include "Game/GameScene/SaveManager.h"
#include "Game/GameScene/SelectMenu.h"
#include "eng/base/Log.h"
#include "eng/scene/Director.h"

namespace {
constexpr int kFirstScreenId = kLayerPaint;  // 9
constexpr int kLastScreenId = kLayerLoad;    // 21
const eng::Vec2 kScreenCentre(360, 640);

// Adds `layer` under `id` and gives up the creator's reference.
BaseLayer* adopt(GamePlay* parent, BaseLayer* layer, int id) {
  parent->addChild(layer, id, id);
  layer->release();
  return layer;
}

BaseLayer* createScreen(int id) {
  switch (id) {
    case kLayerPaint: return new PaintMenu();
    case kLayerHelp: return new HelpMenu();
    case kLayerExit: return new ExitMenu();
    case kLayerResult: return new ResultMenu();
    case kLayerPause: return new PauseMenu();
    case kLayerMsg: return new MsgMenu();
    default: return nullptr;
  }
}
}  // namespace

GamePlay* GamePlay::create() { return eng::create<GamePlay>(); }

eng::Scene* GamePlay::createScene() {
  eng::Scene* scene = eng::Scene::create();
  if (GamePlay* layer = create()) scene->addChild(layer);
  return scene;
}

GamePlay* GamePlay::g_Instance = nullptr;

GamePlay* GamePlay::Instance() { return g_Instance; }

GamePlay::GamePlay() {
  setTouchAllListener(true, 1);
  setKeyboardListener(2);
  g_Instance = this;
  SaveManager::SetUiRefreshHook([] {
    if (g_Instance) g_Instance->PlayMenuUpdateUI();
  });
}

// A dead play layer must not stay reachable: code that runs after it (the
// board registry freeing pieces at shutdown) checks for a live one.
GamePlay::~GamePlay() {
  if (g_Instance == this) g_Instance = nullptr;
}

void GamePlay::onEnter() {
  BaseLayer::onEnter();
  InitRes();
  schedule([this](float dt) { Update(dt); }, 1.0f / 60.0f, "GamePlay::Update");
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
  MenuShow(kLayerMainMenu);
}

void GamePlay::FreeRes() {
  Npc_Free();
  Map_Free();
}

// ---- layer registry ------------------------------------------------------------

BaseLayer* GamePlay::MenuShow(int id) {
  if (id == kLayerMainMenu || id == kLayerLoadRes) {
    removeChildByTag(id, true);
    BaseLayer* layer = id == kLayerMainMenu ? static_cast<BaseLayer*>(new MainMenu())
                                            : static_cast<BaseLayer*>(new LoadResMenu());
    layer->setPosition(kScreenCentre);
    return adopt(this, layer, id);
  }
  if (id == kLayerLoad) {
    if (auto* busy = dynamic_cast<LoadMenu*>(getChildByTag(kLayerLoad))) {
      busy->SetShowCount(busy->GetShowCount() + 1);
      return busy;
    }
    auto* busy = new LoadMenu();
    busy->setPosition(kScreenCentre);
    busy->SetShowCount(1);
    return adopt(this, busy, id);
  }
  BaseLayer* layer = createScreen(id);
  if (!layer) return nullptr;
  removeChildByTag(id, true);
  layer->setPosition(kScreenCentre);
  layer->setScale(0.2f);
  actScale2(layer, 0.3f, 1.1f, 0.2f, 1.0f, 1, "menu_move_in");
  return adopt(this, layer, id);
}

void GamePlay::MenuRemove(int id) {
  if (id == kLayerLoadRes) {
    removeChildByTag(kLayerLoadRes, true);
    return;
  }
  if (id == kLayerLoad) {
    if (auto* busy = dynamic_cast<LoadMenu*>(getChildByTag(kLayerLoad))) {
      busy->SetShowCount(busy->GetShowCount() - 1);
      if (busy->GetShowCount() <= 0) removeChildByTag(kLayerLoad, true);
      return;
    }
  }
  if (id == kLayerMainMenu) {
    uiFree(kLayerHudBg);
    uiFree(kLayerHud);
    uiLoad(kLayerHudBg, "play_menu_bg.csb", kScreenCentre);
    uiLoad(kLayerHud, "play_menu.csb", kScreenCentre);
    PlayMenuInit();
    Map_Init("map_1001.tmx", "map_bg.tmx");
    DialogInit();
  }
  eng::Node* child = getChildByTag(id);
  if (!child) return;
  actScale(child, 0.2f, 0.2f, 2, "menu_move_out");
}

int GamePlay::MenuIsShow(int id) {
  auto* layer = dynamic_cast<BaseLayer*>(getChildByTag(id));
  return layer && layer->isVisible() ? 1 : 0;
}

BaseLayer* GamePlay::ScreenLayerAt(int id) {
  auto* layer = dynamic_cast<BaseLayer*>(getChildByTag(id));
  return layer && layer->isVisible() ? layer : nullptr;
}

BaseLayer* GamePlay::TopScreen() {
  for (int id = kLastScreenId; id >= kFirstScreenId; --id)
    if (BaseLayer* layer = ScreenLayerAt(id)) return layer;
  return nullptr;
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

void GamePlay::TouchAllBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) {
  if (touches.empty()) return;
  eng::Touch* touch = touches[0];
  m_TouchStart = getTouch(touch, event);
  m_PressedTag = 0;
  if (eng::RefPtr<BaseLayer> target = TouchTarget()) {
    target->onTouchBegan(touch, event);
    return;
  }
  PlayTouchBegan(m_TouchStart);
}

void GamePlay::TouchAllEnded(const std::vector<eng::Touch*>& touches, eng::Event* event) {
  if (touches.empty()) return;
  eng::Touch* touch = touches[0];
  if (eng::RefPtr<BaseLayer> target = TouchTarget()) {
    target->onTouchEnded(touch, event);  // kept alive: it may remove itself
    return;
  }
  PlayTouchEnded(getTouch(touch, event));
}

void GamePlay::TouchAllMoved(const std::vector<eng::Touch*>& touches, eng::Event* event) {
  if (touches.empty()) return;
  if (eng::RefPtr<BaseLayer> target = TouchTarget()) target->onTouchMoved(touches[0], event);
}

void GamePlay::TouchAllCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event) {
  eng::Vec2 p = touches.empty() ? eng::Vec2() : getTouch(touches[0], event);
  ENG_LOGD("GamePlay::TouchAllCancelled (%f,%f)", p.x, p.y);
}

void GamePlay::onKeyPressed(eng::KeyCode, eng::Event*) {}

void GamePlay::onKeyReleased(eng::KeyCode key, eng::Event*) {
  ENG_LOGD("GamePlay::onKeyReleased, keyCode = %d", static_cast<int>(key));
  if (key != eng::KeyCode::Back) return;
  BaseMusic::Instance()->SoundControl("sound_touch.mp3");
  if (!MenuIsShow(kLayerMainMenu)) {
    NpcManager::Instance()->FreeAll();
    MenuShow(kLayerMainMenu);
    return;
  }
  const std::string edition = SaveManager::Instance()->GetEditionId();
  if (edition == "vomarek1" || edition == "pelby" || edition == "miltrop55" || edition == "rendaq") {
    std::exit(0);
  } else if (edition == "sorvane2" || edition == "kulmet") {
    BasePlatform::ExitApp();
  }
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
