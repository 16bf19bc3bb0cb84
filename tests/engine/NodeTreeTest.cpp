/*
 * Exercises the node tree: child order, lookup, coordinate conversion, enter and exit hooks, and
 * ownership. Nodes from create() belong to a release pool that the next frame drains, so a node
 * lasts beyond that only if a parent or a retain() holds it. The scene comes from the fixture and
 * is running, so adding a node to it fires the hooks at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "eng/base/Log.h"
#include "eng/scene/Node.h"

using eng::Node;
using eng::Vec2;

namespace {

struct NodeTree : testing_support::EngineFixture {};

std::vector<std::string> names(const Node* parent) {
  std::vector<std::string> out;
  for (const Node* c : parent->getChildren()) out.push_back(c->getName());
  return out;
}

Node* named(const char* name) {
  Node* n = Node::create();
  n->setName(name);
  return n;
}

// Records enter/exit hooks in order.
struct Hooked : Node {
  // Not owned: the vector belongs to the test and must outlive the node, since leaving the tree
  // still writes to it.
  std::vector<std::string>* log;
  explicit Hooked(std::vector<std::string>* l) : log(l) {}
  void onEnter() override {
    // Logged ahead of the base call, so a parent's line comes before those of its children even if
    // the base call passes the event on to them.
    log->push_back("enter " + getName());
    Node::onEnter();
  }
  void onExit() override {
    log->push_back("exit " + getName());
    Node::onExit();
  }
};

}  // namespace

TEST_F(NodeTree, ZOrderSortsAndEqualZKeepsInsertionOrder) {
  Node* p = Node::create();
  p->addChild(named("a"), 2);
  p->addChild(named("b"), 0);
  p->addChild(named("c"), 2);
  p->addChild(named("d"), -1);
  p->addChild(named("e"), 0);
  // Sorted by z this is d at -1, then b and e at 0, then a and c at 2, each group in the order of
  // adding.
  EXPECT_EQ(names(p), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
  p->getChildByName("b")->setLocalZOrder(2);  // moves behind the other 2s
  EXPECT_EQ(names(p), (std::vector<std::string>{"d", "e", "a", "c", "b"}));
}

TEST_F(NodeTree, TagAndNameLookupReturnFirstMatch) {
  Node* p = Node::create();
  Node* first = named("x");
  p->addChild(first, 5, 7);
  p->addChild(named("x"), 5, 7);
  EXPECT_EQ(p->getChildByTag(7), first);
  EXPECT_EQ(p->getChildByName("x"), first);
  EXPECT_EQ(p->getChildByTag(8), nullptr);
  EXPECT_EQ(p->getChildByName("nope"), nullptr);
  Node* deep = named("deep");
  first->addChild(deep);
  // This search goes below the direct children, while getChildByName stops at them, as the next
  // check shows.
  EXPECT_EQ(p->findDescendantByName("deep"), deep);
  EXPECT_EQ(p->getChildByName("deep"), nullptr);
}

TEST_F(NodeTree, ConversionsThroughScaledAndRotatedParent) {
  Node* parent = Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2.0f);
  parent->setRotation(90);  // clockwise: local +x points down in the world
  scene->addChild(parent);
  Node* child = Node::create();
  child->setContentSize({10, 10});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(10, 0);
  parent->addChild(child);

  // Scaling by 2 turns (10, 0) into (20, 0), the clockwise quarter turn makes it (0, -20), and the
  // position (100, 50) moves it to (100, 30).
  Vec2 w = parent->convertToWorldSpace({10, 0});
  EXPECT_NEAR(w.x, 100, 1e-4);
  EXPECT_NEAR(w.y, 30, 1e-4);
  Vec2 back = parent->convertToNodeSpace(w);
  EXPECT_NEAR(back.x, 10, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
  // The child's anchor (its centre) lands on its position.
  Vec2 centre = child->convertToWorldSpace({5, 5});
  EXPECT_NEAR(centre.x, 100, 1e-4);
  EXPECT_NEAR(centre.y, 30, 1e-4);
  // Local (0,0) of the child is its bottom-left corner before rotation.
  Vec2 corner = child->convertToWorldSpace({0, 0});
  // The corner lies 5 left of and 5 below the anchor, so at (5, -5) in the parent. Scaled that is
  // (10, -10), turned it is (-10, -10), and with the position added (90, 40).
  EXPECT_NEAR(corner.x, 90, 1e-4);
  EXPECT_NEAR(corner.y, 40, 1e-4);
}

TEST_F(NodeTree, UnrotatedBoxComesFromPositionAnchorAndScaleOnly) {
  Node* n = Node::create();
  n->setContentSize({40, 20});
  n->setAnchorPoint({0.25f, 0.5f});
  n->setPosition(100, 50);
  n->setScale(2.0f, 0.5f);
  n->setRotation(30);  // left out
  // The scaled size is 40 * 2 = 80 by 20 * 0.5 = 10. The anchor takes off 0.25 * 80 = 20 and 0.5 *
  // 10 = 5, which gives the corner (80, 45).
  EXPECT_EQ(eng::unrotatedBoxInParent(*n), eng::Rect(80, 45, 80, 10));
  // A size passed in replaces the content size: 8 by 8 becomes 16 by 4, and the anchor moves the
  // corner to (100 - 4, 50 - 2).
  EXPECT_EQ(eng::unrotatedBoxInParent(*n, {8, 8}), eng::Rect(96, 48, 16, 4));
}

TEST_F(NodeTree, MirrorByYRotationSkew) {
  Node* n = Node::create();
  // Half a turn by the y skew alone flips x and keeps y, so (10, 5) lands on (-10, 5).
  n->setRotationSkewY(180);
  Vec2 p = n->getNodeToParentTransform().apply({10, 5});
  EXPECT_NEAR(p.x, -10, 1e-4);
  EXPECT_NEAR(p.y, 5, 1e-4);
}

TEST_F(NodeTree, EnterAndExitHooksFollowTheRunningScene) {
  std::vector<std::string> log;
  // Made with new and not through the pool, so the test owns one reference to each node and gives
  // it back at the end. That reference also keeps c alive for the isRunning() check after the
  // removal.
  auto* a = new Hooked(&log);
  a->setName("a");
  auto* b = new Hooked(&log);
  b->setName("b");
  a->addChild(b);  // not running yet: no hooks
  EXPECT_TRUE(log.empty());
  scene->addChild(a);
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b"}));
  EXPECT_TRUE(b->isRunning());

  auto* c = new Hooked(&log);
  c->setName("c");
  a->addChild(c);  // parent already running: enters at once
  EXPECT_EQ(log.back(), "enter c");
  log.clear();
  a->removeFromParentAndCleanup(true);
  EXPECT_EQ(log, (std::vector<std::string>{"exit a", "exit b", "exit c"}));
  EXPECT_FALSE(c->isRunning());
  a->release();
  b->release();
  c->release();
}

TEST_F(NodeTree, ReleasePoolKeepsFactoryObjectsUntilDrainedUnlessRetained) {
  // A weak reference watches the node without keeping it alive.
  eng::WeakRef<Node> loose = Node::create();
  Node* kept = Node::create();
  kept->retain();
  eng::WeakRef<Node> keptRef = kept;
  EXPECT_FALSE(loose.expired());
  frames(1);  // the frame drains the pool
  EXPECT_TRUE(loose.expired());
  EXPECT_FALSE(keptRef.expired());
  // The pool's reference went with the frame, so only the retain() above is left and the release
  // below destroys the node.
  EXPECT_EQ(kept->referenceCount(), 1u);
  kept->release();
  EXPECT_TRUE(keptRef.expired());
}

TEST_F(NodeTree, ChildListHoldsTheOnlyReference) {
  eng::WeakRef<Node> child = Node::create();
  scene->addChild(child.get());
  // Drains the pool, after which the parent's child list alone keeps the node; removing it
  // therefore destroys it at once, without another frame.
  frames(1);
  ASSERT_FALSE(child.expired());
  scene->removeChild(child.get());
  EXPECT_TRUE(child.expired());
}

TEST_F(NodeTree, AddingAChildTwiceIsRefusedWithAnAssertion) {
  Node* p = Node::create();
  Node* q = Node::create();
  Node* c = Node::create();
  p->addChild(c);
  // The counter runs on across the program, so the test compares it with its value just before the
  // refused call.
  int before = eng::assertionCount();
  q->addChild(c);
  EXPECT_EQ(eng::assertionCount(), before + 1);
  EXPECT_EQ(c->getParent(), p);
  EXPECT_EQ(q->getChildrenCount(), 0u);
}
