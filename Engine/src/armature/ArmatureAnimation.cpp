/*
 * Plays one movement of an armature at a time, measuring the playhead in frames. play() only sets
 * up the state; each update() then moves the playhead, gathers the events it passed, poses the
 * bones and makes the call-backs last. m_serial changes with every play and stop, which lets
 * emit() notice that a call-back changed the playback.
 */
#include "eng/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "eng/armature/Armature.h"
#include "eng/armature/Bone.h"
#include "eng/base/Log.h"

namespace eng {
namespace {
// Frame counts built from float frame times do not add up exactly.
constexpr double kFrameTolerance = 1e-4;
// A step this long only happens after a stall; the passes in between are skipped.
constexpr int kMaxWrapsPerStep = 1000;

// A playhead of 2.99995 counts as frame 3, while 2.9 is still frame 2.
int wholeFrame(double playhead) { return static_cast<int>(std::floor(playhead + kFrameTolerance)); }
}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature* owner, std::shared_ptr<const ArmatureData> data)
    : m_owner(owner), m_data(std::move(data)) {}

bool ArmatureAnimation::play(const std::string& movement) {
  const MovementData* m = m_data->movement(movement);
  // An unknown name goes on with loop set to false, and the other overload logs it and returns
  // false.
  return play(movement, m ? m->loop : false);
}

bool ArmatureAnimation::play(const std::string& movement, bool loop) {
  const MovementData* m = m_data->movement(movement);
  if (!m) {
    ENG_LOGW("ArmatureAnimation::play, armature \"%s\" has no movement \"%s\"", m_data->name.c_str(), movement.c_str());
    return false;
  }
  // The new movement blends in from whatever is on show now.
  m_blendFrom.clear();
  for (const Bone* bone : m_owner->getBones()) m_blendFrom.push_back(bone->getTransform());
  m_movement = m;
  m_loop = loop;
  m_playhead = 0;
  m_blendElapsed = 0;
  m_nextEvent = 0;
  m_playing = true;
  // The start event waits for the next update(), so play() itself makes no call-back.
  m_startPending = true;
  ++m_serial;
  return true;
}

void ArmatureAnimation::stop() {
  m_playing = false;
  m_startPending = false;
  ++m_serial;
}

int ArmatureAnimation::getCurrentFrame() const {
  if (!m_movement) return 0;
  return std::clamp(wholeFrame(m_playhead), 0, m_movement->duration);
}

const std::string& ArmatureAnimation::getCurrentMovementId() const {
  static const std::string kNone;
  return m_movement ? m_movement->name : kNone;
}

std::vector<std::string> ArmatureAnimation::getMovementNames() const {
  std::vector<std::string> names;
  for (const MovementData& m : m_data->movements) names.push_back(m.name);
  return names;
}

// Queues the events from m_nextEvent up to the playhead, which relies on ascending event frames.
// Each keeps its own frame and the frame the playhead reached: a step that lands on 5 reports an
// event on 3 with 5 as the current frame.
void ArmatureAnimation::collectEventsUpTo(double playhead, std::vector<Pending>& out) {
  const auto& events = m_movement->events;
  const int current = std::min(wholeFrame(playhead), m_movement->duration);
  while (m_nextEvent < events.size() && events[m_nextEvent].frame <= playhead + kFrameTolerance) {
    out.push_back({false, MovementEventType::Start, m_nextEvent, std::max(current, events[m_nextEvent].frame)});
    ++m_nextEvent;
  }
}

void ArmatureAnimation::update(float dt) {
  if (!m_playing || !m_movement) return;
  const MovementData& m = *m_movement;
  const double step = static_cast<double>(dt) * m.fps;
  if (!std::isfinite(step) || step < 0) return;
  std::vector<Pending> pending;
  if (m_startPending) {
    m_startPending = false;
    pending.push_back({true, MovementEventType::Start, 0, 0});
  }
  m_blendElapsed += step;
  double p = m_playhead + step;
  if (m_loop) {
    // With a duration of 10, a playhead at 8 and a step of 5, p is 13: the events up to 10 and a
    // loop-complete are queued, then p becomes 3 and the events from the beginning up to 3 follow.
    for (int wraps = 0; p + kFrameTolerance >= m.duration; ++wraps) {
      if (wraps == kMaxWrapsPerStep) {
        p = std::fmod(p, m.duration);
        break;
      }
      collectEventsUpTo(m.duration, pending);
      pending.push_back({true, MovementEventType::LoopComplete, 0, 0});
      // The tolerance lets a pass end slightly early, as at 9.99995 of 10, which would leave p
      // below zero.
      p = std::max(0.0, p - m.duration);
      m_nextEvent = 0;
    }
    m_playhead = p;
    collectEventsUpTo(p, pending);
  } else if (p + kFrameTolerance >= m.duration) {
    m_playhead = m.duration;
    collectEventsUpTo(m.duration, pending);
    // Cleared before the call-backs run, so one that handles the completion finds the movement
    // ended and can play another.
    m_playing = false;
    pending.push_back({true, MovementEventType::Complete, 0, 0});
  } else {
    m_playhead = p;
    collectEventsUpTo(p, pending);
  }
  // The pose comes before the call-backs, so they see the bones of this step, and a play() made
  // from one blends from that pose.
  showPose();
  emit(pending);
}

void ArmatureAnimation::showPose() {
  const MovementData& m = *m_movement;
  // Both values are in frames of the movement: 1 elapsed of 4 blend frames shows a quarter of the
  // new pose and three quarters of the stored one.
  const float weight = m.blendFrames > 0 ? static_cast<float>(std::min(1.0, m_blendElapsed / m.blendFrames)) : 1.0f;
  const auto& bones = m_owner->getBones();
  for (size_t i = 0; i < bones.size(); ++i) {
    const BoneTrack* track = m.trackFor(static_cast<int>(i));
    BoneTransform t = applyPose(m_data->bones[i].rest, track ? track->sample(m_playhead) : BonePose());
    if (weight < 1 && i < m_blendFrom.size()) t = mix(m_blendFrom[i], t, weight);
    bones[i]->setTransform(t);
  }
}

void ArmatureAnimation::emit(const std::vector<Pending>& pending) {
  if (pending.empty()) return;
  // Reading m_serial after a call-back needs this object alive; Armature::update() holds a
  // reference to the armature for that time.
  const unsigned serial = m_serial;
  const MovementData& m = *m_movement;
  for (const Pending& e : pending) {
    // A call-back that played, stopped or removed the armature ends this step.
    if (m_serial != serial) return;
    if (e.isMovement) {
      if (!m_onMovement) continue;
      MovementEventCallback cb = m_onMovement;  // it may replace itself
      cb(m_owner, e.type, m.name);
    } else {
      if (!m_onFrame) continue;
      const FrameEventData& ev = m.events[e.eventIndex];
      FrameEventCallback cb = m_onFrame;
      cb(m_owner->getBones()[static_cast<size_t>(ev.bone)], ev.name, ev.frame, e.currentFrame);
    }
  }
}

}  // namespace eng
