#pragma once
// Timed steps for a part of a layer that is no node itself (the play layer's
// HUD, its level flow; BoardAim is such a part too). The part runs
// BaseLayer's action helpers through its PartSteps, on nodes of its layer,
// and when one ends the part's own OnStep receives the tag, in the part's
// own numbering: no other concern's switch sees it. A step still pending
// when the part goes is dropped.
#include "Base/BaseLayer.h"
#include "eng/base/Ref.h"

// What a part implements to receive the ends of its steps.
class StepReceiver {
 public:
  virtual void OnStep(eng::Node* node, int tag) = 0;

 protected:
  ~StepReceiver() = default;
};

class PartSteps {
 public:
  explicit PartSteps(StepReceiver& part);
  ~PartSteps();
  PartSteps(const PartSteps&) = delete;
  PartSteps& operator=(const PartSteps&) = delete;

  // The layer whose action helpers (actScale, actDelayTime, ...) the part
  // calls; it is never shown and receives nothing else.
  BaseLayer* operator->() const;

 private:
  class Receiver;
  eng::RefPtr<Receiver> m_Layer;
};
