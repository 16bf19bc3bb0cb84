/*
 * Plays keyframe tracks on bound nodes in whole frames and reports frame events and the last frame
 * to callbacks. bindTrack pairs a node with a track and keeps the value the node had at that
 * moment. play and the gotoFrameAndPlay forms check their range and hand it to startRange; step
 * then turns elapsed time into frames, and applyFrame samples the tracks and writes the nodes. A
 * callback may restart, pause or cancel the timeline while step is running, so m_serial changes
 * with each start or pause, and step and reportReached give up when it no longer matches.
 */
#include "eng/ui/Timeline.h"

#include <algorithm>
#include <cmath>

#include "eng/base/Log.h"
#include "eng/render/TextureCache.h"
#include "eng/scene/Node.h"
#include "eng/scene/Sprite.h"
#include "eng/ui/ImageView.h"

namespace eng {
namespace {

// Bounds the frames one step may go through after a very long frame.
constexpr int kMaxFramesPerStep = 10000;

// The clamp keeps 300 from wrapping round to 44 in the cast; it becomes 255. Halves round up, so
// 127.5 gives 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))); }

// Fills the same value slots that applyValue writes back, so the two switches must agree on what
// each slot means for a property.
Keyframe currentValue(const Node& n, TimelineProperty p) {
  Keyframe k;
  switch (p) {
    case TimelineProperty::Position:
      k.value[0] = n.getPositionX();
      k.value[1] = n.getPositionY();
      break;
    case TimelineProperty::Scale:
      k.value[0] = n.getScaleX();
      k.value[1] = n.getScaleY();
      break;
    case TimelineProperty::Rotation: k.value[0] = n.getRotation(); break;
    case TimelineProperty::Opacity: k.value[0] = n.getOpacity(); break;
    case TimelineProperty::Color:
      k.value[0] = n.getColor().r;
      k.value[1] = n.getColor().g;
      k.value[2] = n.getColor().b;
      break;
    case TimelineProperty::Visible: k.value[0] = n.isVisible() ? 1.0f : 0.0f; break;
    case TimelineProperty::Picture:
      if (auto* s = dynamic_cast<const Sprite*>(&n)) k.picture = s->getFileName();
      if (auto* v = dynamic_cast<const ImageView*>(&n)) k.picture = v->getFileName();
      break;
  }
  return k;
}

// A picture that cannot be found leaves the node's picture as it was (the
// texture cache has logged the name).
void showPicture(Node& n, const std::string& file) {
  if (file.empty() || !TextureCache::instance().addImage(file)) return;
  if (auto* s = dynamic_cast<Sprite*>(&n)) s->setTexture(file);
  if (auto* v = dynamic_cast<ImageView*>(&n)) v->loadTexture(file);
}

}  // namespace

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) {
  if (!data) return nullptr;
  return eng::create<Timeline>(std::move(data));
}

// Frames count from 0, so a duration of 60 ends on frame 59.
Timeline::Timeline(std::shared_ptr<const TimelineData> data) : m_data(std::move(data)) { m_end = m_data->duration - 1; }

// The cast also gives null when the tag belongs to an action of another type.
Timeline* Timeline::find(const Node* node, int tag) {
  return node ? dynamic_cast<Timeline*>(node->getActionByTag(tag)) : nullptr;
}

// The node's present value becomes what is shown before the track's first key, so a node must be
// placed before it is bound. Nothing is applied until the next applyFrame.
void Timeline::bindTrack(Node* node, std::shared_ptr<const TimelineTrack> track) {
  if (!node || !track) return;
  Binding b{node, track, currentValue(*node, track->property), {}};
  b.shownPicture = b.base.picture;
  m_bindings.push_back(std::move(b));
}

const TimelineAnimation* Timeline::findAnimation(const std::string& name) const {
  for (const auto& a : m_data->animations)
    if (a.name == name) return &a;
  return nullptr;
}

// Needs a duration of at least 1, because std::clamp is undefined when the upper bound lies below
// the lower one; parseTimeline provides that.
int Timeline::clampFrame(int frame) const { return std::clamp(frame, 0, m_data->duration - 1); }

bool Timeline::play(const std::string& animation, bool loop, Callbacks callbacks) {
  const TimelineAnimation* a = findAnimation(animation);
  if (!a) {
    ENG_LOGW("Timeline::play, no animation named \"%s\"", animation.c_str());
    return false;
  }
  startRange(clampFrame(a->start), clampFrame(a->end), loop, std::move(callbacks));
  return true;
}

bool Timeline::gotoFrameAndPlay(int startFrame, bool loop, Callbacks callbacks) {
  return gotoFrameAndPlay(startFrame, m_data->duration - 1, loop, std::move(callbacks));
}

bool Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop, Callbacks callbacks) {
  const int start = clampFrame(startFrame), end = clampFrame(endFrame);
  // Compares the clamped frames: with a duration of 60, a range of 80 to 100 becomes 59 to 59 and
  // is accepted.
  if (end < start) {
    ENG_LOGW("Timeline::gotoFrameAndPlay, end frame %d lies before start frame %d", endFrame, startFrame);
    return false;
  }
  startRange(start, end, loop, std::move(callbacks));
  return true;
}

void Timeline::startRange(int start, int end, bool loop, Callbacks callbacks) {
  ++m_serial;
  m_callbacks = std::move(callbacks);
  m_start = start;
  m_end = end;
  m_loop = loop;
  m_current = start;
  m_clock = 0;
  // A one-frame range does not run, even when looping, but the pending report still delivers its
  // events and last-frame call on the next step.
  m_playing = start < end;
  m_pendingReport = true;
  applyFrame(start);
}

// Dropping the pending report means the frame is shown without its events. The range and callbacks
// stay in place for resume.
void Timeline::gotoFrameAndPause(int frame) {
  ++m_serial;
  m_current = clampFrame(frame);
  m_playing = false;
  m_pendingReport = false;
  m_clock = 0;
  applyFrame(m_current);
}

void Timeline::resume() {
  // A goto may have left the frame outside the last range; the whole timeline then becomes the
  // range.
  if (m_current < m_start || m_current > m_end) {
    m_start = 0;
    m_end = m_data->duration - 1;
  }
  m_playing = m_current < m_end || (m_loop && m_start < m_end);
}

void Timeline::step(float dt) {
  const unsigned serial = m_serial;
  // The start frame is reported here rather than in startRange, so callbacks do not run inside the
  // call that starts playback.
  if (m_pendingReport) {
    m_pendingReport = false;
    if (!reportReached(m_current) || serial != m_serial) return;
  }
  if (!m_playing) return;
  m_clock += dt;
  const double frameTime = 1.0 / m_data->fps;
  // The tolerance lets a frame count as due when rounding leaves the clock a hair short. At 60 fps
  // a dt of 0.05 goes through three frames, each applied and reported in turn.
  for (int guard = 0; m_playing && m_clock + kTimeTolerance >= frameTime; ++guard) {
    if (guard == kMaxFramesPerStep) {
      m_clock = 0;
      break;
    }
    m_clock -= frameTime;
    // Only a looping range gets here on its last frame, since reportReached clears m_playing
    // otherwise. A loop over 0 to 2 shows 0, 1, 2, 0.
    m_current = m_current >= m_end ? m_start : m_current + 1;
    applyFrame(m_current);
    if (!reportReached(m_current) || serial != m_serial) return;
  }
  // A frame taken early through the tolerance leaves the clock slightly below zero.
  m_clock = std::max(0.0, m_clock);
}

bool Timeline::reportReached(int frame) {
  const unsigned serial = m_serial;
  // Cleared before the callbacks run, so that playback started by one of them is not switched off
  // again.
  if (frame == m_end && !m_loop) m_playing = false;
  if (m_callbacks.frameEvent) {
    for (const auto& e : m_data->events) {
      if (e.frame != frame) continue;
      FrameEventCallback cb = m_callbacks.frameEvent;  // the call may replace it
      cb(e.frame, e.text);
      if (isCancelled() || serial != m_serial) return false;
    }
  }
  if (frame == m_end && m_callbacks.lastFrame) {
    LastFrameCallback cb = m_callbacks.lastFrame;
    cb();
    if (isCancelled() || serial != m_serial) return false;
  }
  return true;
}

void Timeline::applyFrame(int frame) {
  Keyframe v;
  for (Binding& b : m_bindings) {
    if (!b.node) continue;
    // Before the first key sampleTrack returns false, and the value kept at binding time is shown.
    applyValue(b, sampleTrack(*b.track, frame, v) ? v : b.base);
  }
}

void Timeline::applyValue(Binding& b, const Keyframe& v) {
  Node& n = *b.node.get();
  switch (b.track->property) {
    case TimelineProperty::Position: n.setPosition(v.value[0], v.value[1]); break;
    case TimelineProperty::Scale:
      n.setScaleX(v.value[0]);
      n.setScaleY(v.value[1]);
      break;
    case TimelineProperty::Rotation: n.setRotation(v.value[0]); break;
    case TimelineProperty::Opacity: n.setOpacity(toByte(v.value[0])); break;
    case TimelineProperty::Color: n.setColor({toByte(v.value[0]), toByte(v.value[1]), toByte(v.value[2])}); break;
    case TimelineProperty::Visible: n.setVisible(v.value[0] != 0); break;
    case TimelineProperty::Picture:
      if (v.picture != b.shownPicture) {
        // Recorded before loading, so a picture that cannot be found is not looked up again on the
        // following frames.
        b.shownPicture = v.picture;
        showPicture(n, v.picture);
      }
      break;
  }
}

}  // namespace eng
