#pragma once
// The play layer: the only child of the only scene and the parent of all the
// player sees. It owns the HUD, the level's map, the flying score labels, the
// script overlays and every screen layer (by layer id), holds the only touch
// and key listeners, routes input and frames, and runs the level flow.
//
// Its operations are spread over files by concern:
//   GamePlay.cpp         life, layer registry, frame and input routing, back key
//   GamePlayLevel.cpp    map, board start and free, level decision, action tags
//   GamePlayInput.cpp    play touches and the tool buttons
//   GamePlayHud.cpp      HUD texts, count-up, flying and sum labels, tips
//   GamePlayOverlay.cpp  dialogue box, choice list, tutorial hook
#include <string>
#include <vector>

#include "Base/BaseLayer.h"
#include "eng/base/Ref.h"

class BaseTiledMap;

// Layer ids: tag and z-order of the play layer's children.
enum GameLayerId {
  kLayerHudBg = 1,
  kLayerMap = 2,
  kLayerHud = 3,
  kZFlyingLabels = 4,
  kLayerDialog = 6,
  kLayerSelect = 7,
  kLayerPaint = 9,
  kLayerMainMenu = 10,
  kLayerHelp = 11,
  kLayerExit = 12,
  kLayerResult = 13,
  kLayerPause = 14,
  kLayerMsg = 17,
  kLayerLoadRes = 20,
  kLayerLoad = 21,
};

class GamePlay : public BaseLayer {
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
  BaseLayer* MenuShow(int id);
  void MenuRemove(int id);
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
  void Map_Restart();
  void Npc_Init();
  void Npc_Update(float dt);
  void Npc_Free();
  void PlayMenu_GameFinish();

  // ---- play input ------------------------------------------------------------
  int GetTouchDir(eng::Vec2 start, eng::Vec2 end);

  // ---- HUD -------------------------------------------------------------------
  void PlayMenuInit();
  void PlayMenuUpdateUI();
  void PlayMenuUpdate(float dt);
  void PlayMenuAddScoreShow(int score, eng::Vec2 fromCell, eng::Vec2 toCell);
  eng::Vec2 PlayMenuGetScorePos();
  void PlayMenuAddScoreShowSum(int sum, eng::Vec2 cell);
  void PlayMenuFinshiJiangLiShow(int bonus);
  void PlayMenuShowTips(bool show, const std::string& text);

  // ---- script overlays -------------------------------------------------------
  void DialogInit();
  void DialogShow(const std::string& name, const std::string& text, const std::string& head);
  void DialogHidden();
  void DialogMoveUp();
  void DialogMoveDown();
  void SelectInit();
  void SelectAdd(const std::string& text, const std::string& action, const std::string& marker);
  void SelectShow();
  void SelectRemove();
  int DoTeach();

  // ---- what other parts of the game read -------------------------------------
  BaseTiledMap* GetMap() const { return m_Map; }
  // The live play layer's map, or null (no play layer, or no map yet).
  static BaseTiledMap* CurrentMap() { return g_Instance ? g_Instance->m_Map : nullptr; }
  bool IsGameInitSucc() const { return m_GameInitSucc; }
  bool IsBombMode() const { return m_BombMode; }
  bool IsPaintMode() const { return m_PaintMode; }
  int GetShownScore() const { return m_ShownScore; }
  int GetBonusTotal() const { return m_BonusTotal; }
  int GetTouchDirection() const { return m_touchDir; }

  // Timed steps of the current board run on this node, so that freeing the
  // board (NpcManager::FreeAll) also drops steps still pending for it.
  eng::Node* BoardClock();
  // Called when the board is freed: pending board steps and the score labels
  // still flying for it are dropped, so nothing of it reaches a later board.
  void OnBoardFreed();

 private:
  bool IsPlayScreenButtonReleased(const char* name, eng::Vec2 point);
  void PlayTouchBegan(eng::Vec2 point);
  void PlayTouchEnded(eng::Vec2 point);
  void PlayBoardTouch(eng::Vec2 point);
  void LevelIntroStep(int tag);
  void ScoreLabelStep(eng::Node* label, int tag);
  void ShowScaledText(const char* name, const std::string& text, float fromScale);
  BaseLayer* ScreenLayerAt(int id);

  // Fields of the play layer, in order.
  int m_PressedTag = 0;
  eng::Vec2 m_TouchStart;
  int m_touchDir = 0;
  bool m_HudRefresh = false;
  BaseTiledMap* m_Map = nullptr;
  eng::Node* m_MapHolder = nullptr;
  int m_ShownScore = 0;
  int m_BonusTotal = 0;
  bool m_BombMode = false;
  bool m_PaintMode = false;
  bool m_GameInitSucc = false;

  static GamePlay* g_Instance;
  eng::Node* m_BoardClock = nullptr;  // child of this layer while a board exists
  std::vector<eng::WeakRef<eng::Node>> m_FlyingLabels;
};
