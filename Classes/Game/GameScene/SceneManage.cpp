/*
 * Builds the play scene and hands it to the director, bare at launch or wrapped in a transition
 * later, while two variables here remember the current and previous scene ids.
 */
#include "Game/GameScene/SceneManage.h"

#include <cstdio>

#include "Game/GameScene/GamePlay.h"
#include "eng/scene/Director.h"
#include "eng/scene/Transition.h"

namespace {
eSceneId g_current = eSceneId_None;
eSceneId g_old = eSceneId_None;
}  // namespace

void SceneManage::RunWithScene() {
  g_current = eSceneId_Play;
  g_old = eSceneId_None;
  eng::Director::instance().runWithScene(GamePlay::createScene());
}

void SceneManage::SWitchToScene(eSceneId id, eAnimationType type, float duration) {
  if (id != eSceneId_Play) {
    std::printf("Error: SceneManage::SWitchToScene \n");
    return;
  }
  eng::Scene* scene = GamePlay::createScene();
  eng::Scene* transition = eng::createTransition(static_cast<int>(type), duration, scene);
  eng::Director::instance().replaceScene(transition ? transition : scene);
  // The current id moves to the old one before it is overwritten; a refused id has returned
  // earlier and changes neither.
  g_old = g_current;
  g_current = id;
}

eSceneId SceneManage::GetSceneIdCurr() { return g_current; }
eSceneId SceneManage::GetSceneIdOld() { return g_old; }

void SceneManage::OnEnterForeground() {
  if (GamePlay* play = GamePlay::Instance()) play->OnEnterForeground();
}
