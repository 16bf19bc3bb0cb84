/*
 * Boils a drop list down to one picture and one caption. Each parsed drop adds its words to the
 * caption, while the picture changes only when a drop outranks those before it.
 */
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
    // Unknown types have no caption and stop here, so they add no stray "+" and never reach the
    // picture switch.
    if (part.empty()) continue;
    if (!look.caption.empty()) look.caption += "+";
    look.caption += part;
    // Equal ranks keep the first picture. "1-100-3-2" takes the diamond, then the box, with the
    // caption "x100+宝箱".
    if (rank(drop.type) <= shown) continue;
    shown = rank(drop.type);
    switch (drop.type) {
      case DropMenu::DropType_Box:
        look.picture = "icon_box.png";
        look.scale = 0.7f;
        break;
      case DropMenu::DropType_Skin:
        look.picture = "candy_3.png";
        look.scale = 0.95f;
        break;
      default:
        look.picture = "icon_diamond.png";
        look.scale = 1.1f;
        break;
    }
  }
  return look;
}
