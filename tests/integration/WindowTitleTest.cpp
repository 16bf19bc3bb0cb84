// The window's title: the game alone off play, with the level and the score
// during play, set only when one of them changes.
#include <string>
#include <vector>

#include "PlayHelpers.h"
#include "eng/platform/Application.h"

using namespace play_test;

namespace {

struct Title : PlayFixture {
  std::vector<std::string> titles;
  void SetUp() override {
    PlayFixture::SetUp();
    eng::Director::instance().getView()->setTitleObserver([this](const std::string& t) { titles.push_back(t); });
  }
  std::string now() { return eng::Director::instance().getView()->getTitle(); }
};

}  // namespace

TEST_F(Title, ItTellsTheLevelAndScoreDuringPlayAndChangesOnlyWithThem) {
  wait(4.2);
  EXPECT_EQ(now(), "Plindor");
  startNewGame();
  EXPECT_EQ(now(), "Plindor — 第1关 — 0");
  board_model::Rows rows = noGroups();
  rows[9].replace(0, 3, "111");
  rows[0].replace(0, 2, "11");
  setBoard(rows);
  titles.clear();
  wait(3.0);
  EXPECT_TRUE(titles.empty()) << "a still board changes nothing";
  tapCell(1, 9);
  wait(3.0);
  // The three candies' points fly together and arrive in one frame.
  EXPECT_EQ(titles, (std::vector<std::string>{"Plindor — 第1关 — 45"}));
  key("back");
  frames(1);
  EXPECT_EQ(now(), "Plindor") << "on the main menu";
}
