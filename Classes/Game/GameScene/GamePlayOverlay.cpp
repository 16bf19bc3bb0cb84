// The play layer's side of the script overlays: the dialogue box (6), the
// choice list (7) and the hook that starts the tutorial once per player.
#include "Game/GameScene/DialogMenu.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/MsgMenu.h"
#include "Game/GameScene/SaveManager.h"
#include "Game/GameScene/SelectMenu.h"
#include "Game/GameScript/ScriptManager.h"

namespace {
const eng::Vec2 kScreenCentre(360, 640);
// DoTeach starts the script by this name and BackOnScriptOverlay compares the running script's
// name with it, so both must use the same text.
constexpr const char* kTutorial = "teach_001.s";
}  // namespace

// Any earlier box goes first, so the lookups by tag find just the new one. It stays hidden until
// DialogShow gives it a line.
void GamePlay::DialogInit() {
  removeChildByTag(kLayerDialog, true);
  auto* dialog = eng::create<DialogMenu>();
  if (!dialog) return;
  dialog->setPosition(kScreenCentre);
  dialog->setVisible(false);
  addChild(dialog, kLayerDialog, kLayerDialog);
}

void GamePlay::DialogShow(const std::string& name, const std::string& text, const std::string& head) {
  if (auto* dialog = dynamic_cast<DialogMenu*>(getChildByTag(kLayerDialog))) {
    dialog->setVisible(true);
    dialog->ShowDialog(name, text, head);
  }
}

void GamePlay::DialogHidden() {
  if (auto* dialog = dynamic_cast<DialogMenu*>(getChildByTag(kLayerDialog))) dialog->setVisible(false);
}

// The target is reckoned from where the box stands at the call, so each rise needs one matching
// fall: from y 640 up to 770, then back to 640. A second rise without a fall would aim 130 higher
// again.
void GamePlay::DialogMoveUp() {
  if (auto* dialog = dynamic_cast<DialogMenu*>(getChildByTag(kLayerDialog)))
    actEaseIn(dialog, 0.3f, dialog->getPosition() + eng::Vec2(0, 130), PlayTag_None, "dialog_move_up");
}

void GamePlay::DialogMoveDown() {
  if (auto* dialog = dynamic_cast<DialogMenu*>(getChildByTag(kLayerDialog)))
    actEaseOut(dialog, 0.5f, dialog->getPosition() + eng::Vec2(0, -130), PlayTag_None, "dialog_move_down");
}

// The list waits below the screen, at y -640, where items can be added before SelectShow slides it
// up to 500.
void GamePlay::SelectInit() {
  removeChildByTag(kLayerSelect, true);
  auto* list = eng::create<SelectMenu>();
  if (!list) return;
  list->setPosition(360, -640);
  addChild(list, kLayerSelect, kLayerSelect);
}

// The marker sets at most one of the four flags; a text that matches none of them adds a plain
// item.
void GamePlay::SelectAdd(const std::string& text, const std::string& action, const std::string& marker) {
  auto* list = dynamic_cast<SelectMenu*>(getChildByTag(kLayerSelect));
  if (!list) return;
  list->ScrollView_AddItem(text, action, marker == "img_hot", marker == "img_lock", marker == "img_new",
                           marker == "img_wanjie");
}

void GamePlay::SelectShow() {
  auto* list = dynamic_cast<SelectMenu*>(getChildByTag(kLayerSelect));
  if (!list) return;
  DialogMoveUp();
  if (auto* dialog = dynamic_cast<DialogMenu*>(getChildByTag(kLayerDialog))) dialog->SetChoosing(true);
  actEaseIn(list, 0.3f, {360, 500}, PlayTag_MenuIn, "menu_move_in");
}

void GamePlay::SelectRemove() {
  auto* list = dynamic_cast<SelectMenu*>(getChildByTag(kLayerSelect));
  if (!list) return;
  DialogMoveDown();
  DialogHidden();
  list->removeFromParentAndCleanup(true);
}

int GamePlay::DoTeach() {
  SaveManager* save = SaveManager::Instance();
  if (save->GetNumData(SavNum_TeachStarted) != 0) return 0;
  // Marked and saved before the script starts, so a tutorial broken off halfway does not start
  // again on the next board.
  save->SetNumData(SavNum_TeachStarted, 1);
  save->WriteData();
  ScriptManager::Instance()->StartScript(kTutorial);
  return 1;
}

// Returns false only when neither overlay is up. The tutorial asks before it ends; another script
// ends at once.
bool GamePlay::BackOnScriptOverlay() {
  if (!ScreenLayerAt(kLayerSelect) && !ScreenLayerAt(kLayerDialog)) return false;
  if (ScriptManager::Instance()->GetScriptName() != kTutorial) {
    EndScript();
    return true;
  }
  // Skipped, the tutorial is over for good: it starts once per player.
  if (MsgMenu* ask = MsgMenu::Open("跳过新手教学吗？\n玩法随时可以在“游戏帮助”里看"))
    ask->SetQuestion([] {
      // The play layer is looked up when the answer comes, not captured, as it may be gone by
      // then.
      if (GamePlay* play = GamePlay::Instance()) play->EndScript();
    });
  return true;
}

void GamePlay::EndScript() {
  ScriptManager::Instance()->StopScript();
  if (getChildByTag(kLayerSelect)) SelectRemove();  // the dialogue box goes down again and hides
  else DialogHidden();
}
