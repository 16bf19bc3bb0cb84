#pragma once
// One bone of an armature: a node placed by its parent bone (or by the
// armature for a root bone), carrying the bone's picture as a child sprite
// whose pivot sits on the bone's origin. Child bones are child nodes, so a
// bone's transform and opacity carry over to everything below it.
#include <string>

#include "eng/armature/ArmatureData.h"
#include "eng/scene/Node.h"

namespace eng {

class Sprite;

class Bone : public Node {
 public:
  // `data` must outlive the bone (the armature keeps it).
  static Bone* create(const BoneData& data, const std::string& picturePath);

  const std::string& getBoneName() const { return m_data->name; }
  const BoneData& getBoneData() const { return *m_data; }
  float getLength() const { return m_data->length; }
  // The bone's picture, or null when it has none (or it could not be found).
  Sprite* getDisplay() const { return m_display; }
  Bone* getParentBone() const;

  // The transform the bone shows now, and a new one to show.
  BoneTransform getTransform() const;
  void setTransform(const BoneTransform& t);

  explicit Bone(const BoneData& data) : m_data(&data) {}

 private:
  const BoneData* m_data;
  Sprite* m_display = nullptr;  // a child
};

}  // namespace eng
