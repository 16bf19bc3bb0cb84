#pragma once
// Scene transitions: a scene that shows the outgoing and the incoming scene
// with a 2D effect for a while, then hands the stage to the incoming scene.
//
// Life of a transition T run with Director::replaceScene(T):
// - The frame that applies T: the director's running scene becomes T's
//   outgoing scene (it stays on the stage and keeps running), and the
//   incoming scene enters the stage at once, so both are live while the
//   effect plays.
// - Progress counts from the next frame on (like an action started in a
//   frame); T holds input back the whole time.
// - The frame in which the duration is reached: the outgoing scene leaves
//   the stage, is cleaned up and dropped, and the incoming scene becomes the
//   running scene in that same frame (without entering a second time).
//   A duration of 0 or less ends in the frame that applies T.
// So each scene's enter and exit hook fires once: incoming enters at the
// start, outgoing exits at the end. A transition that is itself replaced
// before it finishes ends both scenes.
//
// Effects draw the two scenes through extra transforms, opacity and clip
// rectangles; the scenes' own properties are never touched.
#include "eng/base/Types.h"
#include "eng/scene/Scene.h"

namespace eng {

class Renderer;

// Kinds of the factory below; the numbers are stable (stored and scripted).
enum class TransitionKind : int {
  None = 0,
  SlideInLeft = 1,  // both scenes move: the new one pushes the old one out
  SlideInRight = 2,
  SlideInTop = 3,
  SlideInBottom = 4,
  MoveInLeft = 5,  // the new scene moves in over the old one
  MoveInRight = 6,
  MoveInTop = 7,
  MoveInBottom = 8,
  FlipHorizontal = 9,  // the old scene folds to a vertical line, the new one unfolds
  FlipVertical = 10,
  PageTurnForward = 11,   // the old scene is peeled off from its right edge
  PageTurnBackward = 12,  // ... from its left edge
  TilesFadeUp = 13,       // the old scene vanishes tile by tile in a wave
  TilesFadeDown = 14,
  TilesFadeTopRight = 15,
  TilesFadeBottomLeft = 16,
  SplitRows = 17,     // rows of the old scene slide apart, alternately left and right
  SplitColumns = 18,  // columns slide apart, alternately down and up
  FadeBlack = 19,     // through a black screen
  FadeWhite = 20,     // through a white screen
};
constexpr int kTransitionKindCount = 21;

class TransitionScene : public Scene {
 public:
  bool holdsInput() const override { return true; }
  bool adoptOutgoingScene(Scene* outgoing) override;
  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void update(float dt) override;
  void visit(const DrawContext& ctx) override;

  TransitionKind getKind() const { return m_kind; }
  float getDuration() const { return m_duration; }
  Scene* getInScene() const { return m_in.get(); }
  // Null before the transition runs, after it finished, or when nothing ran before it.
  Scene* getOutScene() const { return m_out.get(); }
  // 0 at the start, 1 at the end.
  float getProgress() const;
  bool isFinished() const { return m_finished; }

 protected:
  TransitionScene(TransitionKind kind, float duration, Scene* incoming);
  // Draws both scenes at progress t (0..1). `toWorld` maps the window-sized
  // local space of the transition to window points.
  virtual void drawEffect(Renderer& r, const AffineTransform& toWorld, float t) = 0;

  // Draws a scene (null: nothing) through `effect` (in the local space).
  void drawSceneThrough(Scene* scene, Renderer& r, const AffineTransform& toWorld, const AffineTransform& effect,
                        uint8_t opacity = 255) const;
  // Clips to a local rectangle (its box in window points).
  static void pushLocalClip(Renderer& r, const AffineTransform& toWorld, const Rect& local);
  // A solid rectangle over the whole transition.
  void drawCover(Renderer& r, const AffineTransform& toWorld, Color4B color) const;

 private:
  void finish();
  void endScene(RefPtr<Scene>& scene);
  TransitionKind m_kind;
  float m_duration;
  double m_elapsed = 0;
  RefPtr<Scene> m_in;
  RefPtr<Scene> m_out;  // while shown
  bool m_finished = false;
};

// A transition of `kind` (0 to 20) that lasts `duration` seconds and ends
// with `incoming` running. Null for kind 0 and for kinds outside 1..20
// (callers then replace the scene directly), and for a null scene.
TransitionScene* createTransition(int kind, float duration, Scene* incoming);
TransitionScene* createTransition(TransitionKind kind, float duration, Scene* incoming);

}  // namespace eng
