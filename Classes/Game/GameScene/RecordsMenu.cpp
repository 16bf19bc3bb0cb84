/*
 * Fills the records screen from PlayerRecords. Update runs on frames but does its work only while
 * m_Refresh is set, and clears the flag before filling, so the rows and labels are not rebuilt
 * each frame. ShowBest and ShowStats read the records afresh at each refresh and keep no copy, and
 * both find their labels by name in the layout loaded by InitRes.
 */
#include "Game/GameScene/RecordsMenu.h"

#include <string>

#include "Game/GameScene/PlayerRecords.h"

namespace {
std::string withUnit(int n, const char* unit) { return std::to_string(n) + " " + unit; }
}  // namespace

void RecordsMenu::InitRes() {
  uiLoad(1, "records_menu.csb", {0, 0});
  UpdateUI();
}

void RecordsMenu::Update(float) {
  if (!m_Refresh) return;
  m_Refresh = false;
  ShowBest();
  ShowStats();
}

// One row a game, best first; rows with no game stay hidden, and with none
// at all a line says so.
void RecordsMenu::ShowBest() {
  const std::vector<BestGame>& best = PlayerRecords::Instance()->Best();
  // The loop runs over the layout's rows, not over the games, so that rows left without a game are
  // hidden too: with 3 games, i from 3 up only hides.
  for (size_t i = 0; i < PlayerRecords::kBestKept; ++i) {
    eng::Node* row = uiGetChild(1, "row_" + std::to_string(i + 1));
    if (!row) continue;
    row->setVisible(i < best.size());
    if (i >= best.size()) continue;
    const BestGame& game = best[i];
    // The stripe shows on the 1st, 3rd, 5th row and so on, since i counts from 0.
    if (eng::Node* stripe = row->getChildByName("img_stripe")) stripe->setVisible(i % 2 == 0);
    uiText(row->getChildByName("txt_rank"), std::to_string(i + 1));
    uiText(row->getChildByName("txt_score"), std::to_string(game.score));
    uiText(row->getChildByName("txt_level"), "第" + std::to_string(game.level) + "关");
    uiText(row->getChildByName("txt_date"), game.date);
  }
  if (eng::Node* empty = uiGetChild(1, "txt_empty")) empty->setVisible(best.empty());
}

void RecordsMenu::ShowStats() {
  const PlayerStats& stats = PlayerRecords::Instance()->Stats();
  uiText(uiGetChild(1, "txt_games"), withUnit(stats.games, "局"));
  uiText(uiGetChild(1, "txt_levels"), withUnit(stats.levelsPassed, "关"));
  uiText(uiGetChild(1, "txt_group"), withUnit(stats.largestGroup, "颗"));
  uiText(uiGetChild(1, "txt_candies"), withUnit(stats.candiesCleared, "颗"));
  uiText(uiGetChild(1, "txt_days"), withUnit(stats.daysSignedIn, "天"));
}

void RecordsMenu::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  if (ReleasedButton(getTouch(touch, event)) != "btn_close") return;
  PlayTouchSound();
  CloseSelf();
}
