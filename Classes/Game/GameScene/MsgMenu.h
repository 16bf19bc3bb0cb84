#pragma once
// MsgMenu: a message box with one text. A plain message closes on a touch
// anywhere (and may then run what follows it); a question shows OK and
// cancel, and only they close it. The back key closes a message and cancels
// a question.
#include <functional>
#include <string>

#include "Game/GameScene/MenuLayer.h"

class MsgMenu : public MenuScreen<MsgMenu> {
 public:
  // Opens the message box with a text through the play layer; null when no
  // box could be shown.
  static MsgMenu* Open(const std::string& message);
  // The message for a payment that the diamonds do not cover: what was
  // asked (`forWhat`, "再试一次") and its price.
  static std::string NotEnoughDiamonds(const std::string& forWhat, int cost);

  MsgMenu() : MenuScreen("MsgMenu", {"btn_ok", "btn_cancel"}) {}
  void InitRes() override;
  void Update(float dt) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  bool OnBackKey() override;
  // A question's keys start on cancel: each question guards something the
  // player would lose (the game, the tutorial), so Enter pressed straight
  // after the back key keeps it.
  void FocusItems(std::vector<eng::Node*>& out) override;
  void SetMessage(const std::string& message);
  const std::string& GetMessage() const { return m_Message; }
  // Runs once a plain message has been closed.
  void SetOnClose(std::function<void()> onClose) { m_OnClose = std::move(onClose); }
  // Makes the box a question; OK runs `onOk` once the box has begun to close.
  void SetQuestion(std::function<void()> onOk);
  bool IsQuestion() const { return m_Question; }

 private:
  // Closes the box, then runs `next` (if any).
  void Close(std::function<void()> next);

  std::string m_Message;
  bool m_Question = false;
  std::function<void()> m_OnClose;
  std::function<void()> m_OnOk;
};
