// The play layer's registry of screen layers: one table says, for every
// screen id, what to make, how it comes and goes, and whether callers share
// it; MenuShow and MenuRemove read the table and nothing else.
#include "Game/GameScene/DropMenu.h"
#include "Game/GameScene/ExitMenu.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/HelpMenu.h"
#include "Game/GameScene/LoadMenu.h"
#include "Game/GameScene/LoadResMenu.h"
#include "Game/GameScene/MainMenu.h"
#include "Game/GameScene/MsgMenu.h"
#include "Game/GameScene/PaintMenu.h"
#include "Game/GameScene/PauseMenu.h"
#include "Game/GameScene/QianDaoMenu.h"
#include "Game/GameScene/RecordsMenu.h"
#include "Game/GameScene/ResultMenu.h"

namespace {
constexpr int kFirstScreenId = kLayerPaint;  // 9
constexpr int kLastScreenId = kLayerLoad;    // 21
const eng::Vec2 kScreenCentre(360, 640);

enum class Entrance { AtOnce, ScaleIn };  // scale-in: from 0.2 to 1.1 in 0.3 s, to 1.0 in 0.2 s
enum class Exit { AtOnce, ScaleOut };     // scale-out: to 0.2 in 0.2 s, then removed
// Single: showing it again replaces the shown one at once. Counted: every
// show adds one to the shown screen's count, every removal takes one, and it
// goes at once when the count is back at 0.
enum class Sharing { Single, Counted };

struct ScreenEntry {
  int id;
  MenuLayer* (*make)();       // a new screen, held by the release pool
  bool (*isOne)(eng::Node*);  // whether a child is a screen of this row
  Entrance entrance;
  Exit exit;
  Sharing sharing;
  bool startsPlay;  // its removal starts play (the main menu)
};

template <class T>
MenuLayer* make() {
  return eng::create<T>();
}
template <class T>
bool isOne(eng::Node* node) {
  return dynamic_cast<T*>(node) != nullptr;
}
template <class T>
constexpr ScreenEntry row(int id, Entrance in, Exit out, Sharing sharing = Sharing::Single, bool startsPlay = false) {
  return {id, make<T>, isOne<T>, in, out, sharing, startsPlay};
}

constexpr ScreenEntry kScreens[] = {
    row<PaintMenu>(kLayerPaint, Entrance::ScaleIn, Exit::ScaleOut),
    row<MainMenu>(kLayerMainMenu, Entrance::AtOnce, Exit::ScaleOut, Sharing::Single, true),
    row<HelpMenu>(kLayerHelp, Entrance::ScaleIn, Exit::ScaleOut),
    row<ExitMenu>(kLayerExit, Entrance::ScaleIn, Exit::ScaleOut),
    row<ResultMenu>(kLayerResult, Entrance::ScaleIn, Exit::ScaleOut),
    row<PauseMenu>(kLayerPause, Entrance::ScaleIn, Exit::ScaleOut),
    row<QianDaoMenu>(kLayerSignIn, Entrance::ScaleIn, Exit::ScaleOut),
    row<DropMenu>(kLayerReward, Entrance::ScaleIn, Exit::ScaleOut),
    row<MsgMenu>(kLayerMsg, Entrance::ScaleIn, Exit::ScaleOut),
    row<RecordsMenu>(kLayerRecords, Entrance::ScaleIn, Exit::ScaleOut),
    row<LoadResMenu>(kLayerLoadRes, Entrance::AtOnce, Exit::AtOnce),
    row<LoadMenu>(kLayerLoad, Entrance::AtOnce, Exit::AtOnce, Sharing::Counted),
};

const ScreenEntry* find(int id) {
  for (const ScreenEntry& e : kScreens)
    if (e.id == id) return &e;
  return nullptr;
}
}  // namespace

BaseLayer* GamePlay::MenuShow(int id) {
  const ScreenEntry* entry = find(id);
  if (!entry) return nullptr;
  if (entry->sharing == Sharing::Counted) {
    if (eng::Node* shown = getChildByTag(id); shown && entry->isOne(shown)) {
      auto* screen = static_cast<MenuLayer*>(shown);
      screen->SetShowCount(screen->GetShowCount() + 1);
      return screen;
    }
  }
  // The screen shown under this id goes at once, without its scale-out.
  if (entry->sharing == Sharing::Single) removeChildByTag(id, true);
  MenuLayer* screen = entry->make();
  if (!screen) return nullptr;
  screen->setPosition(kScreenCentre);
  if (entry->sharing == Sharing::Counted) screen->SetShowCount(1);
  if (entry->entrance == Entrance::ScaleIn) {
    screen->setScale(0.2f);
    actScale2(screen, 0.3f, 1.1f, 0.2f, 1.0f, PlayTag_MenuIn, "menu_move_in");
  }
  addChild(screen, id, id);  // the child list keeps it; the registry keeps no reference
  return screen;
}

void GamePlay::MenuRemove(int id) {
  const ScreenEntry* entry = find(id);
  if (entry && entry->sharing == Sharing::Counted) {
    if (eng::Node* shown = getChildByTag(id); shown && entry->isOne(shown)) {
      auto* screen = static_cast<MenuLayer*>(shown);
      screen->SetShowCount(screen->GetShowCount() - 1);
      if (screen->GetShowCount() <= 0) removeChildByTag(id, true);
      return;
    }
    // No shown screen of this row under the id: whatever is there scales out.
  } else if (entry && entry->exit == Exit::AtOnce) {
    removeChildByTag(id, true);
    return;
  }
  eng::Node* child = getChildByTag(id);
  auto* screen = dynamic_cast<MenuLayer*>(child);
  if (screen && screen->IsClosing()) return;  // on its way out already: it goes once
  if (entry && entry->startsPlay) StartPlay();
  if (!child) return;
  if (screen) screen->BeginClosing();
  actScale(child, 0.2f, 0.2f, PlayTag_MenuOut, "menu_move_out");
}

void GamePlay::StartPlay() {
  LoadPlayScreen();
  PlayMenuInit();
}

void GamePlay::LoadPlayScreen() {
  uiFree(kLayerHudBg);
  uiFree(kLayerHud);
  m_Hud.NewLayout();  // its score's place is read again
  uiLoad(kLayerHudBg, "play_menu_bg.csb", kScreenCentre);
  uiLoad(kLayerHud, "play_menu.csb", kScreenCentre);
  // The map first: a HUD without its intro texts starts the board at once,
  // and the board needs the map it stands on.
  Map_Init("map_1001.tmx", "map_bg.tmx");
  DialogInit();
}

int GamePlay::MenuIsShow(int id) { return ScreenLayerAt(id) ? 1 : 0; }

BaseLayer* GamePlay::ScreenLayerAt(int id) {
  auto* layer = dynamic_cast<BaseLayer*>(getChildByTag(id));
  return layer && layer->isVisible() ? layer : nullptr;
}

// One walk of the children (asked several times a frame, with the flying
// score labels among them): the visible screen layer with the highest id.
BaseLayer* GamePlay::TopScreen() {
  BaseLayer* top = nullptr;
  for (eng::Node* child : getChildren()) {
    const int id = child->getTag();
    if (id < kFirstScreenId || id > kLastScreenId || (top && id <= top->getTag()) || !child->isVisible()) continue;
    if (auto* layer = dynamic_cast<BaseLayer*>(child)) top = layer;
  }
  return top;
}
