// The keyboard's focus on a screen: arrows and Tab move it over the
// screen's choices in the order a touch tests them, and the play layer
// presses where it is (FocusPoint) as a touch would.
#include "Game/GameScene/MenuLayer.h"

#include <algorithm>

#include "Game/GameScene/FocusRing.h"

namespace {
constexpr float kRingMargin = 10;  // the ring stands this far outside the item
constexpr int kRingZ = 100;

// Shown: the node and every parent up to the screen are visible.
bool shownOn(const eng::Node* node, const eng::Node* screen) {
  for (; node && node != screen; node = node->getParent())
    if (!node->isVisible()) return false;
  return node == screen;
}
}  // namespace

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
  if (std::find(m_FocusScratch.begin(), m_FocusScratch.end(), focused) == m_FocusScratch.end()) {
    focused = m_FocusScratch.front();
    m_Focused.reset(focused);
  }
  return focused;
}

void MenuLayer::MoveFocus(int step) {
  eng::Node* focused = FocusedItem();
  if (!focused) return;
  const auto count = static_cast<int>(m_FocusScratch.size());
  const auto at = static_cast<int>(std::find(m_FocusScratch.begin(), m_FocusScratch.end(), focused) -
                                   m_FocusScratch.begin());
  m_Focused.reset(m_FocusScratch[static_cast<size_t>(((at + step) % count + count) % count)]);
}

eng::Vec2 MenuLayer::FocusPoint() {
  if (eng::Node* focused = FocusedItem()) return eng::worldCentre(*focused);
  return convertToWorldSpace({0, 0});
}

void MenuLayer::ShowFocus(bool show) {
  eng::Node* item = show ? FocusedItem() : nullptr;
  if (!item) {
    if (m_FocusRing && m_FocusRing->isVisible()) m_FocusRing->setVisible(false);
    return;
  }
  if (!m_FocusRing) m_FocusRing = CreateFocusRing({});
  if (m_FocusRing->getParent() != item) {
    m_FocusRing->removeFromParentAndCleanup(true);
    item->addChild(m_FocusRing.get(), kRingZ);
  }
  const eng::Size box = item->getContentSize();
  const eng::Size size(box.width + 2 * kRingMargin, box.height + 2 * kRingMargin);
  if (m_FocusRing->getContentSize() != size) static_cast<eng::ImageView*>(m_FocusRing.get())->setStretchedSize(size);
  const eng::Vec2 middle(box.width / 2, box.height / 2);
  if (m_FocusRing->getPosition() != middle) m_FocusRing->setPosition(middle);
  if (!m_FocusRing->isVisible()) m_FocusRing->setVisible(true);
}
