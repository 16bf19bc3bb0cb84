// Action operations of BaseLayer: each runs engine actions on a node and, in
// its long form, ends with a call-back step that reaches actCallFun.
#include "Base/BaseLayer.h"

#include "eng/actions/Actions.h"
#include "eng/ui/ProgressTimer.h"

using namespace eng;

namespace {

// The call-back step: the layer is not kept alive by it, and the name is
// copied now so later changes to the caller's string do not matter.
CallFunc* callBack(BaseLayer* layer, Node* node, int tag, const std::string& name) {
  // The node is held weakly as well as the layer, so the step does not extend the life of either.
  WeakRef<BaseLayer> receiver(layer);
  WeakRef<Node> target(node);
  std::string copy = name;
  return CallFunc::create([receiver, target, tag, copy] {
    BaseLayer* l = receiver.get();
    Node* n = target.get();
    // Both ends must still exist: if the node is gone, the call-back is dropped even though the
    // layer could take it.
    if (l && n) l->actCallFun(n, tag, copy);
  });
}

// Callers check the node for null before they get here. The tag is set before the action starts,
// so it can be looked up by tag from its first moment.
void runTagged(Node* node, Action* action, int tag) {
  action->setTag(tag);
  node->runAction(action);
}

// Joins the steps and the call-back into one sequence and tags the whole of it. Stopping that tag
// therefore cancels the call-back too. The call-back is the last step: for actScale2 the sequence
// is first scale, second scale, call-back.
void runWithCallBack(BaseLayer* layer, Node* node, std::initializer_list<FiniteTimeAction*> steps, int tag,
                     const std::string& name) {
  std::vector<FiniteTimeAction*> all;
  all.reserve(steps.size() + 1);
  all.assign(steps);
  all.push_back(callBack(layer, node, tag, name));
  // The same number serves twice: it tags the running sequence and is the tag that actCallFun
  // receives, so a handler can tell which action ended.
  runTagged(node, Sequence::create(all), tag);
}

// Forever actions carry the tag on their inner sequence.
void runForever(Node* node, Sequence* inner, int tag) {
  inner->setTag(tag);
  node->runAction(RepeatForever::create(inner));
}

}  // namespace

void BaseLayer::actMoveTo(Node* node, float duration, Vec2 target, int tag) {
  if (!node) return;
  runTagged(node, MoveTo::create(duration, target), tag);
}

void BaseLayer::actMoveTo(Node* node, float duration, Vec2 target, int tag, const std::string& name) {
  if (!node) return;
  runWithCallBack(this, node, {MoveTo::create(duration, target)}, tag, name);
}

// Repeats until it is stopped and calls back after every pass, not once. MoveBy is relative, so
// each pass starts where the last one ended: with offset (10, 0) a node at x = 0 reaches 10, 20,
// 30 and so on, with one actCallFun at each of these points.
void BaseLayer::actLineTo(Node* node, float duration, Vec2 offset, int tag, const std::string& name) {
  if (!node) return;
  runForever(node, Sequence::create({MoveBy::create(duration, offset), callBack(this, node, tag, name)}), tag);
}

void BaseLayer::actScale(Node* node, float duration, float scale, int tag) {
  if (!node) return;
  runTagged(node, ScaleTo::create(duration, scale), tag);
}

void BaseLayer::actScale(Node* node, float duration, float scale, int tag, const std::string& name) {
  if (!node) return;
  runWithCallBack(this, node, {ScaleTo::create(duration, scale)}, tag, name);
}

// Both scales are absolute targets, not factors on top of each other: 1.2 followed by 1.0 ends at
// 1.0. The whole takes d1 + d2 seconds, with a single call-back at the end.
void BaseLayer::actScale2(Node* node, float d1, float s1, float d2, float s2, int tag, const std::string& name) {
  if (!node) return;
  runWithCallBack(this, node, {ScaleTo::create(d1, s1), ScaleTo::create(d2, s2)}, tag, name);
}

// The duration covers a full cycle, and each scale gets half of it: 1 second means 0.5 to reach s1
// and 0.5 to reach s2.
void BaseLayer::actScaleLoop(Node* node, float duration, float s1, float s2, int tag) {
  if (!node) return;
  runForever(node, Sequence::create({ScaleTo::create(duration / 2, s1), ScaleTo::create(duration / 2, s2)}), tag);
}

// The leading :: is needed. Without it the name would resolve to this member, which would call
// itself without end.
void BaseLayer::actEaseIn(Node* node, float duration, Vec2 target, int tag) {
  ::actEaseIn(node, duration, target, tag);
}

void BaseLayer::actEaseIn(Node* node, float duration, Vec2 target, int tag, const std::string& name) {
  if (!node) return;
  // The duration goes to both the move and the easing around it; keep the two equal when changing
  // either.
  runWithCallBack(this, node, {EaseIn(MoveTo::create(duration, target), duration)}, tag, name);
}

void BaseLayer::actEaseOut(Node* node, float duration, Vec2 target, int tag) {
  if (!node) return;
  runTagged(node, EaseOut(MoveTo::create(duration, target), duration), tag);
}

void BaseLayer::actEaseOut(Node* node, float duration, Vec2 target, int tag, const std::string& name) {
  if (!node) return;
  runWithCallBack(this, node, {EaseOut(MoveTo::create(duration, target), duration)}, tag, name);
}

void BaseLayer::actFadeIn(Node* node, float duration, int tag) {
  if (!node) return;
  runTagged(node, FadeIn::create(duration), tag);
}

void BaseLayer::actFadeIn(Node* node, float duration, int tag, const std::string& name) {
  if (!node) return;
  runWithCallBack(this, node, {FadeIn::create(duration)}, tag, name);
}

void BaseLayer::actFadeOut(Node* node, float duration, int tag) {
  if (!node) return;
  runTagged(node, FadeOut::create(duration), tag);
}

void BaseLayer::actFadeOut(Node* node, float duration, int tag, const std::string& name) {
  if (!node) return;
  runWithCallBack(this, node, {FadeOut::create(duration)}, tag, name);
}

// The duration is for one fade in plus one fade out, so each takes half. actFadeOutInLoop splits
// it the same way and only swaps the order.
void BaseLayer::actFadeInOutLoop(Node* node, float duration, int tag) {
  if (!node) return;
  runForever(node, Sequence::create({FadeIn::create(duration / 2), FadeOut::create(duration / 2)}), tag);
}

void BaseLayer::actFadeOutInLoop(Node* node, float duration, int tag) {
  if (!node) return;
  runForever(node, Sequence::create({FadeOut::create(duration / 2), FadeIn::create(duration / 2)}), tag);
}

void BaseLayer::actRotateTo(Node* node, float duration, float angle, int tag, const std::string& name) {
  if (!node) return;
  runWithCallBack(this, node, {RotateTo::create(duration, angle)}, tag, name);
}

void BaseLayer::actBlink(Node* node, float duration, int times, int tag) {
  if (!node) return;
  runTagged(node, Blink::create(duration, times), tag);
}

void BaseLayer::actBlink(Node* node, float duration, int times, int tag, const std::string& name) {
  if (!node) return;
  runWithCallBack(this, node, {Blink::create(duration, times)}, tag, name);
}

void BaseLayer::actDelayTime(Node* node, float duration, int tag, const std::string& name) {
  if (!node) return;
  runWithCallBack(this, node, {DelayTime::create(duration)}, tag, name);
}

void BaseLayer::actRotateLoop(Node* node, float duration, int tag, const std::string& name) {
  if (!node) return;
  // One full turn per pass, starting over from 0 so every pass looks alike.
  WeakRef<Node> target(node);
  // RotateTo aims at an absolute angle, so a second pass needs the node back at 0 to have a turn
  // to make. The rewind comes before the call-back, so actCallFun finds the rotation at 0, not at
  // 360.
  auto* rewind = CallFunc::create([target] {
    if (Node* n = target.get()) n->setRotation(0);
  });
  runForever(node, Sequence::create({RotateTo::create(duration, 360), rewind, callBack(this, node, tag, name)}), tag);
}

// Usable without a layer, and therefore without a call-back. The member of the same name forwards
// here.
void actEaseIn(Node* node, float duration, Vec2 target, int tag) {
  if (!node) return;
  runTagged(node, EaseIn(MoveTo::create(duration, target), duration), tag);
}

void BaseLayer::actProgressFromTo(Node* node, Sprite* sprite, float duration, float fromPercent, float toPercent,
                                  Vec2 position, int tag, const std::string& name) {
  if (!node) return;
  // Clears the timer of an earlier call, so that repeated calls do not pile up timers under the
  // same tag.
  node->removeChildByTag(kProgressTimerTag, true);
  ProgressTimer* timer = ProgressTimer::create(sprite);
  timer->setType(ProgressTimerType::Radial);
  timer->setPosition(position);
  node->addChild(timer, kProgressTimerTag, kProgressTimerTag);
  timer->setRotationSkewY(180);  // sweeps the other way round
  // The sequence runs on the timer, not on the node passed in. actCallFun therefore receives the
  // timer, and the action has to be looked up by tag on that child. The timer stays in place after
  // the sweep until the next call replaces it or the caller removes it.
  runWithCallBack(this, timer, {ProgressFromTo::create(duration, fromPercent, toPercent)}, tag, name);
}
