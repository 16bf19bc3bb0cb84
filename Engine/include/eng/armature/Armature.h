#pragma once
// A skeletal animation on the stage: a node whose descendants are the bones
// of a registered armature (see ArmatureDataManager), with the animation that
// moves them. The armature's own origin is the origin of the bones' space.
#include <memory>
#include <string>
#include <vector>

#include "eng/armature/ArmatureAnimation.h"
#include "eng/armature/ArmatureData.h"
#include "eng/scene/Node.h"

namespace eng {

class Bone;

class Armature : public Node {
 public:
  // An armature of a registered name, in its rest pose. Null (logged) for a
  // name that is not registered. Missing pictures are logged and leave their
  // bones without a picture.
  static Armature* create(const std::string& name);

  const std::string& getArmatureName() const { return m_data->name; }
  const ArmatureData& getArmatureData() const { return *m_data; }
  ArmatureAnimation* getAnimation() const { return m_animation.get(); }
  Bone* getBone(const std::string& name) const;
  // In file order (parents before children).
  const std::vector<Bone*>& getBones() const { return m_bones; }

  void onEnter() override;
  void cleanup() override;
  void update(float dt) override;

  explicit Armature(std::shared_ptr<const ArmatureData> data);
  ~Armature() override;
  bool init() override;

 private:
  std::shared_ptr<const ArmatureData> m_data;
  std::vector<Bone*> m_bones;  // owned through the node tree
  std::unique_ptr<ArmatureAnimation> m_animation;
};

}  // namespace eng
