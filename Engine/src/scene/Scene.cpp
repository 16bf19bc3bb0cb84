/*
 * Makes scenes and layers as large as the director's window is at that moment; a later change does
 * not resize them.
 */
#include "eng/scene/Scene.h"

#include "eng/scene/Director.h"

namespace eng {

Scene* Scene::create() { return eng::create<Scene>(); }

bool Scene::init() {
  setContentSize(Director::instance().getWinSize());
  return true;
}

Layer* Layer::create() { return eng::create<Layer>(); }

bool Layer::init() {
  setContentSize(Director::instance().getWinSize());
  return true;
}

}  // namespace eng
