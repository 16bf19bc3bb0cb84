#pragma once
// The play layer: the only child of the only scene and the parent of all the
// player sees. It owns the HUD, the level's map, the flying score labels, the
// script overlays and every screen layer (by layer id), holds the only touch
// and key listeners, routes input and frames, and runs the level flow.
//
// It is what the screens, the board and the script commands talk to, each
// through a small interface of its own (ScreenHost, BoardHost, ScriptHost),
// so none of them needs this header.
//
// Its operations are spread over files by concern:
//   GamePlay.cpp         life, frame and input routing, back key
//   GamePlayScreens.cpp  the registry of screen layers and its table
//   GamePlayLevel.cpp    map, board start and free, level decision, action tags
//   GamePlayInput.cpp    play touches and the tool buttons
//   GamePlayHud.cpp      HUD texts, count-up, flying and sum labels, tips
//   GamePlayOverlay.cpp  dialogue box, choice list, tutorial hook
//   GamePlayOpeners.cpp  what opens by itself: sign-in, tutorial, pause
//   GamePlayAim.cpp      the pointer over the board, the pressed candy, the
//                        keyboard's marks, the window title
//   GamePlayKeys.cpp     the keyboard: focus on screens, the board's keys
#include <optional>
#include <string>
#include <vector>

#include "Base/BaseLayer.h"
#include "Base/Registration.h"
#include "Game/GameScene/BoardAim.h"
#include "Game/GameScene/GamePlayIds.h"
#include "Game/GameScene/MenuLayer.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/SaveManager.h"
#include "Game/GameScript/ScriptFunc.h"
#include "eng/base/Ref.h"
#include "eng/input/ListenerHandle.h"
#include "eng/scene/ClippingNode.h"

class BaseTiledMap;

class GamePlay : public BaseLayer, public ScreenHost, public BoardHost, public ScriptHost {
 public:
  static GamePlay* create();
  static eng::Scene* createScene();
  static GamePlay* Instance();

  GamePlay();
  ~GamePlay() override;

  void onEnter() override;
  void onExit() override;
  void onKeyPressed(eng::KeyCode key, eng::Event* event) override;
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

  void Update(float dt) override;
  // Due while what Update hands on has work: the save data's and the HUD's
  // refresh, the score counting up, the screen or overlay that gets the frame.
  double UpdateDue() const override;
  void TouchAllBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
  void TouchAllEnded(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
  void TouchAllCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
  void TouchAllMoved(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
  void uiLastFrameCallFun(const std::string& name) override;
  void uiFrameEventCallFun(const UiFrameEvent* frame, const std::string& name) override;
  void arMovementEventCallFun(eng::Armature* armature, eng::MovementEventType type,
                              const std::string& movementId, const std::string& name) override;
  void arFrameEventCallFun(eng::Bone* bone, const std::string& eventName, int originFrame,
                           int currentFrame, const std::string& name) override;
  void actCallFun(eng::Node* node, int tag, const std::string& name) override;

  void InitRes();
  void FreeRes();

  // ---- layer registry --------------------------------------------------------
  BaseLayer* MenuShow(int id) override;
  void MenuRemove(int id) override;
  int MenuIsShow(int id);
  // The topmost visible screen layer (ids 21 down to 9), or null.
  BaseLayer* TopScreen();
  // Who gets a touch: the top screen, else a shown script overlay; null
  // when the play screen itself handles it.
  BaseLayer* TouchTarget();

  // ---- level flow ------------------------------------------------------------
  void Map_Init(const std::string& mapFile, const std::string& bgMapFile);
  void Map_Free();
  void Map_Update(float dt);
  void Map_InitNpc();
  void Map_Restart() override;
  void Npc_Init();
  void Npc_Update(float dt);
  void Npc_Free();
  void PlayMenu_GameFinish();
  // The HUD's back button, the back key in play and the pause menu's quit:
  // the candies go and the main menu comes up over the HUD and the map.
  void BackToMainMenu() override;

  // ---- play input ------------------------------------------------------------
  int GetTouchDir(eng::Vec2 start, eng::Vec2 end);

  // ---- HUD -------------------------------------------------------------------
  void PlayMenuInit();
  void PlayMenuUpdateUI();
  void PlayMenuUpdate(float dt);
  // The HUD has a refresh to make or a score still counting up.
  bool PlayMenuUpdateDue();
  void PlayMenuAddScoreShow(int score, eng::Vec2 fromCell, eng::Vec2 toCell) override;
  eng::Vec2 PlayMenuGetScorePos();
  void PlayMenuAddScoreShowSum(int sum, eng::Vec2 cell) override;
  void PlayMenuFinshiJiangLiShow(int bonus) override;
  void PlayMenuShowTips(bool show, const std::string& text);

  // ---- script overlays -------------------------------------------------------
  void DialogInit();
  void DialogShow(const std::string& name, const std::string& text, const std::string& head) override;
  void DialogHidden();
  void DialogMoveUp();
  void DialogMoveDown();
  void SelectInit() override;
  void SelectAdd(const std::string& text, const std::string& action, const std::string& marker) override;
  void SelectShow() override;
  void SelectRemove() override;
  int DoTeach();

  // ---- what opens by itself ----------------------------------------------------
  // The application came back from the background: during play the pause
  // menu opens, with the board waiting under it.
  void OnEnterForeground();
  // The desktop's pause key: opens the pause menu during play, closes it.
  void TogglePause();
  // Play is on: the HUD is up and the main menu is not shown.
  bool IsInPlay();

  // ---- a desktop player's aim and keys ------------------------------------------
  // The pointer over the window with no button held, in scene points; and
  // when it leaves the window.
  void OnMouseMoved(eng::Vec2 point);
  void OnMouseLeft();
  // The keyboard cursor (column, row) and the marks on the board.
  eng::Vec2 GetCursor() const { return m_Aim.Cursor(); }
  const BoardAim& GetAim() const { return m_Aim; }
  // The name of what Enter presses on the screen or overlay on top (its
  // focused button), or nothing when none is up or it has no buttons.
  std::optional<std::string> FocusName();

  // ---- what other parts of the game read -------------------------------------
  BaseTiledMap* GetMap() const override { return m_Map.get(); }
  bool IsGameInitSucc() const { return m_GameInitSucc; }
  bool IsBombMode() const { return m_BombMode; }
  bool IsPaintMode() const { return m_PaintMode; }
  int GetShownScore() const { return m_ShownScore; }
  int GetBonusTotal() const { return m_BonusTotal; }
  int GetTouchDirection() const { return m_touchDir; }

  // The board's timed steps run on a clock node of the current board, so
  // that freeing the board also drops steps still pending for it.
  void BoardStep(float delay, PlayActionTag tag, const std::string& name) override;
  // Called when the board is freed: pending board steps and the score labels
  // still flying for it are dropped, so nothing of it reaches a later board.
  void OnBoardFreed() override;

 private:
  // The main menu goes and play begins: the HUD, the map, the dialogue box.
  void StartPlay();
  // The board has dropped in: it takes input, the tutorial starts for a
  // player who has not seen it, and a board dealt without a group ends.
  void OnBoardReady();
  // Once after start-up, when the loading screen has gone: the sign-in
  // calendar opens by itself on the first start of a day with a claim due.
  void OpenSignInIfDue();
  // Arms the bomb or the paint brush, paid once: a press on the armed tool,
  // or any press once the level's end has begun, does nothing; a use that
  // cannot be paid says so.
  void ArmTool(SavNumIndex slot);
  void UseShuffle();
  // Armed tools and an open colour choice that were paid for and never used
  // give their use back (leaving play, a new level).
  void GiveBackUnusedTools();
  // Passing the last level: a message says all are done, and the game goes
  // on at level 1 once it is closed. False when no message could be shown.
  bool ShowAllLevelsDone(int levels);
  bool IsPlayScreenButtonReleased(const char* name, eng::Vec2 point);
  void PlayTouchBegan(eng::Vec2 point);
  void PlayTouchMoved(eng::Vec2 point);
  void PlayTouchEnded(eng::Vec2 point);
  // The candy under a touch shows it is pressed; the press follows the touch
  // and goes when it ends. It changes nothing of what the touch does.
  void PressCandyAt(eng::Vec2 point);
  void ReleasePressedCandy();
  // Every frame: the marks of the aim and the focus, the window's title.
  void UpdateAim();
  void UpdateWindowTitle();
  // Keys that press as a touch does: down with the key, up with it, at one
  // point (the focused button, the cursor's cell, a tool's button).
  static bool IsPressingKey(eng::KeyCode key);
  void KeyPressDown(eng::KeyCode key);
  void KeyPressUp();
  std::optional<eng::Vec2> KeyPressPoint(eng::KeyCode key);
  // Arrows and Tab: the focus on the screen on top, else the board's cursor.
  void KeyMove(eng::KeyCode key);
  void PlayBoardTouch(eng::Vec2 point);
  void LevelIntroStep(PlayActionTag tag);
  void ScoreLabelStep(eng::Node* label, PlayActionTag tag);
  void ShowScaledText(const char* name, const std::string& text, float fromScale);
  BaseLayer* ScreenLayerAt(int id);
  // While a new board drops in, its candies show only below the HUD's
  // lowest edge above the board: they come out from under it.
  void ClipBoardBelowHud(bool on);
  float HudEdgeAboveBoard();
  // `at` (play layer space) moved just enough that `label`, at `scale`,
  // shows whole on the screen.
  eng::Vec2 KeepOnScreen(eng::Node* label, eng::Vec2 at, float scale);
  // Where the paint menu stands for a candy at `candyY`: above it, or below
  // it when above would reach into the HUD; never over it.
  float PaintMenuY(BaseLayer& menu, float candyY);

  // Fields of the play layer, in order.
  int m_PressedTag = 0;
  eng::Vec2 m_TouchStart;
  int m_touchDir = 0;
  bool m_HudRefresh = false;
  eng::RefPtr<BaseTiledMap> m_Map;
  eng::RefPtr<eng::ClippingNode> m_MapHolder;
  int m_ShownScore = 0;
  int m_BonusTotal = 0;
  bool m_BombMode = false;
  bool m_PaintMode = false;
  bool m_GameInitSucc = false;
  SkillPaid m_BombPaid = SkillPaid::None;
  SkillPaid m_PaintPaid = SkillPaid::None;
  bool m_StartOpenersDue = true;  // until the loading screen has gone

  eng::RefPtr<eng::Node> m_BoardClock;  // child of this layer while a board exists
  std::vector<eng::WeakRef<eng::Node>> m_FlyingLabels;
  // Where the HUD layout puts the score, read once per loaded HUD.
  std::optional<eng::Vec2> m_ScoreHome;

  BoardAim m_Aim{*this};
  eng::ListenerHandle m_MouseListener;
  eng::WeakRef<Npc> m_PressedCandy;
  eng::WeakRef<MenuLayer> m_FocusShownOn;  // whose focus ring shows
  // The touch a pressing key makes while it is held, the key and the point.
  eng::RefPtr<eng::Touch> m_KeyTouch;
  eng::KeyCode m_KeyTouchKey = eng::KeyCode::None;
  eng::Vec2 m_KeyTouchAt;
  // What the window's title shows: (level, score) in play, nothing else.
  std::optional<std::pair<int, int>> m_TitleShows;
  bool m_TitleSet = false;

  // Last, so they are taken back first: who the screens, the board, the
  // script commands and the save's refresh talk to, and GamePlay::Instance().
  Registration m_AsInstance, m_AsScreenHost, m_AsBoardHost, m_AsScriptHost, m_SaveRefresh;
};
