// Skeletal animations of BaseLayer: loading an armature by file, playing its
// movements, and routing its events to the layer's call-backs.
#include "Base/BaseLayer.h"

#include "eng/armature/Armature.h"
#include "eng/armature/ArmatureAnimation.h"
#include "eng/armature/ArmatureDataManager.h"
#include "eng/base/Log.h"

using namespace eng;

namespace {
// The file's data has to be registered before create, which looks the armature up by the name
// derived from the file name. A failed create comes back as null, and both callers then add
// nothing and pass the null on.
Armature* loadArmature(const std::string& fileName, Vec2 position) {
  auto& data = ArmatureDataManager::instance();
  data.addArmatureFile(fileName);
  Armature* armature = Armature::create(ArmatureDataManager::armatureNameForFile(fileName));
  if (armature) armature->setPosition(position);
  return armature;
}
}  // namespace

// The id serves as z order and as tag, so a higher id is drawn above a lower one and arGet and
// arFree find the armature by it.
Armature* BaseLayer::arLoad(int id, const std::string& fileName, Vec2 position) {
  Armature* armature = loadArmature(fileName, position);
  if (armature) addChild(armature, id, id);
  return armature;
}

// Added without an id, so arGet and arFree cannot be used for it; the caller has to keep the
// returned pointer.
Armature* BaseLayer::arLoadtoNode(Node* parent, const std::string& fileName, Vec2 position) {
  if (!parent) return nullptr;
  Armature* armature = loadArmature(fileName, position);
  if (armature) parent->addChild(armature);
  return armature;
}

void BaseLayer::arFree(int id) { removeChildByTag(id, true); }

// Gives null when no child has the id and also when the child is something else, such as a layout
// loaded under the same number.
Armature* BaseLayer::arGet(int id) { return dynamic_cast<Armature*>(getChildByTag(id)); }

void BaseLayer::arPlay(Armature* armature, const std::string& movement) { arPlay(armature, movement, true); }

void BaseLayer::arPlay(Armature* armature, const std::string& movement, bool loop) {
  // The name "null" is a mere filler: with callMovement false it is not stored or delivered.
  arPlay(armature, movement, loop, false, "null");
}

void BaseLayer::arPlay(Armature* armature, const std::string& movement, bool loop, bool callMovement,
                       const std::string& callbackName) {
  if (!armature) {
    ENG_ASSERT(armature != nullptr, "BaseLayer::arPlay, _objAr must not be NULL");
    return;
  }
  ArmatureAnimation* animation = armature->getAnimation();
  if (!animation) return;
  if (callMovement) {
    WeakRef<BaseLayer> self(this);
    std::string copy = callbackName;
    animation->setMovementEventCallback([self, copy](Armature* a, MovementEventType type, const std::string& id) {
      if (BaseLayer* l = self.get()) l->arMovementEventCallFun(a, type, id, copy);
    });
  } else {
    // Clears what an earlier play installed, so a movement started without call-backs does not
    // report under the old name.
    animation->clearMovementEventCallback();
  }
  // One kind of event is routed per play: this form drops the frame events, arPlayFrameEvent drops
  // the movement events.
  animation->clearFrameEventCallback();
  animation->play(movement, loop);
}

void BaseLayer::arPlayFrameEvent(Armature* armature, const std::string& movement, bool loop,
                                 const std::string& callbackName) {
  if (!armature) {
    ENG_ASSERT(armature != nullptr, "BaseLayer::arPlayFrameEvent, _objAr must not be NULL");
    return;
  }
  ArmatureAnimation* animation = armature->getAnimation();
  if (!animation) return;
  animation->clearMovementEventCallback();
  WeakRef<BaseLayer> self(this);
  std::string copy = callbackName;
  // Installed before play, so events raised from the very start of the movement find the call-back
  // in place.
  animation->setFrameEventCallback([self, copy](Bone* bone, const std::string& event, int origin, int current) {
    if (BaseLayer* l = self.get()) l->arFrameEventCallFun(bone, event, origin, current, copy);
  });
  animation->play(movement, loop);
}
