#pragma once
// The board registry: creates every piece, keeps it in a list by its
// registry tag, finds candies by cell through a grid buffer, frees pieces,
// fills a new board, and carries the board rules (clear, fall, collapse,
// level end, combos, fireworks and the bomb and shuffle tools).
//
// Rules live in three files: NpcManager.cpp (registry and grid buffer),
// NpcManagerClear.cpp (tap, clear, fall and collapse), NpcManagerRules.cpp
// (level end, combos, pass banner, fireworks, skills). What the rules decide
// (a group, the points, the fall, the draws of a board and of a shuffle) is
// BoardRules' answer on a mirror of the grid buffer; these files turn it into
// pieces that move, die and score on screen. NpcManagerPreview.cpp tells
// what a tap or a tool would do without doing it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Base/Registration.h"
#include "Game/GameScene/BoardRules.h"
#include "Game/GameScene/Npc.h"
#include "eng/base/Ref.h"

class BaseTiledMap;

// The board's timed steps: each comes back to the level it is played in
// (BoardLevel::BoardStep), which takes it on.
enum BoardStepTag {
  BoardTag_DropSound = 3,  // candies have fallen: the drop sound
  BoardTag_Firework = 4,   // the next firework of a combo
  BoardTag_Ready = 7,      // a new board has dropped in: it takes input
  BoardTag_CheckEnd = 8,   // is any group left? (Npc_DoFinshi)
  BoardTag_LevelEnd = 9,   // every candy has gone: the level's decision
};

// What the board asks of the level it is played in (the play layer's level
// flow, registered while it lives): the level's map, and timed steps.
class BoardLevel {
 public:
  // The level's tile map, or null: without it the board makes nothing.
  virtual BaseTiledMap* GetMap() const = 0;
  // After `delay` seconds the level receives `tag`; a step still pending
  // when the board is freed never arrives.
  virtual void BoardStep(float delay, BoardStepTag tag, const std::string& name) = 0;
  // Every piece is gone: what the level still had running for them goes.
  virtual void OnBoardFreed() = 0;
  // No group is left: the level's end has begun (the candies blink, the
  // decision follows), and nothing on the board can be played any more.
  virtual void OnBoardEnds() = 0;

 protected:
  ~BoardLevel() = default;
};

// Where the board's points go (the HUD, registered while it lives). Points
// reach the score through it; without it they are not shown or counted.
class BoardPoints {
 public:
  // A candy's points rise from one cell to another and then fly to the
  // score, where they are added.
  virtual void ShowCandyPoints(int points, eng::Vec2 fromCell, eng::Vec2 toCell) = 0;
  // A cleared group's total, shown at the tapped cell.
  virtual void ShowGroupSum(int sum, eng::Vec2 cell) = 0;
  // An end-of-level bonus: added to the score and shown.
  virtual void AddEndBonus(int bonus) = 0;

 protected:
  ~BoardPoints() = default;
};

class NpcManager {
 public:
  static NpcManager* Instance();
  // Its pieces go with it.
  ~NpcManager() { FreeAll(); }
  NpcManager(const NpcManager&) = delete;
  NpcManager& operator=(const NpcManager&) = delete;

  Registration SetLevel(BoardLevel* level) { return m_Level.Set(level); }
  BoardLevel* GetLevel() const { return m_Level.Get(); }
  Registration SetPoints(BoardPoints* points) { return m_Points.Set(points); }
  BoardPoints* GetPoints() const { return m_Points.Get(); }
  // The level's map, or null.
  BaseTiledMap* GetMap() const;

  Npc* Load(int id, eng::Vec2 position, NpcManagerTag tag);
  Npc* LoadByMapGrid(int id, eng::Vec2 cell, NpcManagerTag tag);
  // Unregisters a piece, stops its actions (none of its call-backs fires) and
  // takes it out of the map node; it is destroyed at once.
  void Free(Npc* npc);
  // The same for a piece that frees itself from its own call-back: it is
  // destroyed when the frame ends, not under its own running code.
  void FreeAtFrameEnd(Npc* npc);
  void FreeByMapGrid(eng::Vec2 cell, NpcManagerTag tag);
  void FreeAll();
  Npc* GetByMapGrid(eng::Vec2 cell, NpcManagerTag tag);
  // The first board candy at the cell whose death has not begun, or null.
  // Taps, clears and tools act on these only: a dying candy has been
  // scored already and is on its way out.
  Npc* GetLiveByMapGrid(eng::Vec2 cell);
  int GetCount(NpcManagerTag tag) const;
  // The pieces of one list in registration order, as plain pointers (the
  // list holds them).
  eng::PointerView<Npc> GetList(NpcManagerTag tag) const { return eng::PointerView<Npc>(m_Lists[tag]); }
  void Update(float dt);
  bool TouchPressed(eng::Vec2 point);
  bool TouchReleased(eng::Vec2 point);

  void MapBuffer_Init(eng::Size size);
  void MapBuffer_Free();
  void MapBuffer_Refresh();
  Npc* MapBuffer_Get(eng::Vec2 cell);
  void MapBuffer_Set(eng::Vec2 cell, Npc* npc);
  void MapBuffer_Clear();

  void Npc_InitShow();
  void Npc_DoTouch(eng::Vec2 cell);
  void Npc_DoClear(std::vector<eng::Vec2>* cells, eng::Vec2 origin);
  void Npc_DoClearMove(float duration);
  bool Npc_CheckClear();
  bool Npc_IsMove();

  void Npc_DoFinshi();
  // The end check after `delay` seconds, as a board step: whatever changed
  // the board without a clear (a shuffle, a recolour) may have left no group.
  void Npc_DoFinshiLater(float delay);
  void Npc_ShowComb(int cellCount);
  void Npc_ShowPass();
  void Npc_ShowYanHua(int count, bool start);
  void Npc_DoSkillRand();
  void Npc_DoSkillBomb(eng::Vec2 cell);

  // What a touch on `cell` would do now, and nothing changes: the cells it
  // would clear (or recolour) and their points. Empty when it would do
  // nothing: a lone candy, an empty cell, candies moving, the level over.
  struct Preview {
    std::vector<eng::Vec2> cells;
    int points = 0;
  };
  Preview Npc_PreviewTouch(eng::Vec2 cell);
  Preview Npc_PreviewBomb(eng::Vec2 cell);
  Preview Npc_PreviewPaint(eng::Vec2 cell);
  // Whether a clear is under way: a candy moves or dies.
  bool Npc_IsBusy();
  // The candy a touch on `cell` would take now: one lies there, nothing
  // moves, the level goes on; else null.
  Npc* Npc_TouchableAt(eng::Vec2 cell);

  // The draws of new boards and shuffles come from the game's shared source;
  // a seed gives them a source of their own, so the same seed fills the same
  // boards however long a menu was up before (tests and the sim host only).
  void SeedBoardDraws(std::optional<uint32_t> seed);

  int GetComboCount() const { return m_ComboCount; }
  bool IsPassShown() const { return m_PassShown; }
  bool IsFinished() const { return m_Finished; }
  int GetYanHuaLeft() const { return m_YanHuaLeft; }
  bool HasMapBuffer() const { return m_MapBuffer != nullptr; }

 private:
  friend class GameContext;
  NpcManager() = default;
  // Takes a piece out of its list and out of the tree; the list's reference
  // comes back (null when the piece is not registered).
  eng::RefPtr<Npc> Unregister(Npc* npc);
  // The grid buffer from the candies' positions; with `clearMarks` every
  // buffered candy's selection mark goes too (MapBuffer_Refresh).
  void MapBuffer_Rebuild(bool clearMarks);
  static void Detach(Npc& npc);
  eng::Vec2 BannerPosition();
  // The grid buffer, rebuilt, as colours: what the rules decide on. A
  // preview keeps the selection marks as they are (`clearMarks` false).
  BoardGrid& MirrorBoard(bool clearMarks = true);
  BoardDraws& Draws();

  class SharedDraws final : public BoardDraws {
   public:
    uint32_t Next() override;
  };

  Registered<BoardLevel*> m_Level;
  Registered<BoardPoints*> m_Points;
  std::array<std::vector<eng::RefPtr<Npc>>, NpcManagerTag_Count> m_Lists;
  Npc*** m_MapBuffer = nullptr;  // [row][column], BaseUtil block array
  int m_BufferColumns = 0, m_BufferRows = 0;
  int m_ComboCount = 0;
  bool m_PassShown = false;
  bool m_Finished = false;
  int m_YanHuaLeft = 0;

  // Work buffers of the rules, kept so a tap or a fall allocates nothing new.
  BoardGrid m_Mirror;
  BoardGroupSearch m_GroupSearch;
  std::vector<BoardCell> m_Group;
  std::vector<eng::Vec2> m_GroupCells;
  std::vector<BoardMove> m_Moves;
  std::vector<BoardRules::NewCandy> m_NewCandies;
  std::vector<Npc*> m_ShufflePool;
  std::vector<uint8_t> m_ShuffleTaken;
  std::vector<std::pair<int, int>> m_ShufflePairs;
  SharedDraws m_SharedDraws;
  std::optional<SeededBoardDraws> m_SeededDraws;
};
