// The game without a mouse: the board's cursor (where it starts, how it
// moves and wraps, what Enter and the tool keys do there), the focus on
// screens by where their buttons stand (arrows to the nearest button their
// way, Tab in reading order), and whole games played by keys alone, from the
// main menu to a level's end and a failed level's retry.
#include <set>

#include "Game/GameScene/GamePlay.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/PaintMenu.h"
#include "Game/GameScene/SaveManager.h"
#include "PlayHelpers.h"

using namespace play_test;
using board_model::Cell;
using board_model::Rows;

namespace {

struct Keys : PlayFixture {
  GamePlay* play() { return GamePlay::Instance(); }
  Cell cursor() {
    const auto c = state()["cursor"];
    return {c[0].get<int>(), c[1].get<int>()};
  }
  std::string focus() {
    const auto f = state()["focus"];
    return f.is_null() ? "(none)" : f.get<std::string>();
  }
  // The focus names met from the first, moving with `step` until it comes back.
  std::vector<std::string> focusRound(const std::string& step) {
    std::vector<std::string> seen{focus()};
    for (int i = 0; i < 12; ++i) {
      key(step);
      if (focus() == seen.front()) return seen;
      seen.push_back(focus());
    }
    return seen;
  }
  // The focus names met from the first, moving with `step` until it stays.
  std::vector<std::string> focusLine(const std::string& step) {
    std::vector<std::string> seen{focus()};
    for (int i = 0; i < 12; ++i) {
      key(step);
      if (focus() == seen.back()) return seen;
      seen.push_back(focus());
    }
    return seen;
  }
  // Each key in turn, and where the focus is after it.
  void walk(const std::vector<std::pair<std::string, std::string>>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
      key(steps[i].first);
      EXPECT_EQ(focus(), steps[i].second) << "step " << i + 1 << ": " << steps[i].first;
    }
  }
  // Arrows from wherever the cursor is to (c, r), the short way round.
  void cursorTo(int c, int r) {
    Cell at = cursor();
    const int dx = (c - at.first + 10) % 10, dy = (r - at.second + 10) % 10;
    for (int i = 0; i < (dx <= 5 ? dx : 10 - dx); ++i) key(dx <= 5 ? "right" : "left");
    for (int i = 0; i < (dy <= 5 ? dy : 10 - dy); ++i) key(dy <= 5 ? "down" : "up");
    ASSERT_EQ(cursor(), (Cell{c, r}));
  }
  // From the main menu by keys alone: Enter on the focused start button.
  void startByKeys() {
    wait(4.2);
    ASSERT_EQ(focus(), "btn_start");
    key("enter");
    ASSERT_GT(framesUntilInput(10), 0) << "the board never took input";
  }
  // Presses a key and holds it: what it presses shows pressed until `up`.
  void down(eng::KeyCode k) { eng::Director::instance().getEventDispatcher().dispatchKey(k, true); }
  void up(eng::KeyCode k) { eng::Director::instance().getEventDispatcher().dispatchKey(k, false); }
  eng::Node* screenButton(int id, const char* name) {
    auto* screen = dynamic_cast<MenuLayer*>(play()->getChildByTag(id));
    return screen ? screen->getChildByTag(id == kLayerMainMenu ? 2 : 1)->getChildByName(name) : nullptr;
  }
};

}  // namespace

TEST_F(Keys, TheCursorStartsInTheMiddleMovesWithTheArrowsAndWraps) {
  startNewGame();
  EXPECT_EQ(cursor(), (Cell{5, 5})) << "column C/2, row R/2 of a 10 x 10 board";
  key("up");
  EXPECT_EQ(cursor(), (Cell{5, 4})) << "row 0 is the top";
  for (int i = 0; i < 5; ++i) key("left");
  EXPECT_EQ(cursor(), (Cell{0, 4}));
  key("left");
  EXPECT_EQ(cursor(), (Cell{9, 4})) << "wrapped to the right edge";
  key("right");
  EXPECT_EQ(cursor(), (Cell{0, 4}));
  for (int i = 0; i < 5; ++i) key("up");
  EXPECT_EQ(cursor(), (Cell{0, 9})) << "wrapped to the bottom";
  key("down");
  EXPECT_EQ(cursor(), (Cell{0, 0}));

  // The ring stands on the cursor's cell while keys are used (at once, as
  // the key comes), not while the mouse is.
  auto ringAt = [this]() { return play()->GetAim().Marks().ShownCursor(); };
  ASSERT_TRUE(ringAt().has_value());
  EXPECT_EQ(*ringAt(), eng::Vec2(0, 0));
  hoverCell(3, 3);
  EXPECT_FALSE(ringAt().has_value());
  key("right");
  EXPECT_EQ(ringAt(), std::optional<eng::Vec2>(eng::Vec2(1, 0)));
  // Tab and digits do nothing on the board.
  key("tab");
  key("3");
  EXPECT_EQ(cursor(), (Cell{1, 0}));
}

TEST_F(Keys, EnterTapsTheCursorsCellAndTheToolKeysPressTheirButtons) {
  startNewGame();
  Rows rows = guardedBoard();
  rows[5].replace(5, 2, "11");
  setBoard(rows);
  key("left");
  key("enter");
  EXPECT_TRUE(NpcManager::Instance()->GetLiveByMapGrid({4, 5})->IsSelect()) << "a lone candy, marked";
  key("right");
  key("space");
  wait(2.0);
  EXPECT_EQ(now(), board_model::afterClear(rows, {{5, 5}, {6, 5}}));

  // B shows the bomb button pressed while it is held, and arms the bomb when it comes up.
  eng::Node* bomb = play()->uiGetChild(kLayerHud, "btn_bomb");
  down(eng::KeyCode::B);
  EXPECT_EQ(lookOf(bomb), 1);
  EXPECT_FALSE(play()->IsBombMode());
  up(eng::KeyCode::B);
  EXPECT_EQ(lookOf(bomb), 0);
  EXPECT_TRUE(play()->IsBombMode());
  const int shuffles = SaveManager::Instance()->GetNumData(SavNum_Shuffle);
  key("s");
  EXPECT_EQ(SaveManager::Instance()->GetNumData(SavNum_Shuffle), shuffles - 1);
  wait(2.0);
  key("c");
  EXPECT_TRUE(play()->IsPaintMode());
}

// The main menu: the sign-in (top left) and the sound switch (top right)
// above a column of start, continue, help and records.
TEST_F(Keys, TheMainMenusFocusMovesByWhereItsButtonsStand) {
  wait(4.2);
  ASSERT_EQ(focus(), "btn_start") << "the main button has the focus first";
  EXPECT_EQ(focusRound("tab"),
            (std::vector<std::string>{"btn_start", "btn_help", "btn_records", "btn_qiandao", "btn_sound"}))
      << "reading order; the locked continue button is passed over";
  // An arrow goes to the nearest button its way, and nowhere when none lies there.
  walk({{"up", "btn_qiandao"},
        {"up", "btn_qiandao"},
        {"left", "btn_qiandao"},
        {"right", "btn_sound"},
        {"right", "btn_sound"},
        {"down", "btn_start"},  // not round to the top left
        {"down", "btn_help"},
        {"down", "btn_records"},
        {"down", "btn_records"},
        {"right", "btn_records"},
        {"up", "btn_help"},
        {"up", "btn_start"}});

  // With a saved game to continue, it takes its place.
  SaveManager::Instance()->SetNumData(SavNum_Level, 3);
  SaveManager::Instance()->WriteData();
  launch();
  wait(4.2);
  EXPECT_EQ(focusRound("tab"), (std::vector<std::string>{"btn_start", "btn_continue", "btn_help", "btn_records",
                                                         "btn_qiandao", "btn_sound"}));
  walk({{"tab", "btn_continue"}, {"tab", "btn_help"}, {"up", "btn_continue"}, {"down", "btn_help"}});

  // Enter presses the focused button, which looks pressed while Enter is down.
  ASSERT_EQ(focus(), "btn_help");
  eng::Node* help = screenButton(kLayerMainMenu, "btn_help");
  down(eng::KeyCode::Enter);
  EXPECT_EQ(lookOf(help), 1);
  EXPECT_FALSE(shows(state(), kLayerHelp));
  up(eng::KeyCode::Enter);
  EXPECT_EQ(lookOf(help), 0);
  EXPECT_TRUE(shows(state(), kLayerHelp));
  EXPECT_EQ(focus(), "(none)") << "the help picture has no buttons";
  wait(0.5);
  key("enter");  // a tap anywhere closes it
  wait(0.5);
  EXPECT_FALSE(shows(state(), kLayerHelp));
  EXPECT_EQ(focus(), "btn_help") << "the menu kept its focus";
}

TEST_F(Keys, AWholeLevelPlaysByKeysAlone) {
  startByKeys();
  const int target = state()["target"].get<int>();
  int score = 0;
  Rows left = now();
  for (int move = 0; move < 60; ++move) {
    const Rows rows = left;
    if (!board_model::anyGroupLeft(rows)) break;
    // The biggest group, entered at its first cell.
    std::vector<Cell> best;
    for (int r = 0; r < 10; ++r) {
      for (int c = 0; c < 10; ++c) {
        std::vector<Cell> g = board_model::group(rows, c, r);
        if (g.size() > best.size()) best = std::move(g);
      }
    }
    cursorTo(best.front().first, best.front().second);
    key("enter");
    score += board_model::groupPoints(int(best.size()));
    wait(2.5);
    left = board_model::afterClear(rows, best);
    // Once no group is left every candy begins to blink away at once.
    if (board_model::anyGroupLeft(left)) {
      ASSERT_EQ(now(), left) << "move " << move;
    }
  }
  ASSERT_FALSE(board_model::anyGroupLeft(left));
  const int bonus = 5 * board_model::candies(left);
  // The last candies blink away with their bonus, then the level is decided.
  for (int i = 0; i < 40 && state()["level"] == 1 && !shows(state(), kLayerResult); ++i) wait(0.5);
  const auto s = state();
  EXPECT_EQ(s["score"].get<int>(), score + bonus);
  if (score + bonus >= target) EXPECT_EQ(s["level"], 2) << "the next level began";
  else EXPECT_TRUE(shows(s, kLayerResult)) << "the level failed";
}

TEST_F(Keys, AFailedLevelAndItsRetryByKeysAlone) {
  startByKeys();
  SaveManager::Instance()->SetNumData(SavNum_Diamond, 25);
  Rows rows = emptyBoard();
  rows[9] = "1123452345";
  setBoard(rows);
  cursorTo(0, 9);
  key("enter");
  wait(6.0);
  ASSERT_TRUE(shows(state(), kLayerResult));
  wait(0.5);
  ASSERT_EQ(focus(), "btn_continue");
  EXPECT_EQ(focusRound("tab"), (std::vector<std::string>{"btn_continue", "btn_close"}));
  walk({{"right", "btn_continue"}, {"left", "btn_close"}, {"left", "btn_close"}, {"right", "btn_continue"}});
  eng::Node* retry = screenButton(kLayerResult, "btn_continue");
  down(eng::KeyCode::Space);
  EXPECT_EQ(lookOf(retry), 1);
  up(eng::KeyCode::Space);
  EXPECT_EQ(SaveManager::Instance()->GetNumData(SavNum_Diamond), 15) << "the retry cost 10";
  ASSERT_GT(framesUntilInput(10), 0) << "the level did not start again";
  const auto s = state();
  EXPECT_EQ(s["level"], 1);
  EXPECT_EQ(s["cursor"], nlohmann::json::array({5, 5})) << "a new board, the cursor in its middle";
  EXPECT_EQ(board_model::candies(now()), 100);
}

TEST_F(Keys, ThePaintMenuChoosesByNumberOrByArrowsAndEnter) {
  startNewGame();
  Rows rows = guardedBoard();
  rows[5][5] = '3';
  setBoard(rows);
  key("c");
  key("enter");  // the brush on the cursor's candy: the colour row opens
  wait(0.6);
  ASSERT_TRUE(shows(state(), kLayerPaint));
  EXPECT_EQ(focusRound("tab"), (std::vector<std::string>{"btn_close", "colour_1", "colour_2", "colour_4", "colour_5"}))
      << "the close button above the row, then the row from the left";
  EXPECT_EQ(focusLine("left"), (std::vector<std::string>{"btn_close", "colour_5", "colour_4", "colour_2", "colour_1"}));
  walk({{"right", "colour_2"}, {"right", "colour_4"}, {"right", "colour_5"}, {"up", "btn_close"}});
  key("3");  // the third colour from the left: 4
  wait(0.5);
  EXPECT_FALSE(shows(state(), kLayerPaint));
  EXPECT_EQ(now()[5][5], '4');

  key("c");
  key("enter");
  wait(0.6);
  ASSERT_TRUE(shows(state(), kLayerPaint));
  key("down");  // from the close button to the nearest colour below it
  EXPECT_EQ(focus(), "colour_5");
  key("enter");
  wait(0.5);
  EXPECT_EQ(now()[5][5], '5');
}

// The pause screen and both kinds of message box: a question answered with
// its buttons, a plain message that any press closes.
TEST_F(Keys, ThePauseScreenAndTheMessageBoxesTakeTheKeys) {
  SaveManager::Instance()->SetNumData(SavNum_Level, 3);
  SaveManager::Instance()->WriteData();
  launch();
  wait(4.2);
  ASSERT_EQ(focus(), "btn_start");
  key("enter");  // a new game over a saved one asks first
  wait(0.6);
  ASSERT_TRUE(shows(state(), kLayerMsg));
  EXPECT_EQ(focusRound("tab"), (std::vector<std::string>{"btn_cancel", "btn_ok"})) << "a question starts on cancel";
  key("enter");
  wait(0.6);
  EXPECT_FALSE(shows(state(), kLayerMsg));
  EXPECT_EQ(SaveManager::Instance()->GetNumData(SavNum_Level), 3) << "cancelled: the saved game stays";
  EXPECT_EQ(focus(), "btn_start");
  key("enter");
  wait(0.6);
  key("right");
  ASSERT_EQ(focus(), "btn_ok");
  key("enter");
  ASSERT_GT(framesUntilInput(10), 0) << "OK did not start a new game";
  EXPECT_EQ(state()["level"], 1);

  key("p");
  wait(0.5);
  ASSERT_TRUE(shows(state(), kLayerPause));
  EXPECT_EQ(focusLine("down"),
            (std::vector<std::string>{"btn_continue", "btn_tuijian", "btn_pingjia", "btn_quit", "btn_music"}))
      << "top to bottom, as they stand";
  EXPECT_EQ(focusLine("up").back(), "btn_continue");
  key("enter");  // continue
  wait(0.5);
  EXPECT_FALSE(shows(state(), kLayerPause));
  EXPECT_TRUE(state()["input"].get<bool>());

  SaveManager::Instance()->SetNumData(SavNum_Bomb, 0);
  SaveManager::Instance()->SetNumData(SavNum_Diamond, 0);
  key("b");  // no bomb left and nothing to pay with: a plain message
  wait(0.6);
  ASSERT_TRUE(shows(state(), kLayerMsg));
  EXPECT_EQ(focus(), "(none)") << "a plain message has no buttons";
  key("enter");
  wait(0.6);
  EXPECT_FALSE(shows(state(), kLayerMsg));
  EXPECT_FALSE(play()->IsBombMode());
}

namespace {
struct NewPlayerKeys : Keys {
  NewPlayerKeys() { seenOpeners = false; }
};
}  // namespace

// What opens by itself for a new player takes the keys too: the day's
// claim and its reward, then the tutorial's dialogue and its question.
TEST_F(NewPlayerKeys, TheSignInAndTheTutorialGoByKeys) {
  wait(4.6);
  ASSERT_TRUE(shows(state(), kLayerSignIn));
  EXPECT_EQ(focusRound("tab"), (std::vector<std::string>{"btn_close", "btn_qiandao"}));
  key("tab");
  key("enter");  // claim
  wait(0.6);
  ASSERT_TRUE(shows(state(), kLayerReward));
  EXPECT_EQ(SaveManager::Instance()->GetNumData(SavNum_Diamond), 10);
  key("enter");  // the reward's close button
  wait(0.6);
  key("enter");  // the calendar's close button
  wait(0.6);
  ASSERT_EQ(state()["screens"], nlohmann::json::array({kLayerMainMenu}));
  key("enter");
  wait(5.0);
  int presses = 0;
  while (!state()["input"].get<bool>() && presses < 30) {
    if (shows(state(), kLayerSelect)) {
      EXPECT_EQ(focus(), "item_1") << "the question's first answer";
    }
    key("enter");
    wait(0.4);
    ++presses;
  }
  EXPECT_TRUE(state()["input"].get<bool>()) << "the tutorial did not end";
  EXPECT_GT(presses, 5);
}
