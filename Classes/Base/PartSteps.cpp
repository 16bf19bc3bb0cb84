#include "Base/PartSteps.h"

// The action helpers call back the layer that started them, weakly bound:
// this one hands the tag on to its part while the part lives.
class PartSteps::Receiver final : public BaseLayer {
 public:
  explicit Receiver(StepReceiver& part) : m_Part(&part) {}
  bool init() override { return true; }  // never shown: no window-sized content
  void Forget() { m_Part = nullptr; }
  void actCallFun(eng::Node* node, int tag, const std::string&) override {
    if (m_Part) m_Part->OnStep(node, tag);
  }

 private:
  StepReceiver* m_Part;
};

PartSteps::PartSteps(StepReceiver& part) : m_Layer(eng::create<Receiver>(part)) {}

// The release pool may hold the layer to the frame's end: it must not reach
// the part meanwhile.
PartSteps::~PartSteps() { m_Layer->Forget(); }

BaseLayer* PartSteps::operator->() const { return m_Layer.get(); }
