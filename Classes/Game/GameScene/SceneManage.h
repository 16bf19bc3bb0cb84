#pragma once
// Starts the only scene, can replace the running scene with a transition,
// and tells it when the application comes back from the background.

enum eSceneId { eSceneId_None = 0, eSceneId_Play = 1 };

// Transition kinds 0 to 20; 0 (and anything above 20) means none.
enum eAnimationType {
  eAnimationType_None = 0,
  eAnimationType_SlideInL = 1,
  eAnimationType_SlideInR = 2,
  eAnimationType_SlideInT = 3,
  eAnimationType_SlideInB = 4,
  eAnimationType_MoveInL = 5,
  eAnimationType_MoveInR = 6,
  eAnimationType_MoveInT = 7,
  eAnimationType_MoveInB = 8,
  eAnimationType_FlipX = 9,
  eAnimationType_FlipY = 10,
  eAnimationType_PageTurnForward = 11,
  eAnimationType_PageTurnBackward = 12,
  eAnimationType_FadeUp = 13,
  eAnimationType_FadeDown = 14,
  eAnimationType_FadeTR = 15,
  eAnimationType_FadeBL = 16,
  eAnimationType_SplitRows = 17,
  eAnimationType_SplitCols = 18,
  eAnimationType_FadeBlack = 19,
  eAnimationType_FadeWhite = 20,
};

// The running scene's id and the one before (one per game context).
struct SceneHistory {
  eSceneId current = eSceneId_None;
  eSceneId old = eSceneId_None;
};

class SceneManage {
 public:
  static void RunWithScene();
  static void SWitchToScene(eSceneId id, eAnimationType type, float duration);
  static eSceneId GetSceneIdCurr();
  static eSceneId GetSceneIdOld();
  // The application came back from the background: the play scene hears
  // of it (it pauses a game under way).
  static void OnEnterForeground();
};
