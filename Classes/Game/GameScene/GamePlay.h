#pragma once
// The play layer: the only child of the only scene and the parent of all the
// player sees. It owns the HUD layouts, the level's map holder, the script
// overlays and every screen layer (by layer id) as children, holds the only
// touch, key and pointer listeners, and routes input and frames.
//
// Three parts of it are objects of their own, which it owns and calls:
//   PlayHud    the HUD: shown score and its count-up, flying points, bonus, tips
//   LevelFlow  the level: map, intro, board fill, end checks, decision
//   BoardAim   a desktop player's aim over the board and what it shows
// The HUD and the level flow are what the board talks to (BoardPoints,
// BoardLevel); the play layer keeps the names its operations on them have
// always had as one-line forwards (below).
//
// The screens and the script commands talk to the play layer through small
// interfaces of their own (ScreenOwner, ScriptOverlays), so none of them needs
// this header. Its own operations are spread over files by concern:
//   GamePlay.cpp         life, frame and input routing, back key
//   GamePlayScreens.cpp  the registry of screen layers and its table
//   GamePlayInput.cpp    play touches and the tool buttons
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
#include "Game/GameScene/LevelFlow.h"
#include "Game/GameScene/MenuLayer.h"
#include "Game/GameScene/NpcManager.h"
#include "Game/GameScene/PlayHud.h"
#include "Game/GameScene/SaveManager.h"
#include "Game/GameScript/ScriptFunc.h"
#include "eng/base/Ref.h"
#include "eng/input/ListenerHandle.h"

class BaseTiledMap;

class GamePlay : public BaseLayer, public ScreenOwner, public ScriptOverlays, private LevelEvents {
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
  // refresh, a best to write, the score counting up, the screen or overlay
  // that gets the frame.
  double UpdateDue() const override;
  void TouchAllBegan(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
  void TouchAllEnded(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
  void TouchAllCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
  void TouchAllMoved(const std::vector<eng::Touch*>& touches, eng::Event* event) override;
  void uiLastFrameCallFun(const std::string& name) override;
  void uiFrameEventCallFun(const UiFrameEvent* frame, const std::string& name) override;
  void arMovementEventCallFun(eng::Armature* armature, eng::MovementEventType type, const std::string& movementId,
                              const std::string& name) override;
  void arFrameEventCallFun(eng::Bone* bone, const std::string& eventName, int originFrame, int currentFrame,
                           const std::string& name) override;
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

  // ---- level flow (LevelFlow) --------------------------------------------------
  void Map_Init(const std::string& mapFile, const std::string&) { m_Level.LoadMap(mapFile); }
  void Map_Free() { m_Level.FreeMap(); }
  void Map_Update(float) {}
  void Map_InitNpc() {}
  void Map_Restart() override { m_Level.Restart(); }
  void Npc_Init() { m_Level.DealBoard(); }
  void Npc_Update(float dt) { NpcManager::Instance()->Update(dt); }
  void Npc_Free() { NpcManager::Instance()->FreeAll(); }
  void PlayMenu_GameFinish() { m_Level.Decide(); }
  // The HUD's back button, the back key in play and the pause menu's quit:
  // the candies go, the level's points with them, and the main menu comes up
  // over the HUD and the map. Not while the result screen is up: it is
  // answered first, so it never sits over the main menu.
  void BackToMainMenu() override;

  // ---- play input ------------------------------------------------------------
  int GetTouchDir(eng::Vec2 start, eng::Vec2 end);

  // ---- HUD (PlayHud) -----------------------------------------------------------
  // A level begins: its target, the HUD's texts, the intro (LevelFlow::Begin).
  void PlayMenuInit() { m_Level.Begin(); }
  void PlayMenuUpdateUI() { m_Hud.RequestRefresh(); }
  void PlayMenuUpdate(float) { m_Hud.Update(); }
  bool PlayMenuUpdateDue() const { return m_Hud.UpdateDue(); }
  void PlayMenuAddScoreShow(int score, eng::Vec2 fromCell, eng::Vec2 toCell) {
    m_Hud.ShowCandyPoints(score, fromCell, toCell);
  }
  eng::Vec2 PlayMenuGetScorePos() { return m_Hud.ScorePlace(); }
  void PlayMenuAddScoreShowSum(int sum, eng::Vec2 cell) { m_Hud.ShowGroupSum(sum, cell); }
  void PlayMenuFinshiJiangLiShow(int bonus) { m_Hud.AddEndBonus(bonus); }
  void PlayMenuShowTips(bool show, const std::string& text) { m_Hud.ShowTips(show, text); }
  const PlayHud& Hud() const { return m_Hud; }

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
  // The running script goes, with its dialogue box and choice list.
  void EndScript();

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
  BaseTiledMap* GetMap() const { return m_Level.GetMap(); }
  // The board has dropped in and takes input.
  bool IsGameInitSucc() const { return m_Level.BoardTakesInput(); }
  bool IsBombMode() const { return m_Armed == SavNum_Bomb; }
  bool IsPaintMode() const { return m_Armed == SavNum_Paint; }
  int GetTouchDirection() const { return m_touchDir; }

 private:
  // The main menu goes and play begins: the play screen, then the level.
  void StartPlay();
  // The play screen: the HUD, the map, the dialogue box.
  void LoadPlayScreen();
  // At start-up, a level that ended below its target and whose result was
  // never answered (the game was closed on it) comes back as it stood, its
  // result screen over it in place of the main menu. False when there is none.
  bool ReopenEndedLevel();
  // What the level flow tells (LevelEvents): a level begins or ends (unused
  // tools give their use back), a board comes (the cursor to its middle), the
  // board takes input (the tutorial starts for a player who has not seen it).
  void OnLevelBegins() override { GiveBackUnusedTools(); }
  void OnLevelEnds() override { GiveBackUnusedTools(); }
  void OnNewBoard(const BaseTiledMap& map) override { m_Aim.ResetCursor(map); }
  void OnBoardReady() override;
  // Once after start-up, when the loading screen has gone: the sign-in
  // calendar opens by itself on the first start of a day with a claim due.
  void OpenSignInIfDue();
  // Arms the bomb or the paint brush, paid once (held until it fires): a
  // press on the armed tool, or any press once the level's end has begun,
  // does nothing; a use that cannot be paid says so. One tool is armed at a
  // time: the other one gives its use back and this one replaces it.
  void ArmTool(SavNumIndex slot);
  // Pays and arms; false when the use cannot be paid.
  bool HoldTool(SavNumIndex slot);
  // The armed tool, if any, gives its use back and the tip goes.
  void DisarmTool();
  // The armed tool fires: it is disarmed and its payment handed on.
  SkillPaid TakeArmedPayment();
  void UseShuffle();
  // The armed tool and an open colour choice that were paid for and never
  // used give their use back (leaving play, a level's end, a new level).
  void GiveBackUnusedTools();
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
  // The back key (a phone's, a desktop's Escape): the innermost thing goes first.
  void OnBackKey();
  void BackOnMainMenu();
  // The scripts' dialogue or choice list is up: the tutorial asks whether
  // to leave it for good, any other script ends at once. False when neither is up.
  bool BackOnScriptOverlay();
  // Keys that press as a touch does: down with the key, up with it, at one
  // point (the focused button, the cursor's cell, a tool's button).
  static bool IsPressingKey(eng::KeyCode key);
  void KeyPressDown(eng::KeyCode key);
  void KeyPressUp();
  std::optional<eng::Vec2> KeyPressPoint(eng::KeyCode key);
  // Arrows and Tab: the focus on the screen on top, else the board's cursor.
  void KeyMove(eng::KeyCode key);
  void PlayBoardTouch(eng::Vec2 point);
  BaseLayer* ScreenLayerAt(int id);
  // Where the paint menu stands for a candy at `candyY`: above it, or below
  // it when above would reach into the HUD; never over it.
  float PaintMenuY(BaseLayer& menu, float candyY);

  // The parts, the HUD first: the level flow uses it.
  PlayHud m_Hud{*this};
  LevelFlow m_Level{*this, m_Hud, *this};
  BoardAim m_Aim{*this};

  // Play input: the touch on the play screen and the armed tools.
  int m_PressedTag = 0;
  eng::Vec2 m_TouchStart;
  int m_touchDir = 0;
  // The armed tool (the bomb's or the brush's slot) and how it was paid.
  std::optional<SavNumIndex> m_Armed;
  SkillPaid m_ArmedPaid = SkillPaid::None;
  bool m_StartOpenersDue = true;  // until the loading screen has gone

  // A desktop player's pointer and keys.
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

  // Last, so they are taken back first: who the screens and the script
  // commands talk to, and GamePlay::Instance().
  Registration m_AsInstance, m_AsScreenOwner, m_AsScriptOverlays;
};
