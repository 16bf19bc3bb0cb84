#pragma once
// Small helpers for play tests on the harness: board layouts, touches at
// named nodes and cells, the sounds heard and a button's look.
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Base/BaseLayer.h"
#include "Base/CSVFileReader.h"
#include "BoardModel.h"
#include "Game/GameScene/GamePlayIds.h"
#include "GameHarness.h"
#include "eng/audio/AudioEngine.h"
#include "eng/input/EventDispatcher.h"
#include "eng/render/TextureCache.h"
#include "eng/scene/Director.h"
#include "eng/ui/Text.h"
#include "eng/ui/Timeline.h"

namespace play_test {

// Colours 2 to 5 laid so that no two neighbours match.
inline board_model::Rows noGroups() {
  board_model::Rows rows(10, std::string(10, '.'));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) rows[y][x] = char('2' + (x + 2 * y) % 4);
  return rows;
}

// The points a level adds to its target, as the shipped table says.
inline int levelPoints(int level) { return CSVFileReader::Instance()->GetTableDataInt(CSVTable_MapLevel, level, 2); }

inline board_model::Rows emptyBoard() { return board_model::Rows(10, std::string(10, '.')); }

// No group but a pair of 1s at the top right, which no clear or recolour
// elsewhere on a board of noGroups() can take away: the level goes on.
inline board_model::Rows guardedBoard() {
  board_model::Rows rows = noGroups();
  rows[0].replace(8, 2, "11");
  return rows;
}

inline bool shows(const nlohmann::json& s, int id) {
  const auto& v = s["screens"];
  return std::find(v.begin(), v.end(), id) != v.end();
}

inline int played(const std::string& file) {
  int n = 0;
  for (const auto& c : eng::AudioEngine::instance().recordedCalls())
    n += c.op == eng::AudioOp::PlayEffect && c.file == file;
  return n;
}

// The frame a button's timeline shows: 0 for "an0", 1 for "an1"; -1 without one.
inline int lookOf(eng::Node* node) {
  eng::Timeline* tl = node ? eng::Timeline::find(node, BaseLayer::kTimelineTag) : nullptr;
  return tl ? tl->getCurrentFrame() : -1;
}

// A text label's string, or "<no text>" for a node that is none.
inline std::string textOf(eng::Node* node) {
  auto* text = dynamic_cast<eng::Text*>(node);
  return text ? text->getString() : "<no text>";
}

// The visible texts under a node.
inline std::vector<eng::Text*> textsOn(eng::Node* node) {
  std::vector<eng::Text*> out;
  if (!node || !node->isVisible()) return out;
  if (auto* text = dynamic_cast<eng::Text*>(node)) out.push_back(text);
  for (eng::Node* child : node->getChildren())
    for (eng::Text* t : textsOn(child)) out.push_back(t);
  return out;
}

// How tall a text's letters are in its own picture: the rows from the
// highest to the lowest that hold a pixel more than half opaque.
inline int inkRows(const eng::Text& text) {
  const eng::TextStyle style{text.getFontName(), text.getFontSize(), {255, 255, 255, 255}};
  eng::Texture* texture = eng::TextureCache::instance().textTexture(text.getString(), style);
  SDL_Surface* s = texture ? texture->surface() : nullptr;
  if (!s || s->format->BytesPerPixel != 4) return 0;
  int top = -1, bottom = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      uint8_t r, g, b, a;
      SDL_GetRGBA(*reinterpret_cast<const uint32_t*>(row + 4 * x), s->format, &r, &g, &b, &a);
      if (a > 127) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
  }
  return top < 0 ? 0 : bottom - top + 1;
}

// The texts on a screen (shown in the 720 x 1280 design window) whose
// letters would be under 14 pixels tall in the 396 x 704 window the game
// opens on a 1366 x 768 laptop screen (0.55 of the design), with their height there.
inline std::vector<std::string> textsSmallerInALaptopsWindow(eng::Node* screen) {
  constexpr float kLaptopWindow = 396.0f / 720.0f, kReadable = 14;
  std::vector<std::string> small;
  for (eng::Text* text : textsOn(screen)) {
    const float height = text->getContentSize().height;
    const float scale =
        height > 0 ? (text->convertToWorldSpace({0, height}).y - text->convertToWorldSpace({0, 0}).y) / height : 0;
    const float drawn = inkRows(*text) * scale * kLaptopWindow;
    if (drawn < kReadable) small.push_back(text->getName() + " \"" + text->getString() + "\" " + std::to_string(drawn));
  }
  return small;
}

inline void touch(eng::TouchPhase phase, eng::Vec2 at) {
  eng::Director::instance().getEventDispatcher().dispatchTouch(phase, 0, at);
}

// The harness with touches that begin and end at different places.
struct PlayFixture : GameHarness {
  eng::Vec2 nodeAt(const std::string& path) {
    auto p = game->nodeCentre(path);
    EXPECT_TRUE(p.has_value()) << path;
    return p.value_or(eng::Vec2());
  }
  eng::Vec2 cellAt(int column, int row) {
    auto p = game->cellCentre(column, row);
    EXPECT_TRUE(p.has_value()) << column << ", " << row;
    return p.value_or(eng::Vec2());
  }
  // Pressed at `from`, one frame, released at `to`.
  void drag(eng::Vec2 from, eng::Vec2 to) {
    touch(eng::TouchPhase::Began, from);
    frames(1);
    touch(eng::TouchPhase::Ended, to);
  }
  board_model::Rows now() { return state()["board"].get<board_model::Rows>(); }
  // A desktop's key by its script name, pressed and released.
  void key(const std::string& name) { run("key " + name); }
  // The mouse over the middle of a cell, no button held.
  void hoverCell(int column, int row) {
    const eng::Vec2 at = cellAt(column, row);
    run("hover " + std::to_string(at.x) + " " + std::to_string(at.y));
  }
  // A board left with one pair and no other group: the pair's tap ends the
  // level far below its target, and the result screen is up.
  void failLevel() {
    board_model::Rows rows = emptyBoard();
    rows[9] = "1123452345";
    setBoard(rows);
    tapCell(0, 9);
    wait(6.0);
    ASSERT_TRUE(shows(state(), kLayerResult)) << "the level did not fail";
  }
};

// A player on a new save: the sign-in calendar and the tutorial open by themselves.
struct NewPlayer : PlayFixture {
  NewPlayer() { seenOpeners = false; }
  // Past the calendar to the first board, where the tutorial talks.
  void toTheTutorial() {
    wait(4.2);
    run("tap-node 15/btn_close");
    wait(0.3);
    run("tap-node 10/btn_start");
    ASSERT_GT(framesUntilInput(10), 0);
    frames(1);
    ASSERT_EQ(state()["screens"], nlohmann::json::array({kLayerDialog}));
  }
};

}  // namespace play_test
