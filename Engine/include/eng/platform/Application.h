#pragma once
// The application delegate: the one object through which the engine tells
// the game that it has launched, gone to the background or come back.
// Exactly one exists per process; constructing it registers it.
#include <functional>
#include <string>

#include "eng/base/Ref.h"
#include "eng/base/Types.h"

namespace eng {

// Attributes of the drawing surface a game asks for before it exists.
struct SurfaceAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  static Application* getInstance();

  // Asked before the drawing surface is made (see View::setSurfaceAttributes).
  virtual void initGLContextAttrs() {}
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}
};

// The drawing view a host provides (a window, or nothing when headless).
// A desktop window shows the title and the game may change it; a host with
// a keyboard says so, and one with a gamepad connected says so while it is,
// so the game can tell the player its keys and buttons. A desktop
// computer's window says it is one: its player leaves with Escape, where a
// phone's presses the back key, and the game asks a desktop player first.
class View : public Ref {
 public:
  explicit View(std::string title) : m_title(std::move(title)) {}
  static View* create(const std::string& title);
  const std::string& getTitle() const { return m_title; }
  // Tells the observer only when the title really changes.
  void setTitle(const std::string& title);
  void setTitleObserver(std::function<void(const std::string&)> observer) { m_titleObserver = std::move(observer); }
  bool hasKeyboard() const { return m_keyboard; }
  void setHasKeyboard(bool keyboard) { m_keyboard = keyboard; }
  bool hasGamepad() const { return m_gamepad; }
  void setHasGamepad(bool gamepad) { m_gamepad = gamepad; }
  bool isDesktop() const { return m_desktop; }
  void setDesktop(bool desktop) { m_desktop = desktop; }
  static void setSurfaceAttributes(const SurfaceAttributes& a);
  static const SurfaceAttributes& getSurfaceAttributes();

 private:
  std::string m_title;
  std::function<void(const std::string&)> m_titleObserver;
  bool m_keyboard = false;
  bool m_gamepad = false;
  bool m_desktop = false;
};

}  // namespace eng
