/*
 * Shows a scrolling list of choices and turns a tap on one into a script action. InitRes loads the
 * layout, hides the template row and empties the list; ScrollView_AddItem then clones the template
 * once for each choice. Update places the rows when m_Refresh is set. A touch goes to the scroll
 * view first, and only one that ends close to its starting height is matched to a row, whose
 * hidden text names the action that DoScriptAction carries out.
 */
#include "Game/GameScene/SelectMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Base/BaseUtil.h"
#include "Game/GameScript/ScriptManager.h"
#include "eng/base/Log.h"
#include "eng/ui/ScrollView.h"
#include "eng/ui/Text.h"

namespace {
// Same order as the marks array in ScrollView_AddItem, which pairs the two by index.
const char* const kMarks[] = {"img_hot", "img_lock", "img_new", "img_wanjie"};

void showChild(eng::Node* item, const char* name, bool visible) {
  if (eng::Node* child = item->getChildByName(name)) child->setVisible(visible);
}
}  // namespace

void SelectMenu::InitRes() {
  uiLoad(1, "select_menu.csb", {0, 0});
  ScrollView_Init();
  UpdateUI();
}

eng::ScrollView* SelectMenu::GetScrollView() { return dynamic_cast<eng::ScrollView*>(uiGetChild(1, "scroll_view")); }

void SelectMenu::ScrollView_Init() {
  // The template stays in the layout, hidden, because ScrollView_AddItem clones it for each row.
  if (eng::Node* item = uiGetChild(1, "scroll_item")) item->setVisible(false);
  if (eng::ScrollView* list = GetScrollView()) list->getInnerContainer()->removeAllChildren();
}

void SelectMenu::ScrollView_AddItem(const std::string& text, const std::string& action, bool hot, bool lock, bool isNew,
                                    bool wanjie) {
  eng::Node* templ = uiGetChild(1, "scroll_item");
  eng::ScrollView* list = GetScrollView();
  if (!templ || !list) return;
  // Counted before the new row goes in, so the first row has n = 0 and is named "item_1".
  const int n = static_cast<int>(list->getInnerContainer()->getChildrenCount());
  eng::Node* item = uiCreateClone(templ);
  // The clone is a bare holder: it takes the template's box, so its parts
  // sit where they do in the template and a tap anywhere on it counts.
  item->setContentSize(templ->getContentSize());
  item->setAnchorPoint(templ->getAnchorPoint());
  item->setName("item_" + std::to_string(n + 1));
  list->addChildToInner(item, n, n);
  uiText(item->getChildByName("txt_desc"), text);
  uiText(item->getChildByName("txt_action"), action);
  // The action is kept in the row as invisible text, and onTouchEnded reads it back from there.
  showChild(item, "txt_action", false);
  const bool marks[] = {hot, lock, isNew, wanjie};
  for (int i = 0; i < 4; ++i) showChild(item, kMarks[i], marks[i]);
  UpdateUI();
}

// Stacks the rows downwards from the top edge, placing each by its middle. Five rows give top =
// 480 and y = 432, 336, 240, 144, 48, in an inner height of 482. Two rows give top = 400, the
// minimum, and y = 352 and 256, so a short list hangs from the top instead of sitting at the
// bottom.
void SelectMenu::ScrollView_Update() {
  eng::ScrollView* list = GetScrollView();
  if (!list || !list->isVisible()) return;
  eng::Node* inner = list->getInnerContainer();
  const float count = static_cast<float>(inner->getChildrenCount());
  const float top = std::max(count * kItemHeight, kMinListHeight);
  const float width = inner->getContentSize().width;
  float y = top - kItemHeight / 2;
  for (eng::Node* item : inner->getChildren()) {
    item->setVisible(true);
    item->setPosition(width / 2, y);
    y -= kItemHeight;
  }
  list->setInnerContainerSize({width, std::max(count * kItemHeight + 2, kMinListHeight)});
  list->scrollToTop();
}

void SelectMenu::Update(float) {
  if (!m_Refresh) return;
  // The flag is a plain bool, so several requests since the last update cost one layout.
  m_Refresh = false;
  ScrollView_Update();
}

bool SelectMenu::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  // Kept for onTouchEnded, which measures the finger's travel from this point.
  m_TouchStart = getTouch(touch, event);
  LogPoint("onTouchBegan", m_TouchStart);
  if (eng::ScrollView* list = GetScrollView(); list && list->isVisible()) list->onTouchBegan(m_TouchStart);
  return true;
}

void SelectMenu::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  const eng::Vec2 point = getTouch(touch, event);
  if (eng::ScrollView* list = GetScrollView(); list && list->isVisible()) list->onTouchMoved(point);
}

void SelectMenu::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  eng::RefPtr<SelectMenu> keep(this);  // an action removes the list
  const eng::Vec2 point = getTouch(touch, event);
  LogPoint("onTouchEnded", point);
  eng::ScrollView* list = GetScrollView();
  // The scroll view hears the end of the touch before any early return below, so a drag is
  // finished even when nothing is picked.
  if (list && list->isVisible()) list->onTouchEnded(point);
  // A finger that travelled more than the threshold up or down (in whole
  // points) scrolled. Worked out in floats, so a point however far out (or
  // not a number: no pick) cannot overflow.
  const float travel = std::trunc(std::fabs(m_TouchStart.y - point.y));
  // A travel of 14.9 is cut to 14 and still picks; 15 does not. Sideways movement is not counted.
  if (!(travel <= kScrollThreshold)) return;
  eng::Node* item = ItemAt(point);
  if (!item || !list) return;
  // An item scrolled out of the visible area cannot be picked.
  if (!list->onTouchBegan(point)) return;
  // The touch was begun again only to test whether the point lies in the visible area; cancelling
  // drops it before the action runs.
  list->onTouchCancelled();
  auto* action = dynamic_cast<eng::Text*>(item->getChildByName("txt_action"));
  DoScriptAction(action ? action->getString() : "null");
  PlayTouchSound();
}

void SelectMenu::FocusItems(std::vector<eng::Node*>& out) {
  eng::ScrollView* list = GetScrollView();
  if (!list || !list->isVisible()) return;
  for (eng::Node* item : list->getInnerContainer()->getChildren())
    if (item->isVisible()) out.push_back(item);
}

eng::Node* SelectMenu::ItemAt(eng::Vec2 point) {
  eng::ScrollView* list = GetScrollView();
  if (!list) return nullptr;
  for (eng::Node* item : list->getInnerContainer()->getChildren())
    if (item->isVisible() && isTouchOnNode(item, point, true)) return item;
  return nullptr;
}

// The list is removed before a script runs, because the script runs at once and may put up a list
// of its own, which a later removal would take away. "continue" moves the current script on from
// where it waits; an action such as "shop" starts "shop.s".
void SelectMenu::DoScriptAction(const std::string& action) {
  ENG_LOGD("SelectMenu::DoScriptAction, action = %s", action.c_str());
  ScreenOwner* owner = Owner();
  // These actions leave the list on screen.
  if (BaseUtil::strIsNULL(action.c_str()) || action == "main_menu") return;
  if (action == "continue") {
    if (owner) owner->SelectRemove();
    ScriptManager::Instance()->RunScriptToTouch();
  } else if (action == "teach_start_game") {
    if (owner) owner->SelectRemove();
  } else {
    if (owner) owner->SelectRemove();
    ScriptManager::Instance()->StartScript(action + ".s");
  }
}
