/*
 * Shows one text either as a plain message or as a question, with m_Question choosing between
 * them. Setters only store values and ask for a refresh; the next Update writes the text and shows
 * or hides the buttons. Touches and the back key all end in Close, which takes the box off through
 * the owner and then runs the chosen follow-up.
 */
#include "Game/GameScene/MsgMenu.h"

#include <algorithm>
#include <utility>

MsgMenu* MsgMenu::Open(const std::string& message) {
  ScreenOwner* owner = Owner();
  // The cast also turns a null result, or a screen of another type, into null.
  auto* box = owner ? dynamic_cast<MsgMenu*>(owner->MenuShow(kLayerMsg)) : nullptr;
  if (box) box->SetMessage(message);
  return box;
}

std::string MsgMenu::NotEnoughDiamonds(const std::string& forWhat, int cost) {
  return forWhat + "需要" + std::to_string(cost) + "颗钻石，\n钻石不够啦！每日签到可以领取钻石哦";
}

void MsgMenu::InitRes() {
  uiLoad(1, "msg_menu.csb", {0, 0});
  uiText(uiGetChildFChild(1, "btn_ok", "txt_name"), "确定");
  uiText(uiGetChildFChild(1, "btn_cancel", "txt_name"), "取消");
  UpdateUI();
}

void MsgMenu::SetMessage(const std::string& message) {
  m_Message = message;
  UpdateUI();
}

void MsgMenu::SetQuestion(std::function<void()> onOk) {
  m_Question = true;
  m_OnOk = std::move(onOk);
  UpdateUI();
}

void MsgMenu::Update(float) {
  if (!m_Refresh) return;
  m_Refresh = false;
  uiText(uiGetChild(1, "txt_msg"), m_Message);
  // A question is answered with its buttons; a plain message with any tap.
  for (const char* button : {"btn_ok", "btn_cancel"})
    if (eng::Node* node = Button_Get(button)) node->setVisible(m_Question);
  if (eng::Node* tapHint = uiGetChild(1, "txt_tap")) tapHint->setVisible(!m_Question);
}

// A plain message closes on a touch anywhere, silently.
void MsgMenu::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  const eng::Vec2 point = getTouch(touch, event);
  if (!m_Question) {
    LogPoint("onTouchEnded", point);
    // The call-back moves into Close's own parameter before Close empties the members.
    Close(std::move(m_OnClose));
    return;
  }
  const std::string hit = ReleasedButton(point);
  if (hit == "btn_ok") {
    PlayTouchSound();
    Close(std::move(m_OnOk));
  } else if (hit == "btn_cancel") {
    PlayTouchSound();
    Close({});
  }
}

void MsgMenu::FocusItems(std::vector<eng::Node*>& out) {
  const size_t first = out.size();
  MenuLayer::FocusItems(out);
  // Only the items added here are reversed: OK, cancel becomes cancel, OK, and FocusedItem starts
  // on the first. For a plain message both buttons are hidden, so the list stays empty.
  if (m_Question) std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

bool MsgMenu::OnBackKey() {
  Close(m_Question ? std::function<void()>() : std::move(m_OnClose));
  return true;
}

void MsgMenu::Close(std::function<void()> next) {
  m_OnClose = nullptr;
  m_OnOk = nullptr;
  // Removal comes before the follow-up, so that `next` may open another message box. From here on
  // only the parameter is used, because the box may already be gone.
  if (ScreenOwner* owner = Owner()) owner->MenuRemove(kLayerMsg);
  if (next) next();
}
