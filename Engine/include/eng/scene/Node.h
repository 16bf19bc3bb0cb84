#pragma once
// The node tree.
//
// A node owns its children (one reference each). Children are kept sorted by
// z-order; equal z-orders keep the order in which they were added. A node is
// "running" while it is part of the running scene: onEnter() runs when it
// joins (also when it is added to a parent that is already running), onExit()
// when it leaves. Removing with clean-up also stops the node's actions and
// scheduled call-backs, recursively.
//
// Geometry: position is in the parent's space (y up); the anchor point is a
// fraction of the content size and is both the point placed at `position`
// and the pivot of scale and rotation. Rotation is in degrees, clockwise.
// A node's local space has its origin at the bottom-left of its content box.
//
// Destroying a node stops its actions and schedules, so no action or timer
// ever outlives its target.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "eng/base/Ref.h"
#include "eng/base/Types.h"

namespace eng {

class Action;
class Renderer;

// What a parent hands its children while drawing.
struct DrawContext {
  Renderer* renderer = nullptr;
  AffineTransform parentToWorld;
  uint8_t parentOpacity = 255;
  Color3B parentColor = Color3B::white();
};

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  static Node* create() { return eng::create<Node>(); }
  Node() = default;
  virtual bool init() { return true; }
  ~Node() override;

  // ---- tree -------------------------------------------------------------
  void addChild(Node* child);
  void addChild(Node* child, int zOrder);
  void addChild(Node* child, int zOrder, int tag);
  void addChild(Node* child, int zOrder, const std::string& name);
  Node* getParent() const { return m_parent; }
  // Children in drawing order (z-order, then order of addition).
  const std::vector<Node*>& getChildren() const { return m_children; }
  size_t getChildrenCount() const { return m_children.size(); }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(std::string_view name) const;
  // Depth-first search below this node (not this node itself).
  Node* findDescendantByName(std::string_view name) const;

  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(std::string_view name, bool cleanup = true);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  void removeAllChildrenWithCleanup(bool cleanup);

  int getLocalZOrder() const { return m_zOrder; }
  void setLocalZOrder(int z);

  int getTag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }
  const std::string& getName() const { return m_name; }
  void setName(const std::string& name) { m_name = name; }

  // ---- life -------------------------------------------------------------
  bool isRunning() const { return m_running; }
  virtual void onEnter();
  virtual void onExit();
  // Stops actions and schedules of this node and all its descendants.
  virtual void cleanup();

  // ---- geometry ---------------------------------------------------------
  const Vec2& getPosition() const { return m_position; }
  virtual void setPosition(const Vec2& p);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  float getPositionX() const { return m_position.x; }
  float getPositionY() const { return m_position.y; }
  const Vec2& getAnchorPoint() const { return m_anchor; }
  virtual void setAnchorPoint(const Vec2& a);
  Vec2 getAnchorPointInPoints() const {
    const Size& s = getContentSize();
    return {m_anchor.x * s.width, m_anchor.y * s.height};
  }
  const Size& getContentSize() const {
    if (m_contentSizeStale) const_cast<Node*>(this)->settleContentSize();
    return m_contentSize;
  }
  virtual void setContentSize(const Size& s);
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }
  float getScale() const { return m_scaleX; }
  virtual void setScale(float s) {
    setScaleX(s);
    setScaleY(s);
  }
  void setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
  }
  virtual void setScaleX(float s);
  virtual void setScaleY(float s);
  float getRotation() const { return m_rotationX; }
  virtual void setRotation(float degrees);
  // Separate rotation of the x and y axes; equal values are a plain rotation.
  // A y rotation of 180 degrees mirrors the node left to right.
  float getRotationSkewX() const { return m_rotationX; }
  float getRotationSkewY() const { return m_rotationY; }
  void setRotationSkewX(float degrees);
  void setRotationSkewY(float degrees);
  float getSkewX() const { return m_skewX; }
  float getSkewY() const { return m_skewY; }
  void setSkewX(float degrees);
  void setSkewY(float degrees);

  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToWorldSpace(const Vec2& local) const;
  Vec2 convertToNodeSpace(const Vec2& world) const;
  // Content box in the parent's space (ignores rotation for the size).
  Rect getBoundingBox() const;

  // ---- looks ------------------------------------------------------------
  bool isVisible() const { return m_visible; }
  virtual void setVisible(bool v) { m_visible = v; }
  uint8_t getOpacity() const { return m_opacity; }
  virtual void setOpacity(uint8_t o) { m_opacity = o; }
  const Color3B& getColor() const { return m_color; }
  virtual void setColor(const Color3B& c) { m_color = c; }
  // Children multiply their opacity (colour) by the parent's when enabled.
  bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
  void setCascadeOpacityEnabled(bool e) { m_cascadeOpacity = e; }
  bool isCascadeColorEnabled() const { return m_cascadeColor; }
  void setCascadeColorEnabled(bool e) { m_cascadeColor = e; }

  // ---- actions ----------------------------------------------------------
  // Runs `action` on this node; returns it. Actions of a node that is not
  // running wait until it enters the stage.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // ---- scheduling -------------------------------------------------------
  // update(dt) every frame while running (priority: smaller runs first).
  void scheduleUpdate(int priority = 0);
  void unscheduleUpdate();
  virtual void update(float dt) {}
  // Seconds until update() next has work (see Scheduler::DueQuery); a node
  // whose updates have nothing to do while it is still says so here.
  virtual double secondsUntilUpdateDue() const { return 0; }
  // A call-back every `interval` seconds (0: every frame), under `key`;
  // `due`, when given, says when it next has work.
  void schedule(std::function<void(float)> callback, float interval, const std::string& key,
                std::function<double()> due = {});
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Pauses (resumes) this node's actions and schedules.
  void pause();
  void resume();

  // ---- drawing ----------------------------------------------------------
  // Draws this node's subtree: children with z < 0, the node, the others.
  virtual void visit(const DrawContext& ctx);
  // Draws the node itself; `toWorld` maps local points to window points.
  virtual void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, const Color3B& color) {}

  // A deep copy of this node and its children (actions and schedules are
  // not copied). Subclasses copy their own state.
  virtual Node* clone() const;
  // Whether the node is a UI widget (widgets are what layout clones copy).
  virtual bool isWidget() const { return false; }

  // Arbitrary object kept alive with the node (not owned when null).
  void setUserObject(Ref* object);
  Ref* getUserObject() const { return m_userObject.get(); }

 protected:
  void insertChild(Node* child, int zOrder);
  void detachChild(size_t index, bool cleanup);
  // Copies the node's own properties (not children, not parent).
  void copyNodeFrom(const Node& other);
  // Adds clones of `other`'s children to this node.
  void cloneChildrenFrom(const Node& other);
  // Hooks for subclasses that must react to geometry changes.
  virtual void onContentSizeChanged() {}
  // A node whose size is costly to work out (a text to measure) may leave it
  // until someone reads it: it marks the size stale, and measureContentSize()
  // runs at the first read and sets it. setContentSize() meanwhile wins.
  void markContentSizeStale() { m_contentSizeStale = true; }
  virtual void measureContentSize() {}
  // Opacity and colour this node draws with, given what the parent passed.
  uint8_t displayedOpacity(uint8_t parentOpacity) const;
  Color3B displayedColor(const Color3B& parentColor) const;

 private:
  void settleContentSize();
  std::vector<Node*> m_children;
  Node* m_parent = nullptr;
  int m_zOrder = 0;
  int m_tag = kInvalidTag;
  std::string m_name;
  bool m_running = false;
  bool m_visible = true;
  bool m_cascadeOpacity = true;
  bool m_cascadeColor = false;
  bool m_contentSizeStale = false;
  uint8_t m_opacity = 255;
  Color3B m_color;
  Vec2 m_position;
  Vec2 m_anchor;
  Size m_contentSize;
  float m_scaleX = 1, m_scaleY = 1;
  float m_rotationX = 0, m_rotationY = 0;
  float m_skewX = 0, m_skewY = 0;
  RefPtr<Ref> m_userObject;
};

// The box that position, anchor point and scale give a node in its parent's
// space, rotation and skew left out: the hit area of a button or a piece.
// `size` stands in for the content size where the caller measures otherwise.
Rect unrotatedBoxInParent(const Node& node, const Size& size);
inline Rect unrotatedBoxInParent(const Node& node) { return unrotatedBoxInParent(node, node.getContentSize()); }

// The middle of a node's content box in world space: where a tap on it lands.
inline Vec2 worldCentre(const Node& node) {
  const Size& s = node.getContentSize();
  return node.convertToWorldSpace({s.width / 2, s.height / 2});
}

}  // namespace eng
