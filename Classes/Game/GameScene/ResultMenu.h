#pragma once
// ResultMenu: the failed-level screen: the score reached against the target,
// a retry of the level for 10 diamonds, or back to the main menu (which ends
// the game: level 1, score 0). The back key is its close button, asked first.
// Until it is answered the save remembers the level as ended below its target.
#include "Game/GameScene/MenuLayer.h"

class ResultMenu : public MenuScreen<ResultMenu> {
 public:
  static constexpr int kRetryDiamonds = 10;
  static constexpr const char* kGiveUpQuestion = "放弃本局？";
  ResultMenu() : MenuScreen("ResultMenu", {"btn_continue", "btn_close"}) {}
  void InitRes() override;
  void Update(float dt) override;
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  bool OnBackKey() override;

 protected:
  // Without its layout the player goes back to the main menu, with nothing
  // reset, as the HUD's back button takes them there (and the save forgets
  // the level's end, which nothing could answer).
  void LayoutMissing() override;

 private:
  void Retry();
  void GoHome();
};
