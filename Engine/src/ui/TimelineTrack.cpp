/*
 * Computes a track's value at a frame by finding the last key at or before it and, where the
 * property and ease allow, blending towards the next key.
 */
#include <cmath>

#include "eng/actions/CompositeActions.h"
#include "eng/ui/TimelineData.h"

namespace eng {
namespace {

bool holdsUntilNextKey(TimelineProperty p) { return p == TimelineProperty::Visible || p == TimelineProperty::Picture; }

float eased(KeyEase ease, float t) {
  constexpr float kRate = 2;
  switch (ease) {
    case KeyEase::In: return Ease::apply(EaseKind::In, t, kRate);
    case KeyEase::Out: return Ease::apply(EaseKind::Out, t, kRate);
    case KeyEase::InOut: return Ease::apply(EaseKind::InOut, t, kRate);
    case KeyEase::Step: return 0;
    case KeyEase::Linear: break;
  }
  return t;
}

}  // namespace

bool sampleTrack(const TimelineTrack& track, int frame, Keyframe& out) {
  const auto& keys = track.keys;
  // False tells the caller to use its own value; out is left untouched.
  if (keys.empty() || frame < keys.front().frame) return false;
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].frame <= frame) ++i;
  out = keys[i];
  out.frame = frame;
  if (i + 1 == keys.size() || holdsUntilNextKey(track.property) || keys[i].ease == KeyEase::Step) return true;
  const Keyframe& next = keys[i + 1];
  // Keys must have distinct, ascending frames, or this divides by zero; parseTrack sees to that.
  // Linear keys of 0 at frame 10 and 100 at frame 20 give t = 0.5 and the value 50 at frame 15.
  const float t =
      eased(keys[i].ease, static_cast<float>(frame - keys[i].frame) / static_cast<float>(next.frame - keys[i].frame));
  for (int k = 0; k < 3; ++k) out.value[k] = keys[i].value[k] + (next.value[k] - keys[i].value[k]) * t;
  return true;
}

}  // namespace eng
