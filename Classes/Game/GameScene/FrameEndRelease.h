#pragma once
// Destruction at a safe point, as Godot's queue_free does it: an object that
// leaves its owner from inside its own running code (an action call-back of
// its own) is not destroyed there; the release pool drops it when the frame
// ends, after every call-back of the frame has returned.
#include <utility>

#include "eng/base/Ref.h"
#include "eng/scene/Node.h"

// Moves `owner`'s reference to the release pool.
template <class T>
void ReleaseAtFrameEnd(eng::RefPtr<T> owner) {
  if (owner) owner->keepUntilFrameEnd();
}

// Takes a node out of the tree now (its actions stop, it leaves the stage)
// and destroys it when the frame ends.
inline void RemoveAtFrameEnd(eng::Node* node) {
  if (!node) return;
  eng::RefPtr<eng::Node> keep(node);
  node->removeFromParentAndCleanup(true);
  ReleaseAtFrameEnd(std::move(keep));
}
