#pragma once
// Plays an armature's movements. Owned by its armature, which steps it from
// its per-frame update while it is on the stage: removing the armature with
// clean-up (or destroying it) ends playback quietly, call-backs included.
//
// Timing: the playhead advances by dt x the movement's fps each frame, from
// the frame after play() on. A once movement completes in the frame in which
// the playhead reaches its duration and holds its last pose; a looping one
// wraps there. A new play blends from the pose on show to the movement over
// the movement's blend frames.
//
// Events, all fired from the frame processing, never from play() itself:
// - start: in the first frame after play();
// - complete: when a once movement reaches its end (isPlaying() is then false);
// - loop complete: each time a looping movement wraps;
// - frame events: when the playhead reaches an event's frame, with the
//   frame it was authored at and the frame the playhead is on (larger when
//   one step went past it).
// A call-back may play, stop, or remove the armature; events of the step
// that were still to come are then dropped.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/armature/ArmatureData.h"

namespace eng {

class Armature;
class Bone;

enum class MovementEventType { Start, Complete, LoopComplete };

class ArmatureAnimation {
 public:
  using MovementEventCallback =
      std::function<void(Armature* armature, MovementEventType type, const std::string& movementId)>;
  using FrameEventCallback =
      std::function<void(Bone* bone, const std::string& eventName, int originFrame, int currentFrame)>;

  ArmatureAnimation(Armature* owner, std::shared_ptr<const ArmatureData> data);

  // Plays a movement, looping as its data says, or as `loop` says. False
  // (logged, nothing changes) when the armature has no such movement.
  bool play(const std::string& movement);
  bool play(const std::string& movement, bool loop);
  // Stops where it is; the pose stays on show and no event follows.
  void stop();
  bool isPlaying() const { return m_playing; }
  bool isLooping() const { return m_loop; }
  // Whole frame of the playhead in the current movement (0 before any play).
  int getCurrentFrame() const;
  // Name of the movement played last ("" before any play).
  const std::string& getCurrentMovementId() const;
  std::vector<std::string> getMovementNames() const;

  // An empty function clears the call-back.
  void setMovementEventCallback(MovementEventCallback cb) { m_onMovement = std::move(cb); }
  void setFrameEventCallback(FrameEventCallback cb) { m_onFrame = std::move(cb); }
  void clearMovementEventCallback() { m_onMovement = nullptr; }
  void clearFrameEventCallback() { m_onFrame = nullptr; }

  // One frame of `dt` seconds (the armature calls it).
  void update(float dt);

 private:
  struct Pending {
    bool isMovement;
    MovementEventType type;
    size_t eventIndex;
    int currentFrame;
  };
  void collectEventsUpTo(double playhead, std::vector<Pending>& out);
  void showPose();
  void emit(const std::vector<Pending>& pending);

  Armature* m_owner;
  std::shared_ptr<const ArmatureData> m_data;
  const MovementData* m_movement = nullptr;
  double m_playhead = 0;      // frames into the current pass
  double m_blendElapsed = 0;  // frames since play()
  size_t m_nextEvent = 0;     // first frame event of this pass not yet fired
  bool m_playing = false;
  bool m_loop = false;
  bool m_startPending = false;
  unsigned m_serial = 0;  // changes with every play() and stop()
  std::vector<BoneTransform> m_blendFrom;
  MovementEventCallback m_onMovement;
  FrameEventCallback m_onFrame;
};

}  // namespace eng
