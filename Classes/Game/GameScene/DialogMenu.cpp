/*
 * Shows one line of a script's dialogue and hands control back to the script when touched.
 * ShowDialog stores the name, text and head and draws them immediately, while later changes wait
 * for Update, which redraws only when m_Refresh is set. Redraw rebuilds the whole box from the
 * stored strings, so it can be repeated at any time once the layout is loaded.
 */
#include "Game/GameScene/DialogMenu.h"

#include "Base/BaseUtil.h"
#include "Game/GameScript/ScriptManager.h"
#include "eng/platform/Application.h"
#include "eng/scene/Director.h"
#include "eng/scene/Sprite.h"

namespace {
bool isNull(const std::string& s) { return BaseUtil::strIsNULL(s.c_str()); }

void show(eng::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}
}  // namespace

void DialogMenu::InitRes() {
  uiLoad(1, "dialog_menu.csb", {0, 0});
  UpdateUI();
}

void DialogMenu::ShowDialog(const std::string& name, const std::string& text, const std::string& head) {
  m_Name = name;
  m_Text = text;
  m_Head = head;
  // A new line ends any choice that was up, so the corner hint goes back to tapping on.
  m_Choosing = false;
  // Drawn at once: the box gets no frames while a screen (the pause menu)
  // is over it, and must never show its layout's placeholder meanwhile.
  Redraw();
}

void DialogMenu::SetChoosing(bool choosing) {
  m_Choosing = choosing;
  UpdateUI();
}

std::string DialogMenu::TapHint() const {
  const eng::View* view = eng::Director::instance().getView();
  // Without a view the hint falls back to the touch wording.
  const bool keys = view && view->hasKeyboard();
  if (m_Choosing) return keys ? "↑↓ 选择，回车确定 ▲" : "在上面选一项 ▲";
  return keys ? "点击或按回车继续 ▶" : "点击继续 ▶";
}

void DialogMenu::Update(float) {
  if (!m_Refresh) return;
  m_Refresh = false;
  Redraw();
}

void DialogMenu::Redraw() {
  eng::Node* root = uiGet(1);
  if (!root) return;
  eng::Node* nameText = uiGetChild(1, "txt_name");
  eng::Node* namePlate = uiGetChild(1, "img_name");
  eng::Node* headNode = uiGetChild(1, "img_head");
  // Everything optional is hidden first, so a line without a name or head doesn't keep those of
  // the line before.
  show(nameText, false);
  show(namePlate, false);
  show(headNode, false);
  if (!isNull(m_Head))
    if (auto* head = dynamic_cast<eng::Sprite*>(headNode)) {
      head->setTexture(m_Head + ".png");
      head->setVisible(true);
    }
  if (!isNull(m_Name)) {
    show(nameText, true);
    show(namePlate, true);
    uiText(nameText, m_Name);
  }
  eng::Node* desc = uiGetChild(1, "txt_desc");
  uiText(desc, "");
  if (!isNull(m_Text)) uiText(desc, m_Text);
  uiText(uiGetChild(1, "txt_tap"), TapHint());
  uiPlay(root, "an0", false);
}

// Hidden first, so a script step that shows a new dialogue shows the box again.
void DialogMenu::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  LogPoint("onTouchEnded", getTouch(touch, event));
  PlayTouchSound();
  setVisible(false);
  ScriptManager::Instance()->RunScriptToTouch();
}
