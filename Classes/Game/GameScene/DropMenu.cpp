/*
 * Reads a reward list written as type-value pairs joined by '-', and either grants it or shows it.
 * DoDrop grants every pair to the save data and then writes it, while Grant changes the data
 * without writing. The screen part keeps a title and a list and redraws them in Update when a
 * refresh is due; showing a list grants nothing. Both sides use ParseDropList, so they read a list
 * the same way.
 */
#include "Game/GameScene/DropMenu.h"

#include <cstdio>

#include "Base/BaseUtil.h"
#include "Game/GameScene/SaveManager.h"
#include "eng/base/Log.h"
#include "eng/scene/Sprite.h"
#include "eng/ui/Text.h"

namespace {
constexpr int kZ = 2;

// Splits at each '-' into at most kMaxParts parts; what follows the last
// separator that fits is dropped.
std::vector<std::string> splitParts(const std::string& list) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : list) {
    if (c != '-') {
      part += c;
      continue;
    }
    parts.push_back(part);
    part.clear();
    if (parts.size() == static_cast<size_t>(DropMenu::kMaxParts)) return parts;
  }
  // The last part has no separator after it, so it is added here; a list ending in '-' gets an
  // empty last part.
  parts.push_back(part);
  return parts;
}

void addLabel(eng::Node* holder, const std::string& text) {
  eng::Text* label = eng::Text::create(text, "Arial", 25);
  label->setTextColor({116, 105, 105, 255});
  label->setPosition(0, -70);
  holder->addChild(label, kZ);
}

void addPicture(eng::Node* holder, const char* file) {
  eng::Sprite* picture = eng::Sprite::create(file);
  picture->setPosition(0, 0);
  holder->addChild(picture, kZ);
}
}  // namespace

std::vector<DropMenu::Drop> DropMenu::ParseDropList(const std::string& dropList, int* partCount) {
  if (partCount) *partCount = 0;
  std::vector<Drop> drops;
  if (BaseUtil::strIsNULL(dropList.c_str())) return drops;
  const std::vector<std::string> parts = splitParts(dropList);
  // Counts the parts, not the pairs, so it is twice the number of drops when the list is complete.
  if (partCount) *partCount = static_cast<int>(parts.size());
  // Takes two parts at a time: "1-50-2-3" gives the pairs (1, 50) and (2, 3). A type left over at
  // the end without a value is dropped.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    const std::string& type = parts[i];
    const std::string& value = parts[i + 1];
    if (type.size() > static_cast<size_t>(kMaxNumberLen) || value.size() > static_cast<size_t>(kMaxNumberLen)) {
      ENG_LOGW("DropMenu::ParseDropList, a number of the pair %d of \"%s\" is too long; it grants nothing",
               static_cast<int>(i / 2), dropList.c_str());
      // The pair keeps its place as a default drop, so the pairs after it are still read and shown
      // in their own positions.
      drops.push_back({});
      continue;
    }
    drops.push_back({BaseUtil::strToInt(type.c_str()), BaseUtil::strToInt(value.c_str())});
  }
  return drops;
}

void DropMenu::DoDrop(const std::string& dropList) {
  Grant(dropList);
  // Written once after the whole list, not after each drop.
  SaveManager::Instance()->WriteData();
}

void DropMenu::Grant(const std::string& dropList) {
  SaveManager* save = SaveManager::Instance();
  for (const Drop& drop : ParseDropList(dropList)) {
    ENG_LOGD("DropMenu::DoDrop, type = %d, value = %d", drop.type, drop.value);
    switch (drop.type) {
      case DropType_Diamond:
        // The sum is made in long long because the stored number plus the drop may not fit an int;
        // it is brought back into range afterwards.
        save->SetNumData(SavNum_Diamond,
                         BaseUtil::ClampToInt(static_cast<long long>(save->GetNumData(SavNum_Diamond)) + drop.value));
        break;
      case DropType_Skin: save->SnakeIdAdd(drop.value); break;
      case DropType_Box: save->BoxAdd(drop.value); break;
      // An unknown type is passed over and the rest of the list is still granted.
      default: break;
    }
  }
  save->UpdateUI();
}

void DropMenu::InitRes() {
  uiLoad(1, "drop_menu.csb", {0, 0});
  UpdateUI();
}

void DropMenu::SetTitle(const std::string& title) {
  m_Title = title;
  UpdateUI();
}

void DropMenu::SetDropList(const std::string& dropList) {
  m_DropList = dropList;
  UpdateUI();
}

void DropMenu::Update(float) {
  if (!m_Refresh) return;
  m_Refresh = false;
  uiText(uiGetChild(1, "txt_title"), m_Title);
  DrawDrops();
}

// A row of icons 122 apart; with an even number of parts it is centred on x = 0.
void DropMenu::DrawDrops() {
  // The icons of an earlier list go: a new list replaces what is shown.
  while (eng::Node* old = getChildByName(kIconName)) old->removeFromParentAndCleanup(true);
  int parts = 0;
  const std::vector<Drop> drops = ParseDropList(m_DropList, &parts);
  // Two parts make one icon, so half the row is parts * 122 / 4. Four parts start at 61 - 122 =
  // -61 and put the icons at -61 and 61; two parts put the single icon at 0.
  eng::Vec2 at(static_cast<float>(61 - (parts * 122) / 4), 25);
  for (const Drop& drop : drops) {
    eng::Node* icon = CreateIcon(drop);
    icon->setPosition(at);
    addChild(icon, kZ, kIconName);
    at.x += kIconStep;
  }
}

// Builds an icon around its holder's origin, so the caller only has to position the holder. An
// unknown type gets the background alone, which keeps the row's spacing.
eng::Node* DropMenu::CreateIcon(const Drop& drop) {
  eng::Node* holder = eng::Node::create();
  addPicture(holder, "icon_bg.png");
  switch (drop.type) {
    case DropType_Diamond: {
      addPicture(holder, "icon_apple.png");
      // Room to spare: the label's few bytes and a 32-bit number of at most 11 characters stay
      // well under 64.
      char text[64];
      std::snprintf(text, sizeof text, "苹果x%d", drop.value);
      addLabel(holder, text);
      break;
    }
    case DropType_Skin: {
      // The place of a skin picture.
      eng::Node* skin = eng::Node::create();
      skin->setScale(0.8f);
      holder->addChild(skin, kZ);
      addLabel(holder, "皮肤");
      break;
    }
    case DropType_Box:
      addPicture(holder, "icon_box.png");
      addLabel(holder, "宝箱");
      break;
    default: break;
  }
  return holder;
}

// The close button closes the screen.
void DropMenu::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  // Only a release on the close button counts; any other touch leaves the screen open and makes no
  // sound here.
  if (ReleasedButton(getTouch(touch, event)) != "btn_close") return;
  PlayTouchSound();
  CloseSelf();
}
