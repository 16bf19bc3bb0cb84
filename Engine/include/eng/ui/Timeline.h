#pragma once
// A layout's timeline animation: an action that runs on the layout's root
// through the action manager (so it follows the action timing rules, pauses
// with its node and stops with clean-up) and animates the nodes of its own
// file, frame by frame, at the file's frames per second.
//
// Playing: a play call moves to the range's first frame and applies it at
// once, during the call (a one-frame range such as a button's pressed look
// therefore shows immediately). Each later frame of play time moves one
// frame on; a looping range goes from its last frame back to its first.
// A once range stops on its last frame; a one-frame range never counts as
// playing, looped or not.
//
// Call-backs are never made from inside a play call: what the call reached
// (the first frame's events, and the last frame of a one-frame range) is
// reported at the timeline's next step. The last-frame call-back fires each
// time the played range reaches its last frame; the frame-event call-back
// fires for every event mark on each frame reached. Every play call replaces
// both call-backs with the ones it is given (none when omitted). A call-back
// may play, pause, stop the timeline or remove its node.
//
// Nodes are held weakly: a node that dies is skipped; a timeline whose
// target dies ends quietly with it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/actions/Action.h"
#include "eng/base/Ref.h"
#include "eng/ui/TimelineData.h"

namespace eng {

class Timeline : public Action {
 public:
  explicit Timeline(std::shared_ptr<const TimelineData> data);
  using LastFrameCallback = std::function<void()>;
  using FrameEventCallback = std::function<void(int frame, const std::string& text)>;
  struct Callbacks {
    LastFrameCallback lastFrame;
    FrameEventCallback frameEvent;
  };

  static Timeline* create(std::shared_ptr<const TimelineData> data);
  // The timeline running on `node` under `tag`, or null.
  static Timeline* find(const Node* node, int tag);

  // Binds a keyframe track to a node; the node's current value of the
  // property is what it shows before the track's first key.
  void bindTrack(Node* node, std::shared_ptr<const TimelineTrack> track);

  // Plays a named range. False (logged) for an unknown name: nothing changes.
  bool play(const std::string& animation, bool loop, Callbacks callbacks = {});
  // Plays from `startFrame` to the last frame of the timeline.
  bool gotoFrameAndPlay(int startFrame, bool loop, Callbacks callbacks = {});
  // Plays a frame range; frames are clamped to the timeline. False (logged)
  // when the end lies before the start.
  bool gotoFrameAndPlay(int startFrame, int endFrame, bool loop, Callbacks callbacks = {});
  // Shows `frame` (clamped) and stops playing; reports nothing.
  void gotoFrameAndPause(int frame);
  void pause() { m_playing = false; }
  // Goes on from the current frame within the last played range.
  void resume();

  bool isPlaying() const { return m_playing; }
  int getCurrentFrame() const { return m_current; }
  int getStartFrame() const { return m_start; }
  int getEndFrame() const { return m_end; }
  bool isLooping() const { return m_loop; }
  int getDuration() const { return m_data->duration; }
  float getFps() const { return m_data->fps; }
  const TimelineAnimation* findAnimation(const std::string& name) const;
  const TimelineData& data() const { return *m_data; }

  void setLastFrameCallback(LastFrameCallback cb) { m_callbacks.lastFrame = std::move(cb); }
  void setFrameEventCallback(FrameEventCallback cb) { m_callbacks.frameEvent = std::move(cb); }

  void step(float dt) override;
  bool isDone() const override { return false; }
  bool isIdle() const override { return !m_playing && !m_pendingReport; }

 private:
  struct Binding {
    WeakRef<Node> node;
    std::shared_ptr<const TimelineTrack> track;
    Keyframe base;  // the node's own value
    std::string shownPicture;
  };
  int clampFrame(int frame) const;
  void startRange(int start, int end, bool loop, Callbacks callbacks);
  void applyFrame(int frame);
  // Reports a reached frame; false when a call-back changed the timeline.
  bool reportReached(int frame);
  static void applyValue(Binding& b, const Keyframe& v);

  std::shared_ptr<const TimelineData> m_data;
  std::vector<Binding> m_bindings;
  Callbacks m_callbacks;
  int m_current = 0, m_start = 0, m_end = 0;
  bool m_loop = false;
  bool m_playing = false;
  bool m_pendingReport = false;
  double m_clock = 0;     // play time not yet turned into frames
  unsigned m_serial = 0;  // changes with every play, goto and pause
};

}  // namespace eng
