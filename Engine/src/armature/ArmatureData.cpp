/*
 * Turns keyframes into bone transforms and looks up armature parts by name or index. A track is
 * sampled to a pose, applyPose() lays that pose over the bone's rest transform, and mix() blends
 * two finished transforms.
 */
#include "eng/armature/ArmatureData.h"

#include <algorithm>

namespace eng {
namespace {
float lerp(float a, float b, float w) { return a + (b - a) * w; }

// Poses and transforms share their fields; both mix field by field.
template <class T>
T mixFields(const T& a, const T& b, float w) {
  T r;
  r.position = a.position + (b.position - a.position) * w;
  r.rotation = lerp(a.rotation, b.rotation, w);
  r.scaleX = lerp(a.scaleX, b.scaleX, w);
  r.scaleY = lerp(a.scaleY, b.scaleY, w);
  r.opacity = lerp(a.opacity, b.opacity, w);
  return r;
}
}  // namespace

// Position and rotation are added to the rest values, while scales multiply them. Opacity runs to
// 255, so the product is divided by it: a rest of 200 with a pose of 51 gives 40.
BoneTransform applyPose(const BoneTransform& rest, const BonePose& pose) {
  BoneTransform t;
  t.position = rest.position + pose.position;
  t.rotation = rest.rotation + pose.rotation;
  t.scaleX = rest.scaleX * pose.scaleX;
  t.scaleY = rest.scaleY * pose.scaleY;
  t.opacity = rest.opacity * pose.opacity / 255.0f;
  return t;
}

BoneTransform mix(const BoneTransform& from, const BoneTransform& to, float w) { return mixFields(from, to, w); }

BonePose BoneTrack::sample(double frame) const {
  if (keys.empty()) return {};
  // Holds the first pose before the track begins, and also ensures that the search below never
  // returns the first key, so stepping back one is valid.
  if (frame <= keys.front().frame) return keys.front().pose;
  // The last key at or before `frame`.
  auto next =
      std::upper_bound(keys.begin(), keys.end(), frame, [](double f, const BoneKeyframe& k) { return f < k.frame; });
  const BoneKeyframe& key = *(next - 1);
  // The last pose is held after the final key, and a key without tween holds until the next one.
  // Otherwise, keys on frames 4 and 8 sampled at 5 mix with weight 0.25.
  if (next == keys.end() || !key.tween) return key.pose;
  const double span = next->frame - key.frame;
  return mixFields(key.pose, next->pose, static_cast<float>((frame - key.frame) / span));
}

const BoneTrack* MovementData::trackFor(int bone) const {
  if (bone < 0 || static_cast<size_t>(bone) >= trackOfBone.size()) return nullptr;
  const int t = trackOfBone[static_cast<size_t>(bone)];
  // A negative entry marks a bone this movement does not animate.
  return t < 0 ? nullptr : &tracks[static_cast<size_t>(t)];
}

int ArmatureData::boneIndex(std::string_view bone) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == bone) return static_cast<int>(i);
  return -1;
}

const MovementData* ArmatureData::movement(std::string_view movementName) const {
  for (const MovementData& m : movements)
    if (m.name == movementName) return &m;
  return nullptr;
}

}  // namespace eng
