#pragma once
// What an armature file holds, once read: bones with their rest transform
// and named movements with per-bone keyframes and frame events. Plain data,
// shared read-only between the data manager and every armature built from
// it. The file format is described in docs/armature-format.md.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/base/Types.h"

namespace eng {

// A bone's transform in its parent's space: rest values, and the absolute
// values an animation shows.
struct BoneTransform {
  Vec2 position;
  float rotation = 0;  // degrees, clockwise
  float scaleX = 1, scaleY = 1;
  float opacity = 255;  // 0..255
};

// A keyframe's change to the rest transform: position and rotation add,
// scales multiply, opacity multiplies as a fraction of 255.
struct BonePose {
  Vec2 position;
  float rotation = 0;
  float scaleX = 1, scaleY = 1;
  float opacity = 255;
};

BoneTransform applyPose(const BoneTransform& rest, const BonePose& pose);
BoneTransform mix(const BoneTransform& from, const BoneTransform& to, float weight);

struct BoneData {
  std::string name;
  int parent = -1;         // index of an earlier bone, or -1 for a root
  std::string picture;     // empty: a bone without a picture
  Vec2 pivot{0.5f, 0.5f};  // point of the picture (fractions) on the bone's origin
  float length = 0;        // along the bone's x axis; for tools and debugging
  BoneTransform rest;
  int z = 0;  // drawing order among siblings
};

struct BoneKeyframe {
  int frame = 0;
  BonePose pose;      // every field resolved (missing ones inherited)
  bool tween = true;  // false: hold this pose until the next keyframe
};

struct BoneTrack {
  int bone = -1;
  std::vector<BoneKeyframe> keys;  // strictly increasing frames
  // The pose at `frame` (fractions allowed); before the first key the first
  // key holds, after the last the last one.
  BonePose sample(double frame) const;
};

struct FrameEventData {
  int frame = 0;
  int bone = -1;
  std::string name;
};

struct MovementData {
  std::string name;
  int duration = 1;  // in frames; the movement spans frames 0 .. duration
  float fps = 60;
  bool loop = true;     // when played without saying
  int blendFrames = 0;  // frames (at this fps) over which a new play blends in
  std::vector<BoneTrack> tracks;
  std::vector<int> trackOfBone;        // per bone: index into tracks, or -1
  std::vector<FrameEventData> events;  // by frame, file order for equal frames
  const BoneTrack* trackFor(int bone) const;
};

struct ArmatureData {
  std::string name;
  std::string directory;        // of the file it came from ("" or ending in '/')
  std::vector<BoneData> bones;  // parents before their children
  std::vector<MovementData> movements;
  int boneIndex(std::string_view bone) const;
  const MovementData* movement(std::string_view movementName) const;
};

// Reads an armature file's text. Null with `error` set when it is not valid
// JSON or breaks a rule of the format; never throws.
std::shared_ptr<ArmatureData> parseArmatureData(std::string_view text, const std::string& name, std::string& error);

}  // namespace eng
