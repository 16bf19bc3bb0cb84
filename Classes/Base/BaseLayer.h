#pragma once
// Base of every layer of the game: screens, the play layer and candies.
//
// Sections:
//   1. input listeners and the touch handlers they feed
//   2. the row of hooks derived layers override
//   3. layouts: loading, lookup, texts, bars, progress timers, clones
//   4. timeline and armature animations
//   5. actions with call-backs (`actCallFun(node, tag, name)` when they end)
//   6. particles
//
// Call-backs are bound to this layer without keeping it alive: when the layer
// is gone by the time an action ends, the call-back is dropped. The input
// listeners go with the layer.
#include <string>
#include <vector>

#include "eng/base/Types.h"
#include "eng/input/EventDispatcher.h"
#include "eng/input/Touch.h"
#include "eng/scene/Scene.h"

namespace eng {
class Armature;
class Bone;
class Sprite;
class ParticleSystem;
class ProgressTimer;
class Timeline;
enum class MovementEventType;
}  // namespace eng

// What uiFrameEventCallFun receives for an event-marked frame.
struct UiFrameEvent {
  int frame = 0;
  std::string event;  // the text of the frame's event mark
};

// The kinds of progress timer a sprite can be replaced by.
enum class ProgressKind { Radial, Bar };

class BaseLayer : public eng::Layer {
 public:
  static constexpr int kTimelineTag = 1000;
  static constexpr int kProgressTimerTag = 10;

  BaseLayer();

  // ---- 1. input ----------------------------------------------------------
  void setTouchListener(bool swallow, int priority);
  void setTouchAllListener(bool swallow, int priority);
  void setKeyboardListener(int priority);

  virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
  virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
  virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
  virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);
  virtual void onKeyPressed(eng::KeyCode key, eng::Event* event);
  virtual void onKeyReleased(eng::KeyCode key, eng::Event* event);

  eng::Vec2 getTouch(eng::Touch* touch, eng::Event* event);
  eng::Vec2 getTouch_Previous(eng::Touch* touch, eng::Event* event);
  bool isTouchOnNode(eng::Node* node, eng::Vec2 point, bool flag);

  // ---- 2. hooks ------------------------------------------------------------
  virtual void Update(float dt);
  // Seconds until Update next has something to do, so the engine knows when
  // a frame is due (eng::Scheduler::kNotDue: not until input or an action
  // asks). Unless a layer says otherwise, every frame.
  virtual double UpdateDue() const { return 0; }
  virtual void TouchAllBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
  virtual void TouchAllEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);
  virtual void TouchAllCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event);
  virtual void TouchAllMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
  virtual void uiLastFrameCallFun(const std::string& name);
  virtual void uiFrameEventCallFun(const UiFrameEvent* frame, const std::string& name);
  virtual void arMovementEventCallFun(eng::Armature* armature, eng::MovementEventType type,
                                      const std::string& movementId, const std::string& name);
  virtual void arFrameEventCallFun(eng::Bone* bone, const std::string& eventName, int originFrame, int currentFrame,
                                   const std::string& name);
  virtual void actCallFun(eng::Node* node, int tag, const std::string& name);

  // ---- 3. layouts ----------------------------------------------------------
  eng::Node* uiLoad(int id, const std::string& csbFileName, eng::Vec2 position);
  eng::Node* uiLoadByNode(eng::Node* parent, int id, const std::string& csbFileName, eng::Vec2 position);
  void uiFree(int id);
  eng::Node* uiGet(int id);
  eng::Node* uiGetChild(int id, const std::string& name);
  eng::Node* uiGetChildFChild(int id, const std::string& name, const std::string& childName);
  eng::Node* uiImgLoad(int id, const std::string& fileName, eng::Vec2 position);
  eng::Node* uiCreateClone(eng::Node* node);

  void uiText(eng::Node* node, const std::string& text);
  void uiTextColor(eng::Node* node, eng::Color4B color);
  void uiTextAtlas(eng::Node* node, const std::string& text);
  void uiTextBMFont(eng::Node* node, const std::string& text);
  void uiDText(eng::Node* node, const std::string& text, eng::Color4B outline);
  void uiLoadingBar(eng::Node* node, float percent);
  eng::ProgressTimer* uiProgressInit(int id, const std::string& name, ProgressKind kind);
  void uiProgress(int id, const std::string& name, float percent);

  // ---- 4. animations -------------------------------------------------------
  void uiPlay(eng::Node* node, const std::string& animName);
  void uiPlay(eng::Node* node, const std::string& animName, bool loop);
  void uiPlay(eng::Node* node, const std::string& animName, bool loop, bool callLastFrame,
              const std::string& callbackName);
  void uiPlayFrameEvent(eng::Node* node, const std::string& animName, bool loop, const std::string& callbackName);
  void uiGotoFrameAndPlay(eng::Node* node, int startFrame);
  void uiGotoFrameAndPlay(eng::Node* node, int startFrame, bool loop, bool callLastFrame,
                          const std::string& callbackName);
  void uiGotoFrameAndPlay(eng::Node* node, int startFrame, int endFrame, bool loop);
  void uiGotoFrameAndPlay(eng::Node* node, int startFrame, int endFrame, bool loop, bool callLastFrame,
                          const std::string& callbackName);
  void uiPause(eng::Node* node);
  bool uiIsPlaying(eng::Node* node);
  int uiGetCurrentFrame(eng::Node* node);

  eng::Armature* arLoad(int id, const std::string& fileName, eng::Vec2 position);
  eng::Armature* arLoadtoNode(eng::Node* parent, const std::string& fileName, eng::Vec2 position);
  void arFree(int id);
  eng::Armature* arGet(int id);
  void arPlay(eng::Armature* armature, const std::string& movement);
  void arPlay(eng::Armature* armature, const std::string& movement, bool loop);
  void arPlay(eng::Armature* armature, const std::string& movement, bool loop, bool callMovement,
              const std::string& callbackName);
  void arPlayFrameEvent(eng::Armature* armature, const std::string& movement, bool loop,
                        const std::string& callbackName);

  // ---- 5. actions ----------------------------------------------------------
  void actMoveTo(eng::Node* node, float duration, eng::Vec2 target, int tag);
  void actMoveTo(eng::Node* node, float duration, eng::Vec2 target, int tag, const std::string& name);
  void actLineTo(eng::Node* node, float duration, eng::Vec2 offset, int tag, const std::string& name);
  void actScale(eng::Node* node, float duration, float scale, int tag);
  void actScale(eng::Node* node, float duration, float scale, int tag, const std::string& name);
  void actScale2(eng::Node* node, float duration1, float scale1, float duration2, float scale2, int tag,
                 const std::string& name);
  void actScaleLoop(eng::Node* node, float duration, float scale1, float scale2, int tag);
  void actEaseIn(eng::Node* node, float duration, eng::Vec2 target, int tag);
  void actEaseIn(eng::Node* node, float duration, eng::Vec2 target, int tag, const std::string& name);
  void actEaseOut(eng::Node* node, float duration, eng::Vec2 target, int tag);
  void actEaseOut(eng::Node* node, float duration, eng::Vec2 target, int tag, const std::string& name);
  void actFadeIn(eng::Node* node, float duration, int tag);
  void actFadeIn(eng::Node* node, float duration, int tag, const std::string& name);
  void actFadeOut(eng::Node* node, float duration, int tag);
  void actFadeOut(eng::Node* node, float duration, int tag, const std::string& name);
  void actFadeInOutLoop(eng::Node* node, float duration, int tag);
  void actFadeOutInLoop(eng::Node* node, float duration, int tag);
  void actRotateTo(eng::Node* node, float duration, float angle, int tag, const std::string& name);
  void actBlink(eng::Node* node, float duration, int times, int tag);
  void actBlink(eng::Node* node, float duration, int times, int tag, const std::string& name);
  void actDelayTime(eng::Node* node, float duration, int tag, const std::string& name);
  void actProgressFromTo(eng::Node* node, eng::Sprite* sprite, float duration, float fromPercent, float toPercent,
                         eng::Vec2 position, int tag, const std::string& name);
  void actRotateLoop(eng::Node* node, float duration, int tag, const std::string& name);

  // ---- 6. particles --------------------------------------------------------
  // Every system made here is a one-shot burst that leaves its parent when
  // it is done. Whatever the file says, it emits for at most kLongestBurst
  // seconds and its particles live at most kLongestParticleLife (a longer
  // or endless file is logged and cut), and one parent holds at most
  // kMostLiveBursts of them: a further one is refused with a log line.
  static constexpr float kLongestBurst = 2.0f;
  static constexpr float kLongestParticleLife = 5.0f;
  static constexpr int kMostLiveBursts = 16;
  eng::ParticleSystem* ParticleCreate(int id, const char* plistFile, eng::Vec2 position);

 private:
  eng::ListenerHandle m_touchListener;
  eng::ListenerHandle m_touchAllListener;
  eng::ListenerHandle m_keyboardListener;
  eng::Node* loadLayout(eng::Node* parent, int id, const std::string& csbFileName, eng::Vec2 position, const char* who);
};

// Free forms of the layer operations that need no layer.
void actEaseIn(eng::Node* node, float duration, eng::Vec2 target, int tag);
eng::ParticleSystem* ParticleCreateTo(eng::Node* parent, int id, const char* plistFile, eng::Vec2 position);
