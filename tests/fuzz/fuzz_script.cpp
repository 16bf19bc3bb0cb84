// Script files (".s") run through the interpreter in the running game: the
// input holds up to four files, f0.s to f3.s, split at NUL bytes (so one can
// load another: "LoadScript(f1)"). f0.s is started, then the player goes on
// through it: a touch on whatever overlay is up, or a choice from the list,
// picked by the bytes of the input. With nothing shown over the board a
// touch would reach only the board, where no script waits for it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/SelectMenu.h"
#include "Game/GameScript/ScriptManager.h"
#include "eng/ui/ScrollView.h"
#include "eng/ui/Text.h"

namespace {

// The action of the list's item number `pick` (counted round), or "".
std::string choiceAction(SelectMenu& list, size_t pick) {
  eng::ScrollView* view = list.GetScrollView();
  if (!view) return {};
  const auto& items = view->getInnerContainer()->getChildren();
  if (items.empty()) return {};
  eng::Node* item = items[pick % items.size()];
  auto* action = dynamic_cast<eng::Text*>(item->getChildByName("txt_action"));
  return action ? action->getString() : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Game& game = fuzz::Game::instance();
  const std::vector<std::string> files = fuzz::splitAtNul(data, size, 4);
  for (size_t i = 0; i < files.size(); ++i) game.write("f" + std::to_string(i) + ".s", files[i]);
  GamePlay* play = GamePlay::Instance();
  ScriptManager* scripts = ScriptManager::Instance();
  scripts->StartScript("f0.s");
  for (size_t step = 0; step < 12; ++step) {
    game.frames(2);
    auto* list = dynamic_cast<SelectMenu*>(play->getChildByTag(kLayerSelect));
    if (list && list->isVisible() && step % 3 != 2) {
      eng::RefPtr<SelectMenu> keep(list);  // an action may remove it
      list->DoScriptAction(choiceAction(*list, size > 0 ? data[(step * 7) % size] : 0));
    } else if (play->TouchTarget()) {
      game.tap({360, 300});  // whatever is shown over the board: the dialogue box, a message
    }
  }
  // Nothing of this input reaches the next.
  play->SelectRemove();
  play->DialogHidden();
  scripts->FreeAll();
  game.frames(1);
  return 0;
}
