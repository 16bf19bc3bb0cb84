#pragma once
// Scene: the root of what the director runs. Layer: a node that covers the
// window (init() gives it the window's size).
#include "eng/scene/Node.h"

namespace eng {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
  // A transition holds input back while it runs.
  virtual bool holdsInput() const { return false; }
  // Asked by the director when this scene replaces `outgoing`. True takes
  // over the outgoing scene (its exit and clean-up become this scene's job);
  // false lets the director end it at once.
  virtual bool adoptOutgoingScene(Scene* /*outgoing*/) { return false; }
};

class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
};

}  // namespace eng
