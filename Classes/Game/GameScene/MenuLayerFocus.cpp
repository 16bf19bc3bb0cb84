// The keyboard's focus on a screen: arrows move it to the nearest choice in
// their direction, Tab in reading order (FocusGeometry.h), and the play
// layer presses where it is (FocusPoint) as a touch would.
#include "Game/GameScene/MenuLayer.h"

#include <algorithm>
#include <cmath>

#include "Game/GameScene/FocusRing.h"

namespace {
constexpr float kRingMargin = 10;  // the ring stands this far outside the item
constexpr int kRingZ = 100;

// Shown: the node and every parent up to the screen are visible.
bool shownOn(const eng::Node* node, const eng::Node* screen) {
  // Climbs from the node to its parents. A node that is not below the screen runs out of parents
  // and ends at null, so it counts as not shown. The screen's own visibility is not tested.
  for (; node && node != screen; node = node->getParent())
    if (!node->isVisible()) return false;
  return node == screen;
}
}  // namespace

// Appends without clearing, so an override can add to the list or reorder its own part;
// FocusedItem clears the list first.
void MenuLayer::FocusItems(std::vector<eng::Node*>& out) {
  for (const MenuButton& b : m_Buttons) {
    eng::Node* button = Button_Get(b.name);
    if (button && shownOn(button, this) && (!b.canPress || b.canPress())) out.push_back(button);
  }
}

eng::Node* MenuLayer::FocusedItem() {
  m_FocusScratch.clear();
  FocusItems(m_FocusScratch);
  if (m_FocusScratch.empty()) return nullptr;
  eng::Node* focused = m_Focused.get();
  // An item that has been hidden, or whose canPress now says no, is missing from the fresh list,
  // so the focus falls back to the first item.
  if (std::find(m_FocusScratch.begin(), m_FocusScratch.end(), focused) == m_FocusScratch.end()) {
    focused = m_FocusScratch.front();
    m_Focused.reset(focused);
  }
  return focused;
}

// Reads the list that FocusedItem has just filled, so that call must come first. Boxes and items
// share their indices, which lets callers turn a box index back into a node.
int MenuLayer::MeasureFocusItems(eng::Node* focused) {
  m_FocusBoxes.clear();
  int at = -1;
  for (eng::Node* item : m_FocusScratch) {
    if (item == focused) at = static_cast<int>(m_FocusBoxes.size());
    const eng::Size& s = item->getContentSize();
    // Measured between two world points so that scaling counts: an item 100 high under a parent
    // scaled to 0.5 gives 50.
    const float height = item->convertToWorldSpace({0, s.height}).y - item->convertToWorldSpace({0, 0}).y;
    m_FocusBoxes.push_back({eng::worldCentre(*item), std::fabs(height)});
  }
  return at;
}

void MenuLayer::MoveFocusToward(eng::Vec2 direction) {
  eng::Node* focused = FocusedItem();
  if (!focused) return;
  const int next = NearestToward(m_FocusBoxes, MeasureFocusItems(focused), direction);
  if (next >= 0) m_Focused.reset(m_FocusScratch[static_cast<size_t>(next)]);
}

void MenuLayer::MoveFocusToNext() {
  eng::Node* focused = FocusedItem();
  if (!focused) return;
  const int at = MeasureFocusItems(focused);
  ReadingOrder(m_FocusBoxes, m_FocusOrder);
  const auto place = std::find(m_FocusOrder.begin(), m_FocusOrder.end(), at);
  // The last place wraps round: with the order 2, 0, 1 and the focus on item 1, the next is item
  // 2.
  const auto next = place + 1 == m_FocusOrder.end() ? m_FocusOrder.begin() : place + 1;
  m_Focused.reset(m_FocusScratch[static_cast<size_t>(*next)]);
}

eng::Vec2 MenuLayer::FocusPoint() {
  if (eng::Node* focused = FocusedItem()) return eng::worldCentre(*focused);
  // With a zero content size, the screen's local origin is its centre.
  return convertToWorldSpace({0, 0});
}

void MenuLayer::ShowFocus(bool show) {
  eng::Node* item = show ? FocusedItem() : nullptr;
  if (!item) {
    if (m_FocusRing && m_FocusRing->isVisible()) m_FocusRing->setVisible(false);
    return;
  }
  if (!m_FocusRing) m_FocusRing = CreateFocusRing({});
  // The ring is a child of the focused item and so follows its moves and scale; m_FocusRing keeps
  // it alive between parents.
  if (m_FocusRing->getParent() != item) {
    m_FocusRing->removeFromParentAndCleanup(true);
    item->addChild(m_FocusRing.get(), kRingZ);
  }
  const eng::Size box = item->getContentSize();
  // A 200 by 80 item gets a 220 by 100 ring.
  const eng::Size size(box.width + 2 * kRingMargin, box.height + 2 * kRingMargin);
  if (m_FocusRing->getContentSize() != size) static_cast<eng::ImageView*>(m_FocusRing.get())->setStretchedSize(size);
  const eng::Vec2 middle(box.width / 2, box.height / 2);
  if (m_FocusRing->getPosition() != middle) m_FocusRing->setPosition(middle);
  if (!m_FocusRing->isVisible()) m_FocusRing->setVisible(true);
}
