/*
 * Checks how a drop list such as "1-100" is split into type and value pairs and then granted,
 * drawn or summed up. DoDrop puts the pairs into the save, the screen draws one icon for a pair
 * and grants nothing, and PreviewDropList boils a list down to one picture and a caption. In these
 * lists type 1 gives diamonds, type 2 a skin and type 3 a box.
 */
#include "Game/GameScene/DropMenu.h"
#include "Game/GameScene/DropPreview.h"
#include "ScreenFixture.h"
#include "eng/scene/Sprite.h"
#include "eng/ui/Text.h"

namespace screen_test {
namespace {

class DropMenuTest : public ScreenFixture {
 protected:
  static constexpr int kId = 18;  // a free screen id of the play layer

  // The icon holders in drawing order, with the picture (or "") and label of each.
  struct Icon {
    float x, y;
    std::string picture, label;
  };
  // Depends on the order of a holder's children: the picture is looked for at index 1 only, and
  // stays "" when that child is missing or is not a sprite. The label may sit at any index.
  static std::vector<Icon> Icons(DropMenu* menu) {
    std::vector<Icon> icons;
    for (eng::Node* holder : menu->getChildren()) {
      if (holder->getName() != DropMenu::kIconName) continue;
      Icon icon{holder->getPositionX(), holder->getPositionY(), "", ""};
      const auto& parts = holder->getChildren();
      if (parts.size() > 1)
        if (auto* picture = dynamic_cast<eng::Sprite*>(parts[1])) icon.picture = picture->getFileName();
      for (eng::Node* part : parts)
        if (auto* label = dynamic_cast<eng::Text*>(part)) icon.label = label->getString();
      icons.push_back(icon);
    }
    return icons;
  }
};

TEST_F(DropMenuTest, GrantingReadsTypeAndValuePairs) {
  StartAtMainMenu();
  SaveManager* save = SaveManager::Instance();
  struct Case {
    const char* list;
    int diamonds, skins, boxes;
  };
  // Numbers are taken two at a time, so "3-1-9-9-1-20" is 3-1, 9-9 and 1-20, and the unknown 9-9
  // does not shift the pair after it. A repeated skin counts once, a last number without a partner
  // is dropped, and a value that is no number or is far too large grants nothing.
  const Case cases[] = {
      {"1-100", 100, 0, 0}, {"2-5-2-5", 0, 1, 0}, {"3-1-9-9-1-20", 20, 0, 1},
      {"1-50-3", 50, 0, 0}, {"null", 0, 0, 0},    {"", 0, 0, 0},
      {"NULL", 0, 0, 0},    {"1-x", 0, 0, 0},     {"1-12345678901234567890123456789012", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    // The defaults go to the file as well, so diamonds saved by the case before cannot satisfy the
    // check on the file.
    save->ResetToDefaults();
    save->WriteData();
    DropMenu::DoDrop(c.list);
    EXPECT_EQ(save->GetNumData(SavNum_Diamond), c.diamonds);
    EXPECT_EQ(save->SnakeIdGetCount(), c.skins);
    EXPECT_EQ(save->BoxGetCount(), c.boxes);
    // This check comes last because Saved() reloads memory from the file, and the checks above are
    // about memory.
    EXPECT_EQ(Saved(SavNum_Diamond), c.diamonds) << "diamonds are written at once";
  }
  save->ResetToDefaults();
  DropMenu::DoDrop("3-1-9-9-1-20");
  EXPECT_EQ(save->BoxGet(0).m_BoxId, 1);
  DropMenu::DoDrop("2-5-2-5");
  EXPECT_EQ(save->SnakeIdGet(0), 5);
}

TEST_F(DropMenuTest, AtMostThirtyTwoNumbersAreRead) {
  std::string list;
  for (int i = 0; i < 20; ++i) list += "1-1-";  // 40 numbers and more
  int parts = 0;
  // Twenty rounds of "1-1-" hold 40 numbers; the limit of 32 leaves 32 / 2 = 16 pairs.
  EXPECT_EQ(DropMenu::ParseDropList(list, &parts).size(), 16u);
  EXPECT_EQ(parts, 32);
}

TEST_F(DropMenuTest, TheScreenDrawsARowOfIconsFromItsList) {
  StartAtMainMenu();
  auto* menu = AddScreen<DropMenu>(kId);
  menu->SetTitle("奖励");
  menu->SetDropList("3-1-9-9-1-20");
  // The row is built in a frame after the list is set, so one has to run before the icons are
  // read.
  Frames(1);
  const std::vector<Icon> icons = Icons(menu);
  ASSERT_EQ(icons.size(), 3u);
  // Icons stand 122 apart and the row is centred on 0: three give -122, 0 and 122, and a single
  // one gives 0.
  EXPECT_FLOAT_EQ(icons[0].x, -122);
  EXPECT_FLOAT_EQ(icons[1].x, 0);
  EXPECT_FLOAT_EQ(icons[2].x, 122);
  EXPECT_FLOAT_EQ(icons[0].y, 25);
  EXPECT_EQ(icons[0].picture, "icon_box.png");
  EXPECT_EQ(icons[0].label, "宝箱");
  EXPECT_EQ(icons[1].picture, "") << "an unknown type shows the background only";
  EXPECT_EQ(icons[2].label, "苹果x20");
  auto* title = dynamic_cast<eng::Text*>(menu->uiGetChild(1, "txt_title"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "奖励");
  EXPECT_EQ(SaveManager::Instance()->GetNumData(SavNum_Diamond), 0) << "showing grants nothing";

  menu->SetDropList("1-100");  // replaces the row
  Frames(1);
  ASSERT_EQ(Icons(menu).size(), 1u);
  EXPECT_FLOAT_EQ(Icons(menu)[0].x, 0);
  EXPECT_EQ(Icons(menu)[0].label, "苹果x100");

  menu->SetTitle("空");
  menu->SetDropList("null");
  Frames(1);
  EXPECT_TRUE(Icons(menu).empty());
  // The label fetched earlier is still the one in use, so a refresh has to change its text and not
  // replace the node.
  EXPECT_EQ(title->getString(), "空");

  Tap(CentreOf(menu->uiGetChild(1, "btn_close")));
  EXPECT_EQ(TouchSounds(), 1);
  FinishPop();
  EXPECT_EQ(play->getChildByTag(kId), nullptr);
}

// A day's cell has room for one picture: the rarest part's, and every part in the caption.
TEST(DropPreview, ShowsTheRarestPartsPictureAndEveryPartInTheCaption) {
  // A box wins the picture over diamonds in either order, as "1-100-3-3" and "3-1-1-5" show, while
  // the caption keeps the order of the list.
  struct Case {
    const char* list;
    const char* picture;
    const char* caption;
  } cases[] = {
      {"1-10", "icon_diamond.png", "x10"},
      {"3-1", "icon_box.png", "宝箱"},
      {"2-4", "candy_3.png", "皮肤"},
      {"1-100-3-3", "icon_box.png", "x100+宝箱"},
      {"3-1-1-5", "icon_box.png", "宝箱+x5"},
      {"9-9-1-5", "icon_diamond.png", "x5"},  // an unknown part shows nothing
      {"9-9", "", ""},
      {"null", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const DropPreview look = PreviewDropList(c.list);
    EXPECT_EQ(look.picture, c.picture) << c.list;
    EXPECT_EQ(look.caption, c.caption) << c.list;
  }
}

}  // namespace
}  // namespace screen_test
