#pragma once
// The play layer's two numberings, for everyone who talks to it: the layer
// ids of its children and the tags of its timed steps.

// Layer ids: tag and z-order of the play layer's children, so a higher id
// draws above a lower one. Ids 9 to 21 are the screen layers.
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
  kLayerSignIn = 15,
  kLayerReward = 16,
  kLayerMsg = 17,
  kLayerRecords = 18,
  kLayerLoadRes = 20,
  kLayerLoad = 21,
};

// Tags of the play layer's own timed steps: when an action run through its
// action helpers ends, GamePlay::actCallFun receives the tag. The HUD's,
// the level flow's and the board's steps are theirs (PlayHud.cpp,
// LevelFlow.cpp, BoardStepTag in NpcManager.h), and a piece's its own (Npc.cpp).
enum PlayActionTag {
  PlayTag_None = 0,  // no step follows
  // A screen's pop-in and pop-out (the registry).
  PlayTag_MenuIn = 1,
  PlayTag_MenuOut = 2,
};
