#include "Game/GameScene/DropPreview.h"

#include "Game/GameScene/DropMenu.h"

namespace {
// Rarer parts win the picture: a box over a skin over diamonds.
int rank(int type) {
  switch (type) {
    case DropMenu::DropType_Box: return 3;
    case DropMenu::DropType_Skin: return 2;
    case DropMenu::DropType_Diamond: return 1;
    default: return 0;
  }
}

std::string captionOf(const DropMenu::Drop& drop) {
  switch (drop.type) {
    case DropMenu::DropType_Diamond: return "x" + std::to_string(drop.value);
    case DropMenu::DropType_Skin: return "皮肤";
    case DropMenu::DropType_Box: return "宝箱";
    default: return "";
  }
}
}  // namespace

DropPreview PreviewDropList(const std::string& dropList) {
  DropPreview look;
  int shown = 0;
  for (const DropMenu::Drop& drop : DropMenu::ParseDropList(dropList)) {
    const std::string part = captionOf(drop);
    if (part.empty()) continue;
    if (!look.caption.empty()) look.caption += "+";
    look.caption += part;
    if (rank(drop.type) > shown) {
      shown = rank(drop.type);
      switch (drop.type) {
        case DropMenu::DropType_Box: look = {"icon_box.png", 0.7f, look.caption}; break;
        case DropMenu::DropType_Skin: look = {"candy_3.png", 0.95f, look.caption}; break;
        default: look = {"icon_diamond.png", 1.1f, look.caption}; break;
      }
    }
  }
  return look;
}
