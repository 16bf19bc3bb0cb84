#pragma once
// QianDaoMenu: the daily sign-in calendar. Once per day (UTC) the sign-in
// button claims the reward of the next day of the cycle (one row of the
// sign-in table per day); the cycle starts again after its last day. A
// claim shows the day's reward on the reward screen over the calendar.
#include <string>

#include "Game/GameScene/MenuLayer.h"

class QianDaoMenu : public MenuScreen<QianDaoMenu> {
 public:
  QianDaoMenu() : MenuScreen("QianDaoMenu", {"btn_close", "btn_qiandao"}, BackKey::Closes) {}
  void InitRes() override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  // The cell of a day of the cycle (from 1), or null.
  eng::Node* GetDayCell(int day);

 private:
  void Claim();
  void ShowClaimDue(bool due);
  void ShowDayReward(eng::Node* cell, const std::string& dropList);
  bool TapDayCell(eng::Vec2 point);
};
