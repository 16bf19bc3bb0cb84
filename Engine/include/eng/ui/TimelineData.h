#pragma once
// What a timeline animates: named frame ranges, event marks and keyframe
// tracks of node properties. Frames are whole numbers from 0 to duration - 1.
#include <string>
#include <vector>

namespace eng {

enum class TimelineProperty { Position, Scale, Rotation, Opacity, Color, Visible, Picture };

// How the stretch that starts at a key runs to the next key.
enum class KeyEase { Linear, In, Out, InOut, Step };

struct Keyframe {
  int frame = 0;
  KeyEase ease = KeyEase::Linear;
  // Position and scale use [0..1], rotation and opacity [0], colour [0..2]
  // (0..255), visibility [0] (0 hidden, else shown).
  float value[3] = {0, 0, 0};
  std::string picture;  // Picture keys only
};

struct TimelineTrack {
  TimelineProperty property = TimelineProperty::Position;
  std::vector<Keyframe> keys;  // ascending frames, no two on one frame
};

struct TimelineAnimation {
  std::string name;
  int start = 0;
  int end = 0;  // included
};

struct TimelineEvent {
  int frame = 0;
  std::string text;
};

struct TimelineData {
  float fps = 60;
  int duration = 1;  // frames
  std::vector<TimelineAnimation> animations;
  std::vector<TimelineEvent> events;  // ascending frames
};

// Value of a track at `frame`; false before its first key (the property then
// keeps the node's own value). Visibility and pictures hold until the next key.
bool sampleTrack(const TimelineTrack& track, int frame, Keyframe& out);

}  // namespace eng
