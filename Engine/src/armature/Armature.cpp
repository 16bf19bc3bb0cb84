/*
 * Builds a tree of bone nodes from shared armature data and lets an ArmatureAnimation pose them.
 * init() creates the bones and the animation; entering the scene schedules update(), which passes
 * the frame time to the animation. Clean-up stops playback before the node's own clean-up runs.
 */
#include "eng/armature/Armature.h"

#include "eng/armature/ArmatureDataManager.h"
#include "eng/armature/Bone.h"
#include "eng/base/Log.h"
#include "eng/platform/FileUtils.h"

namespace eng {
namespace {
// A picture beside the armature file wins over one found elsewhere.
std::string picturePath(const ArmatureData& data, const BoneData& bone) {
  // Empty and absolute paths are returned as they are. Otherwise the directory is put in front
  // without adding a separator, so it has to end with one.
  if (bone.picture.empty() || data.directory.empty() || FileUtils::isAbsolutePath(bone.picture)) return bone.picture;
  const std::string beside = data.directory + bone.picture;
  return FileUtils::instance().isResourceFile(beside) ? beside : bone.picture;
}
}  // namespace

Armature* Armature::create(const std::string& name) {
  std::shared_ptr<const ArmatureData> data = ArmatureDataManager::instance().getArmatureData(name);
  if (!data) {
    ENG_LOGE("Armature::create, no armature \"%s\" is registered", name.c_str());
    return nullptr;
  }
  return eng::create<Armature>(std::move(data));
}

Armature::Armature(std::shared_ptr<const ArmatureData> data) : m_data(std::move(data)) {}

Armature::~Armature() = default;

bool Armature::init() {
  for (const BoneData& bd : m_data->bones) {
    Bone* bone = Bone::create(bd, picturePath(*m_data, bd));
    if (!bd.picture.empty() && !bone->getDisplay())
      ENG_LOGW("Armature::create, armature \"%s\" bone \"%s\" shows no picture: \"%s\" is missing",
               m_data->name.c_str(), bd.name.c_str(), bd.picture.c_str());
    // A parent is looked up among the bones made so far, so the data must list it before its
    // children. One bone is pushed per data entry, which keeps both lists on the same indices;
    // getBone() and the animation rely on that.
    Node* parent = bd.parent < 0 ? static_cast<Node*>(this) : m_bones[static_cast<size_t>(bd.parent)];
    parent->addChild(bone);
    m_bones.push_back(bone);
  }
  m_animation = std::make_unique<ArmatureAnimation>(this, m_data);
  return true;
}

Bone* Armature::getBone(const std::string& name) const {
  const int i = m_data->boneIndex(name);
  return i < 0 ? nullptr : m_bones[static_cast<size_t>(i)];
}

void Armature::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void Armature::cleanup() {
  // Removed with clean-up: playback ends without another event.
  m_animation->stop();
  Node::cleanup();
}

void Armature::update(float dt) {
  // A call-back may remove this armature; it lives until the step is over.
  RefPtr<Armature> keep(this);
  m_animation->update(dt);
}

}  // namespace eng
