#pragma once
// The pattern every screen layer follows: it builds itself when it enters the
// stage (InitRes) and releases what it made when it leaves (FreeRes); code
// that changes what it shows calls UpdateUI, and the next Update redraws; a
// button fires only when a touch begins and ends on it (same visible button).
//
// Screens reach the play layer only through ScreenOwner, so no screen depends
// on the play layer's own header.
#include <string>
#include <vector>

#include "Base/BaseLayer.h"
#include "Base/Registration.h"
#include "Game/GameScene/FocusGeometry.h"
#include "Game/GameScene/GamePlayIds.h"

// What a screen may ask of the play layer that shows it and owns it. The
// play layer registers itself as the owner while it lives (MenuLayer::SetOwner).
class ScreenOwner {
 public:
  // Opens the screen with a layer id (GameLayerId); null for an id that is
  // no screen.
  virtual BaseLayer* MenuShow(int id) = 0;
  // Closes the screen with a layer id, at once or after its pop-out.
  virtual void MenuRemove(int id) = 0;
  // Starts the current level again (the result screen's retry).
  virtual void Map_Restart() = 0;
  // Closes the scripts' choice list and lowers the dialogue box.
  virtual void SelectRemove() = 0;
  // Leaves play for the main menu, as the back key does in play.
  virtual void BackToMainMenu() = 0;

 protected:
  ~ScreenOwner() = default;
};

// One button as the press-and-release protocol sees it.
struct MenuButton {
  MenuButton(const char* buttonName, bool look = true, bool (*canPressNow)() = nullptr)  // NOLINT(implicit)
      : name(buttonName), hasLook(look), canPress(canPressNow) {}
  const char* name;
  bool hasLook;        // "an1" when pressed, "an0" at every release
  bool (*canPress)();  // null: always; while it says no, a hit on the button ends the search
};
// A screen's buttons in the order touches test them.
using MenuButtons = std::vector<MenuButton>;

class MenuLayer : public BaseLayer {
 public:
  // What the back key does while the screen is on top: the play layer's own
  // handling, or the screen closes.
  enum class BackKey { PassOn, Closes };
  // `buttons`: the screen's buttons in the order touches test them.
  explicit MenuLayer(const char* className, MenuButtons buttons = {}, BackKey back = BackKey::PassOn);

  // Screens keep a zero content size (the layer's own initialisation gives
  // the window's): a screen is placed by its centre, and whatever finds a
  // node's centre from its box finds a screen's at its position.
  bool init() override { return true; }

  // The play layer while it lives (its registration), or null.
  static Registration SetOwner(ScreenOwner* owner);
  static ScreenOwner* Owner();

  // Builds the screen (InitRes). A screen with buttons whose layout holds
  // none of them could never be pressed and would hold every touch: it
  // says so in the log and closes itself in the next frame (LayoutMissing
  // first), so play goes on.
  void onEnter() override;
  void onExit() override;
  virtual void InitRes() = 0;
  virtual void FreeRes() {}
  void UpdateUI() { m_Refresh = true; }
  bool IsRefreshRequested() const { return m_Refresh; }

  // Screens take no key events; the play layer handles the back key and
  // first offers it to the screen on top: true when the screen dealt with
  // it (most close themselves), false to let the play layer go on.
  void onKeyPressed(eng::KeyCode, eng::Event*) override {}
  void onKeyReleased(eng::KeyCode, eng::Event*) override {}
  virtual bool OnBackKey();

  // A screen whose scale-out has begun takes no new presses (touches or the
  // back key), so nothing on it acts twice; it still counts as shown, keeps
  // its frames and covers what lies below until it is gone.
  void BeginClosing() { m_Closing = true; }
  bool IsClosing() const { return m_Closing; }
  // Whether a layer that input would go to takes it: any layer but a
  // closing screen.
  static bool TakesPresses(const BaseLayer* layer);
  // Presses the first button under the touch; the touch is always taken.
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
  void Update(float dt) override;
  // Due when a refresh was asked for.
  double UpdateDue() const override;

  void uiLastFrameCallFun(const std::string& name) override;
  void uiFrameEventCallFun(const UiFrameEvent* frame, const std::string& name) override;
  void arMovementEventCallFun(eng::Armature* armature, eng::MovementEventType type, const std::string& movementId,
                              const std::string& name) override;
  void arFrameEventCallFun(eng::Bone* bone, const std::string& eventName, int originFrame, int currentFrame,
                           const std::string& name) override;
  void actCallFun(eng::Node* node, int tag, const std::string& name) override;

  // ---- keyboard focus (a desktop's keys) ---------------------------------
  // What the arrows and Tab move over, in the order touches test them: the
  // visible buttons that take a press now. A screen whose choices are not
  // its buttons (the colour row, the choice list) lists its own.
  virtual void FocusItems(std::vector<eng::Node*>& out);
  // The focused item (the first in touch order, the screen's main button,
  // until the keys move it), or null for none.
  eng::Node* FocusedItem();
  // An arrow: the focus goes to the nearest item in `direction` (scene
  // points, y up) and stays where it is when none lies that way.
  void MoveFocusToward(eng::Vec2 direction);
  // Tab: the next item in reading order (top to bottom, each row from the
  // left), from the last round to the first.
  void MoveFocusToNext();
  // Where Enter presses, in scene points: the middle of the focused item, or
  // of the screen itself when it has none (a tap anywhere closes those).
  eng::Vec2 FocusPoint();
  // The item a digit key chooses (1 the first), on screens that choose by
  // number; null on the others.
  virtual eng::Node* DigitItem(int) { return nullptr; }
  // The focus ring round the focused item, or no ring.
  void ShowFocus(bool show);

  const std::string& GetClassName() const { return m_ClassName; }
  int GetPressedTag() const { return m_PressedTag; }
  // How many callers have the screen shown. Only a counted screen (the busy
  // overlay) uses it: it stays until the count is back at 0.
  int GetShowCount() const { return m_ShowCount; }
  void SetShowCount(int n) { m_ShowCount = n; }

 protected:
  // Touch began: logs the point, remembers it, clears the pressed tag, and
  // presses the first of `buttons` under the point: its tag is kept and its
  // "an1" plays. Returns that button's name, or "" for none.
  std::string PressFirstButton(eng::Vec2 point, const MenuButtons& buttons);
  // Touch ended: logs the point, "an0" on every button, then the first button
  // that the point is on, that is visible and whose tag is the pressed one:
  // its name, or "" for none.
  std::string ReleasedButton(eng::Vec2 point, const MenuButtons& buttons);
  std::string ReleasedButton(eng::Vec2 point) { return ReleasedButton(point, m_Buttons); }
  eng::Node* Button_Get(const char* name) { return uiGetChild(m_ButtonLayout, name); }
  // Logs "<Class>::<what> (x,y)".
  void LogPoint(const char* what, eng::Vec2 point);
  void PlayTouchSound();
  // Flips music and sounds together, restarts the music when it is now on,
  // plays the touch sound (heard only when sounds are now on) and shows the
  // state on the switch `button` ("an0" on, "an1" off). Returns the new state.
  bool SwitchMusicAndSound(const char* button);
  // Closes this screen: through the play layer's registry when it is one of
  // its screens, else by leaving its parent at once.
  void CloseSelf();
  // What a screen gives back when it closes for want of its layout (the
  // paint tool's use, say); nothing by default.
  virtual void LayoutMissing() {}
  // False for a screen that must stay even without its buttons.
  virtual bool ClosesWithoutItsButtons() const { return true; }

  int m_PressedTag = 0;
  eng::Vec2 m_TouchStart;
  bool m_Refresh = false;
  std::string m_ClassName;
  int m_ButtonLayout = 1;  // the layout whose direct children are the buttons
  MenuButtons m_Buttons;
  int m_ShowCount = 0;
  bool m_Closing = false;
  BackKey m_Back;
  std::vector<eng::Node*> m_FocusScratch;  // reused, so a frame allocates nothing
  std::vector<FocusBox> m_FocusBoxes;      // reused by the keys' moves
  std::vector<int> m_FocusOrder;
  eng::WeakRef<eng::Node> m_Focused;
  eng::RefPtr<eng::Node> m_FocusRing;

 private:
  static constexpr int kTagCloseWithoutButtons = 900;  // the step that closes a screen without its layout
  bool HasAnyButton();
  // The focus items' places (after FocusedItem), and the focused one's index.
  int MeasureFocusItems(eng::Node* focused);
};

// The engine's factory pair of a screen: create() also runs the layer's own
// initialisation (the screen takes the window's size) and hands the object to
// the release pool (null on failure); createScene() makes a scene holding one.
// The play layer's registry makes its screens without the layer's sizing.
template <class T>
class MenuScreen : public MenuLayer {
 public:
  using MenuLayer::MenuLayer;
  static T* create() {
    T* screen = eng::create<T>();
    return screen && screen->eng::Layer::init() ? screen : nullptr;
  }
  static eng::Scene* createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (T* screen = create()) scene->addChild(screen);
    return scene;
  }
};
