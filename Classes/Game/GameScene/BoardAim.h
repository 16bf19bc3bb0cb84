#pragma once
// Where a desktop player aims on the board, and what the board shows of it.
//
// Two ways to aim: the mouse pointer over the board with no button held
// (pointer mode, the only one a phone ever has, where nothing is shown), or
// the keyboard's cursor (keys mode: any key; the pointer moving or a touch
// goes back to pointer mode). Wherever the aim is, the board shows what a
// touch there would do: the group it clears and its points, or, with a
// tool armed, the bomb's square or the brush's candy. Nothing is shown while
// the board takes no touches, a clear is under way or a touch is held, and
// what is shown is worked out again only when the aim, the armed tool or the
// board has changed. The cursor's ring shows in keys mode while the board is
// in view.
#include <cstdint>
#include <optional>

#include "Game/GameScene/BoardMarks.h"
#include "eng/base/Types.h"

class BaseLayer;
class BaseTiledMap;

class BoardAim {
 public:
  enum class Tool { None, Bomb, Paint };
  // What the play layer tells every frame.
  struct Frame {
    BaseTiledMap* map = nullptr;
    bool boardTakesInput = false;  // input on, nothing on top, the level goes on
    bool boardInView = false;      // in play with nothing on top of the board
    Tool tool = Tool::None;
  };

  explicit BoardAim(BaseLayer& owner) : m_Marks(owner) {}

  // The pointer, in scene points, moved with no button held; or left.
  void PointerMoved(eng::Vec2 point);
  void PointerLeft() { m_Pointer.reset(); }
  // A finger or a mouse button is down (or up again).
  void TouchHeld(bool held);
  void KeyUsed() { m_Keys = true; }
  bool KeysMode() const { return m_Keys; }

  // The keyboard cursor: column and row, row 0 at the top.
  eng::Vec2 Cursor() const { return m_Cursor; }
  // The middle of the board: column C/2, row R/2, rounded down.
  void ResetCursor(const BaseTiledMap& map);
  // One cell on, wrapping at the board's edges.
  void MoveCursor(int columns, int rows, const BaseTiledMap& map);

  void Refresh(const Frame& frame);
  const BoardMarks& Marks() const { return m_Marks; }

 private:
  struct Shown {
    eng::Vec2 cell;
    Tool tool;
    uint64_t board;
    bool operator==(const Shown&) const = default;
  };
  std::optional<eng::Vec2> AimCell(BaseTiledMap& map) const;
  static uint64_t BoardSignature();

  BoardMarks m_Marks;
  std::optional<eng::Vec2> m_Pointer;
  eng::Vec2 m_Cursor;
  bool m_Keys = false;
  bool m_TouchHeld = false;
  std::optional<Shown> m_Shown;
};
