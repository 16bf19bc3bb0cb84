// The node: its place in the tree, its life on the stage, its geometry and
// looks, its actions and timers, its drawing and its copies.
//
// Index (each section opens with a "// ---- name" line):
//   tree                     addChild, insertChild, lookups by tag and name,
//                            z-order, the removals
//   life                     onEnter, onExit, cleanup
//   geometry                 content size, the node-to-parent and node-to-world
//                            transforms, the box in the parent
//   looks                    the opacity and colour passed down the tree
//   actions and scheduling   runAction, scheduleUpdate, scheduleOnce, pause
//   drawing                  visit (and the copies: copyNodeFrom, clone)
#include "eng/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "eng/EngineContext.h"
#include "eng/actions/Action.h"
#include "eng/actions/ActionManager.h"
#include "eng/base/Log.h"
#include "eng/scene/Director.h"
#include "eng/scene/Scheduler.h"

namespace eng {
namespace {
// Both managers are looked up through the Director on each use, so a node holds no pointer to
// either; the destructor has to check currentContext() before it may call these.
ActionManager& actions() { return Director::instance().getActionManager(); }
Scheduler& scheduler() { return Director::instance().getScheduler(); }

// Keeps the nodes alive while call-backs (onEnter/onExit) may change the tree.
using KeptNodes = std::vector<RefPtr<Node>>;
// The list is copied along with the references, so a loop over the result stays valid when a
// handler adds or removes children. A kept node may have left the tree by its turn, which is why
// onEnter() and onExit() check m_parent again.
KeptNodes kept(const std::vector<Node*>& nodes) { return {nodes.begin(), nodes.end()}; }
}  // namespace

// Children are let go without onExit() or cleanup(), so a node that should leave the stage in
// order has to be removed from its parent before its last reference goes.
Node::~Node() {
  // A node that outlives its engine has no actions or timers left anywhere.
  if (currentContext()) {
    // Actions and timers are keyed by this raw address, and the update call-back captures it, so
    // they must go before the memory does.
    actions().removeAllActionsFromTarget(this);
    scheduler().unscheduleAllForTarget(this);
  }
  // A child with another owner survives the release, so its parent pointer is cleared first and
  // never points at the dead node.
  for (Node* child : m_children) {
    child->m_parent = nullptr;
    child->release();  // the tree's reference
  }
  m_children.clear();
}

// ---- tree -----------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0); }

// Takes a reference, files the child by z-order, links it to this node and brings it on stage if
// this node is there. A child that is null, already has a parent or is this very node is refused,
// and the tree stays as it was.
void Node::addChild(Node* child, int zOrder) {
  ENG_ASSERT(child != nullptr, "Node::addChild, the child is null: check the create() that made it");
  if (!child) return;
  if (child->m_parent) {
    ENG_ASSERT(child->m_parent == nullptr, "Node::addChild, child already has a parent: call removeFromParent() first");
    return;
  }
  // A root has no parent and so passes the test above, which is why adding a node to itself needs
  // a test of its own.
  if (child == this) {
    ENG_ASSERT(child != this, "Node::addChild, a node cannot be its own child: add it to another node");
    return;
  }
  // m_children holds raw pointers, so this reference is what keeps the child alive while it is in
  // the list.
  child->retain();  // the tree's reference, dropped on removal
  insertChild(child, zOrder);
  // The parent is set before onEnter(), so handlers can already reach it. If this node is off
  // stage, the child waits and enters with it later.
  child->m_parent = this;
  if (m_running) child->onEnter();
}

// The tag is set before the child is added, so a handler run by onEnter() can already find the
// child by it.
void Node::addChild(Node* child, int zOrder, int tag) {
  if (child) child->m_tag = tag;
  addChild(child, zOrder);
}

void Node::addChild(Node* child, int zOrder, const std::string& name) {
  if (child) child->m_name = name;
  addChild(child, zOrder);
}

// Keeps m_children sorted by z-order, which the search here and the split in visit() both rely on.
// It touches neither the parent pointer nor the reference count; that is left to the callers.
void Node::insertChild(Node* child, int zOrder) {
  child->m_zOrder = zOrder;
  // upper_bound places the child after siblings of equal z, so equals keep the order in which they
  // were added: a new 0 among 0, 0, 5 goes to index 2.
  auto pos = std::upper_bound(m_children.begin(), m_children.end(), zOrder,
                              [](int z, const Node* n) { return z < n->m_zOrder; });
  m_children.insert(pos, child);
}

// Looks at direct children only and returns the first match in drawing order when several share
// the tag.
Node* Node::getChildByTag(int tag) const {
  for (Node* c : m_children)
    if (c->m_tag == tag) return c;
  return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
  for (Node* c : m_children)
    if (c->m_name == name) return c;
  return nullptr;
}

// Searches depth first: a child and its whole subtree come before the next sibling, so a deep
// match under an early child wins over a direct child further on. The node itself is not tested.
Node* Node::findDescendantByName(std::string_view name) const {
  for (Node* c : m_children) {
    if (c->m_name == name) return c;
    if (Node* found = c->findDescendantByName(name)) return found;
  }
  return nullptr;
}

// Without a parent only the number is stored, and addChild() without a z-order uses it later. With
// a parent the node is filed anew, behind siblings of equal z even if its own value has not
// changed.
void Node::setLocalZOrder(int z) {
  if (!m_parent) {
    m_zOrder = z;
    return;
  }
  auto& siblings = m_parent->m_children;
  // The node has to leave the list before its z changes, or the binary search would run over an
  // unsorted list. The tree's reference moves along with it, so there is no retain or release.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  m_parent->insertChild(this, z);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (m_parent) m_parent->removeChild(this, cleanup);
}

// A node that is null or not a direct child is ignored, so removing a node twice does no harm.
void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return;
  detachChild(static_cast<size_t>(it - m_children.begin()), cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
  // This extra reference keeps the child valid through its handlers and past the release below,
  // even if the tree held the last one.
  const RefPtr<Node> child = m_children[index];
  // Leave the stage while still attached, as handlers may look at the parent.
  if (child->m_running) child->onExit();
  if (cleanup) child->cleanup();
  // Handlers may have added or removed siblings, so the index can be out of date and the child is
  // looked up again by address.
  auto it = std::find(m_children.begin(), m_children.end(), child.get());
  if (it == m_children.end()) return;  // a handler already took it away
  m_children.erase(it);
  child->m_parent = nullptr;
  child->release();  // the tree's reference
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
  if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}

// Works in two passes: first the children leave the stage while all are still attached, then they
// are unlinked and released. Handlers in the first pass can therefore still see their siblings and
// parent.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
  const KeptNodes keep = kept(m_children);
  for (const auto& child : keep) {
    // An earlier child's handler may have removed this one, in which case its removal has already
    // dealt with exit and cleanup.
    if (child->m_parent != this) continue;
    if (child->m_running) child->onExit();
    if (cleanup) child->cleanup();
  }
  for (const auto& child : keep) {
    auto it = std::find(m_children.begin(), m_children.end(), child.get());
    // Only children still in the list carry a tree reference, so releasing one that has gone would
    // drop a reference twice.
    if (it == m_children.end()) continue;
    m_children.erase(it);
    child->m_parent = nullptr;
    child->release();  // the tree's reference
  }
}

// ---- life -----------------------------------------------------------------

void Node::onEnter() {
  // The flag goes up before the children enter, so a child added by a handler enters at once
  // through addChild(). The loop below works on a copy without it and skips children that already
  // run.
  m_running = true;
  resume();
  for (const auto& child : kept(m_children))
    if (child->m_parent == this && !child->m_running) child->onEnter();
}

void Node::onExit() {
  // The flag goes down first, so a child added by an exit handler stays off stage and an action
  // started there begins paused.
  m_running = false;
  pause();
  for (const auto& child : kept(m_children))
    if (child->m_parent == this && child->m_running) child->onExit();
}

// Drops the actions and timers of the whole subtree, whether it runs or not. Leaving the stage
// only pauses them, so a node removed without cleanup picks them up again on its next onEnter().
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  for (const auto& child : kept(m_children)) child->cleanup();
}

// ---- geometry -------------------------------------------------------------

void Node::setPosition(const Vec2& p) { m_position = p; }
void Node::setAnchorPoint(const Vec2& a) { m_anchor = a; }
void Node::setContentSize(const Size& s) {
  // A size set by hand replaces a measurement still due, so the flag is cleared even when the size
  // turns out equal. onContentSizeChanged() runs only on a real change.
  m_contentSizeStale = false;
  if (s == m_contentSize) return;
  m_contentSize = s;
  onContentSizeChanged();
}
void Node::setScaleX(float s) { m_scaleX = s; }
void Node::setScaleY(float s) { m_scaleY = s; }
// Equal angles on both axes give a plain rotation; the two setters below turn the axes separately,
// which shears the node when the angles differ.
void Node::setRotation(float degrees) { m_rotationX = m_rotationY = degrees; }
void Node::setRotationSkewX(float degrees) { m_rotationX = degrees; }
void Node::setRotationSkewY(float degrees) { m_rotationY = degrees; }
void Node::setSkewX(float degrees) { m_skewX = degrees; }
void Node::setSkewY(float degrees) { m_skewY = degrees; }

// Builds the matrix in order: scale and rotation first, then the skew, and last the translation,
// which needs the finished a to d. With both rotations at 90 degrees and scale 1, the x axis
// becomes (0, -1), a clockwise quarter turn.
AffineTransform Node::getNodeToParentTransform() const {
  // Rotation is clockwise in a y-up space, hence the negated angles. The x
  // axis turns with the y rotation and the y axis with the x rotation, so a
  // y rotation of 180 degrees mirrors left to right.
  const float rx = -degToRad(m_rotationX), ry = -degToRad(m_rotationY);
  AffineTransform m;
  m.a = std::cos(ry) * m_scaleX;
  m.b = std::sin(ry) * m_scaleX;
  m.c = -std::sin(rx) * m_scaleY;
  m.d = std::cos(rx) * m_scaleY;
  if (m_skewX != 0 || m_skewY != 0) {
    AffineTransform skew;
    skew.b = std::tan(degToRad(m_skewY));
    skew.c = std::tan(degToRad(m_skewX));
    // concat() applies its argument first, so the skew acts in the node's own space, before scale
    // and rotation.
    m = m.concat(skew);
  }
  // The position is where the anchor point lands, so the transformed anchor is subtracted. With
  // position x 200, a = 2, c = 0 and ap.x = 50, tx is 100, and the anchor ends at 2 * 50 + 100 =
  // 200.
  const Vec2 ap = getAnchorPointInPoints();
  m.tx = m_position.x - (m.a * ap.x + m.c * ap.y);
  m.ty = m_position.y - (m.b * ap.x + m.d * ap.y);
  return m;
}

// Each ancestor's matrix goes on the left, so the node's own is applied first and the root's last.
// Nothing is cached: the cost grows with the depth, and the result always fits the current
// positions.
AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform().concat(t);
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }

void Node::settleContentSize() {
  // The flag drops before the measuring, so it is already clear while measureContentSize() runs.
  m_contentSizeStale = false;
  measureContentSize();
}

Rect Node::getBoundingBox() const { return transformedBounds(getNodeToParentTransform(), getContentSize()); }

Rect unrotatedBoxInParent(const Node& node, const Size& s) {
  const Vec2 pos = node.getPosition(), a = node.getAnchorPoint();
  const float sx = node.getScaleX(), sy = node.getScaleY();
  return {pos.x - s.width * a.x * sx, pos.y - s.height * a.y * sy, s.width * sx, s.height * sy};
}

// ---- looks ----------------------------------------------------------------

uint8_t Node::displayedOpacity(uint8_t parentOpacity) const {
  // The product is formed as int, so it cannot overflow, and the division rounds down: 128 under
  // 128 gives 16384 / 255 = 64. A parent value of 255 changes nothing.
  return static_cast<uint8_t>(m_opacity * parentOpacity / 255);
}

Color3B Node::displayedColor(const Color3B& p) const {
  return {static_cast<uint8_t>(m_color.r * p.r / 255), static_cast<uint8_t>(m_color.g * p.g / 255),
          static_cast<uint8_t>(m_color.b * p.b / 255)};
}

// ---- actions and scheduling -------------------------------------------------

Action* Node::runAction(Action* action) {
  ENG_ASSERT(action != nullptr, "Node::runAction, the action is null: check the create() that made it");
  if (!action) return nullptr;
  // Off stage the action is added paused, and resume() in onEnter() sets it going.
  actions().addAction(action, this, !m_running);
  return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActionsInTarget(this); }

// The call-backs hold a bare this and no reference, so scheduling does not keep the node alive;
// the destructor takes them out.
void Node::scheduleUpdate(int priority) {
  scheduler().scheduleUpdate(
      this, priority, !m_running, [this](float dt) { update(dt); }, [this] { return secondsUntilUpdateDue(); });
}
void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key,
                    std::function<double()> due) {
  // With no delay the first call comes after one full interval. An interval of 0 means a call on
  // each scheduler update.
  scheduler().schedule(this, key, std::move(callback), interval, Scheduler::kRepeatForever, 0, !m_running,
                       std::move(due));
}

// No repeats means a single firing after the delay. If the key is still waiting, only the
// call-back is replaced and the old delay runs on.
void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  scheduler().schedule(this, key, std::move(callback), 0, 0, delay, !m_running);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, key); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

// Affects this node alone; children are paused by their own onExit().
void Node::pause() {
  scheduler().pauseTarget(this);
  actions().pauseTarget(this);
}

void Node::resume() {
  scheduler().resumeTarget(this);
  actions().resumeTarget(this);
}

// ---- drawing --------------------------------------------------------------

void Node::visit(const DrawContext& ctx) {
  // Returning here hides the whole subtree, not just this node.
  if (!m_visible) return;
  const AffineTransform toWorld = ctx.parentToWorld.concat(getNodeToParentTransform());
  const uint8_t opacity = displayedOpacity(ctx.parentOpacity);
  const Color3B color = displayedColor(ctx.parentColor);
  // Without cascading, children start again from 255 or white, which also cuts off what this node
  // inherited from its ancestors.
  DrawContext child{ctx.renderer, toWorld, m_cascadeOpacity ? opacity : uint8_t(255),
                    m_cascadeColor ? color : Color3B::white()};
  // The index runs on through both loops, so the sorted list is split at z 0: with children at -1,
  // 0 and 3, the first is drawn behind this node and the other two over it. Without a renderer the
  // walk still goes through the children.
  size_t i = 0;
  for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) m_children[i]->visit(child);
  if (ctx.renderer) draw(*ctx.renderer, toWorld, opacity, color);
  for (; i < m_children.size(); ++i) m_children[i]->visit(child);
}

void Node::setUserObject(Ref* object) { m_userObject = object; }

}  // namespace eng

namespace eng {

// Copies looks and geometry only. The parent, children, running state, actions and timers stay the
// target's own.
void Node::copyNodeFrom(const Node& o) {
  m_zOrder = o.m_zOrder;
  m_tag = o.m_tag;
  m_name = o.m_name;
  m_visible = o.m_visible;
  m_cascadeOpacity = o.m_cascadeOpacity;
  m_cascadeColor = o.m_cascadeColor;
  m_opacity = o.m_opacity;
  m_color = o.m_color;
  m_position = o.m_position;
  m_anchor = o.m_anchor;
  // Assigned directly, since setContentSize() would clear the stale flag and call
  // onContentSizeChanged() halfway through the copy.
  m_contentSize = o.m_contentSize;
  m_contentSizeStale = o.m_contentSizeStale;  // a clone measures what it copied when asked
  m_scaleX = o.m_scaleX;
  m_scaleY = o.m_scaleY;
  m_rotationX = o.m_rotationX;
  m_rotationY = o.m_rotationY;
  m_skewX = o.m_skewX;
  m_skewY = o.m_skewY;
}

// Copies are added in list order, so siblings of equal z keep their order. A child whose clone()
// gives null is left out.
void Node::cloneChildrenFrom(const Node& other) {
  for (const Node* c : other.m_children)
    if (Node* copy = c->clone()) addChild(copy, c->getLocalZOrder());
}

Node* Node::clone() const {
  Node* n = Node::create();
  n->copyNodeFrom(*this);
  n->cloneChildrenFrom(*this);
  return n;
}

}  // namespace eng
