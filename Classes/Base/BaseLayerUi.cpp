// Layouts of BaseLayer: loading (with the timeline tag), lookups, setting
// texts, bars and progress timers, clones; the timeline operations; particles.
#include "Base/BaseLayer.h"

#include <cmath>

#include "eng/base/Log.h"
#include "eng/particles/ParticleSystem.h"
#include "eng/scene/Sprite.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/LayoutReader.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/ProgressTimer.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/TextBMFont.h"
#include "eng/ui/Timeline.h"

using namespace eng;

namespace {

// Gives every nested timeline the layout tag. A child tagged -1 ends the
// walk of its level: the siblings after it are not visited.
void BaseLayer_uiLoadSetActionTag(Node* node, int tag) {
  // Walks a copy of the child list, so the loop does not depend on the node's own list staying
  // unchanged.
  for (Node* child : std::vector<Node*>(node->getChildren())) {
    if (child->getTag() == -1) return;
    // Before this step a nested timeline is found under its node's own tag; afterwards it answers
    // to the layout tag, which is what timelineOf looks for. The starting node itself is not
    // handled here, so loadLayout tags the root's timeline on its own.
    if (Timeline* nested = Timeline::find(child, child->getTag())) {
      ENG_LOGD("BaseLayer_uiLoadSetActionTag, ActionTimeline, child = %s", child->getName().c_str());
      nested->setTag(tag);
    }
    if (child->getChildrenCount() > 0) BaseLayer_uiLoadSetActionTag(child, tag);
  }
}

// Every timeline operation below goes through this lookup. It gives null for a null node and for a
// node with no timeline under the layout tag, and the operations then do nothing.
Timeline* timelineOf(Node* node) { return node ? Timeline::find(node, BaseLayer::kTimelineTag) : nullptr; }

}  // namespace

// ---- loading and lookups ------------------------------------------------------

Node* BaseLayer::loadLayout(Node* parent, int id, const std::string& file, Vec2 position, const char* who) {
  // The explicit return keeps an empty name from reaching the reader even where the assert does
  // not stop the program.
  if (file.empty()) {
    ENG_ASSERT(!file.empty(), "BaseLayer::uiLoad, _csbFileName must not be NULL");
    return nullptr;
  }
  LoadedLayout layout = LayoutReader::load(file);
  if (!layout) {
    ENG_LOGE("%s, the layout %s could not be loaded", who, file.c_str());
    return nullptr;
  }
  layout.root->setPosition(position);
  // The id is both the drawing order and the tag: a layout with id 20 lies above one with id 10,
  // and uiGet(20) finds it. Siblings need distinct ids, because lookup and removal go by that tag
  // alone.
  parent->addChild(layout.root, id, id);
  if (layout.timeline) {
    layout.root->runAction(layout.timeline);
    // A freshly loaded layout rests on frame 0 until one of the play operations starts it.
    layout.timeline->gotoFrameAndPause(0);
    layout.timeline->setTag(kTimelineTag);
  }
  BaseLayer_uiLoadSetActionTag(layout.root, kTimelineTag);
  return layout.root;
}

Node* BaseLayer::uiLoad(int id, const std::string& csbFileName, Vec2 position) {
  return loadLayout(this, id, csbFileName, position, "BaseLayer::uiLoad");
}

// uiGet and uiFree look among this layer's own children, so for a layout placed under another
// parent the caller should work with the returned node.
Node* BaseLayer::uiLoadByNode(Node* parent, int id, const std::string& csbFileName, Vec2 position) {
  if (!parent) return nullptr;
  return loadLayout(parent, id, csbFileName, position, "BaseLayer::uiLoadByNode");
}

void BaseLayer::uiFree(int id) { removeChildByTag(id, true); }

Node* BaseLayer::uiGet(int id) { return getChildByTag(id); }

// A missing layout or a missing child both come back as null. That result can go straight into the
// text and bar setters below, which ignore null.
Node* BaseLayer::uiGetChild(int id, const std::string& name) {
  Node* layout = uiGet(id);
  return layout ? layout->getChildByName(name) : nullptr;
}

Node* BaseLayer::uiGetChildFChild(int id, const std::string& name, const std::string& childName) {
  Node* parent = uiGetChild(id, name);
  return parent ? parent->getChildByName(childName) : nullptr;
}

Node* BaseLayer::uiImgLoad(int id, const std::string& fileName, Vec2 position) {
  ImageView* image = ImageView::create(fileName);
  image->setPosition(position);
  addChild(image, id, id);
  return image;
}

// Copies the children, not the node: the holder is a new widget without the node's own position or
// name. Children that are not widgets, or whose clone is null, are left out, and the rest keep
// their z-order. The holder is not attached to anything, so the caller has to add it.
Node* BaseLayer::uiCreateClone(Node* node) {
  if (!node) return nullptr;
  Widget* holder = Widget::create();
  for (Node* child : node->getChildren())
    if (child->isWidget())
      if (Node* copy = child->clone()) holder->addChild(copy, child->getLocalZOrder());
  return holder;
}

// ---- what layouts show ------------------------------------------------------------

void BaseLayer::uiText(Node* node, const std::string& text) {
  // The cast gives null for a null node as well as for one of another type, so a wrong node is
  // ignored without a log line. The setters beside this one work the same way.
  if (auto* label = dynamic_cast<Text*>(node)) label->setString(text);
}

void BaseLayer::uiTextColor(Node* node, Color4B color) {
  if (auto* label = dynamic_cast<Text*>(node)) label->setTextColor(color);
}

void BaseLayer::uiTextAtlas(Node* node, const std::string& text) {
  if (auto* label = dynamic_cast<TextAtlas*>(node)) label->setString(text);
}

void BaseLayer::uiTextBMFont(Node* node, const std::string& text) {
  if (auto* label = dynamic_cast<TextBMFont*>(node)) label->setString(text);
}

void BaseLayer::uiDText(Node* node, const std::string& text, Color4B outline) {
  auto* label = dynamic_cast<Text*>(node);
  if (!label) {
    ENG_ASSERT(label != nullptr, "m_text is NULL!!!");
    return;
  }
  label->setString(text);
  // The old copies must go before the label is cloned. This keeps them out of the pattern and
  // holds the label at five copies however often the text changes.
  label->removeAllChildren();
  // The pattern is never added to the tree, so the RefPtr keeps it alive for the loop. Cloning it
  // rather than the label matters because the label gains a child on each round.
  RefPtr<Node> pattern(label->clone());
  // Four copies shifted by 2 along the diagonals form the outline. The fifth, at {0, 0}, keeps the
  // text colour and is added last so that it lies on top of them.
  const Vec2 offsets[5] = {{-2, 2}, {2, -2}, {-2, -2}, {2, 2}, {0, 0}};
  for (int i = 0; i < 5; ++i) {
    auto* copy = static_cast<Text*>(pattern->clone());
    copy->setPosition(offsets[i]);
    copy->setAnchorPoint({0, 0});
    if (i < 4) copy->setTextColor(outline);
    label->addChild(copy);
  }
}

void BaseLayer::uiLoadingBar(Node* node, float percent) {
  if (auto* bar = dynamic_cast<LoadingBar*>(node)) bar->setPercent(percent);
}

// Puts a progress timer in the place of a named sprite. The timer takes over the position and the
// name, starting at 100 percent, while the sprite stays in the layout, hidden and renamed: "hp"
// becomes "hp_no_use". The rename is what lets uiProgress find the timer under the old name. Gives
// null when the layout is missing or the named child is not a sprite.
ProgressTimer* BaseLayer::uiProgressInit(int id, const std::string& name, ProgressKind kind) {
  Node* layout = uiGet(id);
  ENG_ASSERT(layout != nullptr, "BaseLayer::uiProgressInit, the layout must exist");
  auto* sprite = dynamic_cast<Sprite*>(uiGetChild(id, name));
  if (!layout || !sprite) return nullptr;
  ProgressTimer* timer = ProgressTimer::create(sprite);
  timer->setType(kind == ProgressKind::Radial ? ProgressTimerType::Radial : ProgressTimerType::Bar);
  timer->setReverseDirection(true);
  timer->setPercentage(100);
  timer->setPosition(sprite->getPosition());
  timer->setName(name);
  layout->addChild(timer);
  sprite->setName(name + "_no_use");
  sprite->setVisible(false);
  return timer;
}

void BaseLayer::uiProgress(int id, const std::string& name, float percent) {
  // Until uiProgressInit has run, the name still belongs to the plain sprite, the cast fails and
  // the call does nothing.
  if (auto* timer = dynamic_cast<ProgressTimer*>(uiGetChild(id, name))) timer->setPercentage(percent);
}

// ---- timelines ----------------------------------------------------------------------

namespace {
// Without callLastFrame the result is empty and the name is not used, so the "null" that the short
// overloads pass never reaches uiLastFrameCallFun.
Timeline::Callbacks lastFrameCallback(BaseLayer* layer, bool callLastFrame, const std::string& name) {
  Timeline::Callbacks cb;
  if (callLastFrame) {
    WeakRef<BaseLayer> self(layer);
    std::string copy = name;
    cb.lastFrame = [self, copy] {
      if (BaseLayer* l = self.get()) l->uiLastFrameCallFun(copy);
    };
  }
  return cb;
}
}  // namespace

// The shortest form loops; pass false explicitly for an animation that should play once.
void BaseLayer::uiPlay(Node* node, const std::string& animName) { uiPlay(node, animName, true); }

void BaseLayer::uiPlay(Node* node, const std::string& animName, bool loop) {
  uiPlay(node, animName, loop, false, "null");
}

void BaseLayer::uiPlay(Node* node, const std::string& animName, bool loop, bool callLastFrame,
                       const std::string& callbackName) {
  if (!node) {
    ENG_ASSERT(node != nullptr, "BaseLayer::uiPlay, _objUI must not be NULL");
    return;
  }
  if (Timeline* tl = timelineOf(node)) tl->play(animName, loop, lastFrameCallback(this, callLastFrame, callbackName));
}

// Sets just the frame event call-back, so a timeline started here does not report its last frame
// through uiLastFrameCallFun.
void BaseLayer::uiPlayFrameEvent(Node* node, const std::string& animName, bool loop, const std::string& callbackName) {
  if (!node) {
    ENG_ASSERT(node != nullptr, "BaseLayer::uiPlayFrameEvent, _objUI must not be NULL");
    return;
  }
  Timeline* tl = timelineOf(node);
  if (!tl) return;
  WeakRef<BaseLayer> self(this);
  std::string copy = callbackName;
  Timeline::Callbacks cb;
  cb.frameEvent = [self, copy](int frame, const std::string& text) {
    // The event lives on the stack for the length of the call. An override that needs it later
    // must copy it, not keep the pointer.
    UiFrameEvent event{frame, text};
    if (BaseLayer* l = self.get()) l->uiFrameEventCallFun(&event, copy);
  };
  tl->play(animName, loop, cb);
}

void BaseLayer::uiGotoFrameAndPlay(Node* node, int startFrame) {
  uiGotoFrameAndPlay(node, startFrame, true, false, "null");
}

void BaseLayer::uiGotoFrameAndPlay(Node* node, int startFrame, bool loop, bool callLastFrame,
                                   const std::string& callbackName) {
  if (!node) {
    ENG_ASSERT(node != nullptr, "BaseLayer::uiGotoFrameAndPlay,xx01, _objUI must not be NULL");
    return;
  }
  if (Timeline* tl = timelineOf(node))
    tl->gotoFrameAndPlay(startFrame, loop, lastFrameCallback(this, callLastFrame, callbackName));
}

// The number of arguments alone picks the overload, and four always mean start and end frame. A
// call such as (node, 5, true, false) still compiles, but true becomes end frame 1 and false the
// loop flag.
void BaseLayer::uiGotoFrameAndPlay(Node* node, int startFrame, int endFrame, bool loop) {
  uiGotoFrameAndPlay(node, startFrame, endFrame, loop, false, "null");
}

void BaseLayer::uiGotoFrameAndPlay(Node* node, int startFrame, int endFrame, bool loop, bool callLastFrame,
                                   const std::string& callbackName) {
  if (!node) {
    ENG_ASSERT(node != nullptr, "BaseLayer::uiGotoFrameAndPlay,xx02, _objUI must not be NULL");
    return;
  }
  if (Timeline* tl = timelineOf(node))
    tl->gotoFrameAndPlay(startFrame, endFrame, loop, lastFrameCallback(this, callLastFrame, callbackName));
}

void BaseLayer::uiPause(Node* node) {
  ENG_ASSERT(node != nullptr, "BaseLayer::uiPause, _objUI must not be NULL");
  if (Timeline* tl = timelineOf(node)) tl->pause();
}

bool BaseLayer::uiIsPlaying(Node* node) {
  ENG_ASSERT(node != nullptr, "BaseLayer::uiIsPlaying, _objUI must not be NULL");
  Timeline* tl = timelineOf(node);
  return tl && tl->isPlaying();
}

int BaseLayer::uiGetCurrentFrame(Node* node) {
  ENG_ASSERT(node != nullptr, "BaseLayer::uiGetCurrentFrame, _objUI must not be NULL");
  Timeline* tl = timelineOf(node);
  // Without a timeline the answer is 0, the same as for a timeline resting on its first frame;
  // uiIsPlaying likewise gives false in both cases.
  return tl ? tl->getCurrentFrame() : 0;
}

// ---- particles --------------------------------------------------------------------------

ParticleSystem* BaseLayer::ParticleCreate(int id, const char* plistFile, Vec2 position) {
  return ParticleCreateTo(this, id, plistFile, position);
}

namespace {

// Counts the particle systems directly under the parent, whoever added them, so systems made
// elsewhere also use up the limit.
int liveBursts(Node* parent) {
  int n = 0;
  for (Node* child : parent->getChildren()) n += dynamic_cast<ParticleSystem*>(child) != nullptr;
  return n;
}

// A burst ends whatever its file says: an endless or overlong emission, or
// particles that outlive the limit, are cut to it (NaN counts as endless).
void keepFinite(ParticleSystem& system, const char* plistFile) {
  ParticleConfig config = system.getConfig();
  // The longest life a particle can draw. The variance may be negative in the file, hence the
  // absolute value: 4 with a variance of -2 gives 6, which is over the limit of 5.
  const float life = config.particleLifespan + std::fabs(config.particleLifespanVariance);
  // Written as a negated range check because comparisons with NaN are false, so NaN lands on the
  // endless side. A negative duration such as -1 does too, while exactly 2 still passes.
  const bool endless = !(config.duration >= 0 && config.duration <= BaseLayer::kLongestBurst);
  const bool lingering = !(life <= BaseLayer::kLongestParticleLife);
  if (!endless && !lingering) return;
  ENG_LOGW("ParticleCreateTo, %s emits for %g s with particles living %g s: a burst is cut to %g s and %g s", plistFile,
           config.duration, life, BaseLayer::kLongestBurst, BaseLayer::kLongestParticleLife);
  if (endless) config.duration = BaseLayer::kLongestBurst;
  if (lingering) {
    // Half the limit plus a variance of the other half gives 2.5 + 2.5 = 5 at most, so the cut
    // lives still vary without passing the limit.
    config.particleLifespan = BaseLayer::kLongestParticleLife / 2;
    config.particleLifespanVariance = BaseLayer::kLongestParticleLife / 2;
  }
  system.initWithConfig(config);
}

}  // namespace

ParticleSystem* ParticleCreateTo(Node* parent, int id, const char* plistFile, Vec2 position) {
  if (!parent || !plistFile) return nullptr;
  // Checked before the file is loaded, so a refused burst costs no loading. With 16 systems under
  // the parent the next call returns null, and callers have to expect that.
  if (liveBursts(parent) >= BaseLayer::kMostLiveBursts) {
    ENG_LOGW("ParticleCreateTo, %s: %d bursts are live here already; this one is left out", plistFile,
             BaseLayer::kMostLiveBursts);
    return nullptr;
  }
  ParticleSystem* system = ParticleSystem::create(plistFile);
  if (!system) return nullptr;
  // Runs before the position and the removal flag are set, so starting the system again with a cut
  // configuration cannot undo them.
  keepFinite(*system, plistFile);
  system->setPosition(position);
  // A finished burst should not linger in the tree drawing nothing.
  system->setAutoRemoveOnFinish(true);
  // The parent drops the system once the burst ends, so the returned pointer should not be kept
  // beyond that.
  parent->addChild(system, id, id);
  return system;
}
