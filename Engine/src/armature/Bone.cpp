/*
 * Turns one bone's data into a scene node with its picture as a child sprite, and copies a whole
 * transform to and from the node. Playback reads the transform when a blend starts and writes it
 * on each step, so both directions must cover the same fields.
 */
#include "eng/armature/Bone.h"

#include <algorithm>
#include <cmath>

#include "eng/scene/Sprite.h"

namespace eng {

Bone* Bone::create(const BoneData& data, const std::string& picturePath) {
  Bone* bone = eng::create<Bone>(data);
  bone->setName(data.name);
  bone->setLocalZOrder(data.z);
  bone->setTransform(data.rest);
  if (!picturePath.empty()) {
    Sprite* picture = Sprite::create(picturePath);
    // Without a texture the bone gets no display, which Armature::init checks to log a warning.
    if (picture->getTexture()) {
      picture->setAnchorPoint(data.pivot);
      bone->addChild(picture, 0);
      bone->m_display = picture;
    }
  }
  return bone;
}

// Gives null for a top bone, whose parent is the armature.
Bone* Bone::getParentBone() const { return dynamic_cast<Bone*>(getParent()); }

BoneTransform Bone::getTransform() const {
  BoneTransform t;
  t.position = getPosition();
  t.rotation = getRotation();
  t.scaleX = getScaleX();
  t.scaleY = getScaleY();
  t.opacity = getOpacity();
  return t;
}

void Bone::setTransform(const BoneTransform& t) {
  setPosition(t.position);
  setRotation(t.rotation);
  setScaleX(t.scaleX);
  setScaleY(t.scaleY);
  // The node takes a whole number from 0 to 255, so the value is clamped before the cast; 127.5
  // becomes 128.
  setOpacity(static_cast<uint8_t>(std::lround(std::clamp(t.opacity, 0.0f, 255.0f))));
}

}  // namespace eng
