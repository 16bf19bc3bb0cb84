#pragma once
// The flow of a level: its map, the intro (the level's number and target fly
// in and out), the board dropping in, the end checks and the decision (the
// next level, or the result screen).
//
// A part of the play layer, as BoardAim is: the play layer owns it, calls it
// and hears from it at three moments (LevelEvents). It is the level the
// board is played in (BoardLevel): the board's timed steps run on a clock
// node of the current board and come back here, so freeing the board drops
// the steps still pending for it. Its own timed steps come back here too.
#include <string>

#include "Base/PartSteps.h"
#include "Base/Registration.h"
#include "Game/GameScene/NpcManager.h"
#include "eng/base/Ref.h"
#include "eng/scene/ClippingNode.h"

class BaseLayer;
class BaseTiledMap;
class PlayHud;

// What the level flow tells the play layer around it.
class LevelEvents {
 public:
  // A level begins, a new one or the same again: tools paid for and unused
  // give their use back.
  virtual void OnLevelBegins() = 0;
  // The level's end has begun: nothing armed can fire any more.
  virtual void OnLevelEnds() = 0;
  // A board is about to drop in on `map`.
  virtual void OnNewBoard(const BaseTiledMap& map) = 0;
  // The new board takes input (the tutorial may start).
  virtual void OnBoardReady() = 0;

 protected:
  ~LevelEvents() = default;
};

class LevelFlow final : public BoardLevel, private StepReceiver {
 public:
  // `owner` is the play layer: the map holder and the board's clock are its
  // children, the intro's texts are in its HUD layout.
  LevelFlow(BaseLayer& owner, PlayHud& hud, LevelEvents& events);

  // The level's map in a holder of the play layer (layer id 2); a map that
  // cannot be loaded, or of more than 64 cells a side, leaves play without
  // a board (logged).
  void LoadMap(const std::string& mapFile);
  void FreeMap();
  BaseTiledMap* GetMap() const override { return m_Map.get(); }

  // The level in the save data begins: its target, then the intro; the
  // board drops in when the intro is over (at once without intro texts).
  void Begin();
  // The same level again, the music restarted.
  void Restart();
  // A new board drops in; it takes input once it has landed.
  void DealBoard();
  // The level is over and its points count: the target reached goes on to
  // the next level (after the last, a message first, then level 1); else
  // the result screen, the level remembered in the save as ended below its
  // target until the screen is answered.
  void Decide();
  // At a start, the level of the save as it stood when it ended below
  // `target`: its texts and target in the HUD and no board, for the result
  // screen to answer.
  void ShowEnded(int target);
  // The board has dropped in and takes input.
  bool BoardTakesInput() const { return m_BoardReady; }

  // The lowest edge of the HUD above the board, in world points.
  float HudEdgeAboveBoard();

  // BoardLevel: the board's steps on the current board's clock.
  void BoardStep(float delay, BoardStepTag tag, const std::string& name) override;
  void OnBoardFreed() override;
  void OnBoardEnds() override { m_Events.OnLevelEnds(); }

 private:
  void OnStep(eng::Node* node, int tag) override;
  void IntroStep(int tag);
  // The intro's texts wait off the screen, on the right.
  void PlaceIntroOffScreen(eng::Node* showLevel, eng::Node* showTarget);
  void BoardReady();
  // While a new board drops in, its candies show only below the HUD's
  // lowest edge above the board: they come out from under it.
  void ClipBoardBelowHud(bool on);
  // Passing the last level: a message says all are done, and the game goes
  // on at level 1 once it is closed. False when no message could be shown.
  bool ShowAllLevelsDone(int levels);

  BaseLayer& m_Owner;
  PlayHud& m_Hud;
  LevelEvents& m_Events;
  PartSteps m_Steps{*this};
  eng::RefPtr<BaseTiledMap> m_Map;
  eng::RefPtr<eng::ClippingNode> m_MapHolder;
  eng::RefPtr<eng::Node> m_BoardClock;  // child of the play layer while a board exists
  bool m_BoardReady = false;
  Registration m_AsBoardLevel;
};
