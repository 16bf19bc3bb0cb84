/*
 * Puts the play scene on the director and records, in the game context's SceneHistory, which id
 * runs now and which ran before. Starting resets that pair; a switch builds a new play scene and
 * moves the pair on.
 */
#include "Game/GameScene/SceneManage.h"

#include <cstdio>

#include "Game/GameScene/GamePlay.h"
#include "GameContext.h"
#include "eng/scene/Director.h"
#include "eng/scene/Transition.h"

namespace {
SceneHistory& scenes() { return GameContext::Get().Scenes(); }
}  // namespace

void SceneManage::RunWithScene() {
  scenes() = {eSceneId_Play, eSceneId_None};
  eng::Director::instance().runWithScene(GamePlay::createScene());
}

void SceneManage::SWitchToScene(eSceneId id, eAnimationType type, float duration) {
  if (id != eSceneId_Play) {
    std::printf("Error: SceneManage::SWitchToScene \n");
    return;
  }
  eng::Scene* scene = GamePlay::createScene();
  eng::Scene* transition = eng::createTransition(static_cast<int>(type), duration, scene);
  // Without a transition the new scene goes in directly.
  eng::Director::instance().replaceScene(transition ? transition : scene);
  // old must take current's value before current is overwritten; a refused id returned earlier and
  // left both alone.
  scenes().old = scenes().current;
  scenes().current = id;
}

eSceneId SceneManage::GetSceneIdCurr() { return scenes().current; }
eSceneId SceneManage::GetSceneIdOld() { return scenes().old; }

void SceneManage::OnEnterForeground() {
  if (GamePlay* play = GamePlay::Instance()) play->OnEnterForeground();
}
