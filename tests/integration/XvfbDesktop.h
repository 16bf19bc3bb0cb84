#pragma once
// A desktop of its own for a test: an Xvfb screen of a given size, with the
// openbox window manager on it when asked (it frames windows and places them
// as a desktop's does), the desktop game started on it as a process, and
// what the X tools say of its windows. Everything ends with the object. The
// tests' desktops take turns: one exists at a time on the machine.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"

struct WindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;       // inside the frame, on the screen
  int left = 0, right = 0, top = 0, bottom = 0;  // the frame's borders
  bool operator==(const WindowGeometry&) const = default;
};

class XvfbDesktop {
 public:
  XvfbDesktop(int width, int height, bool windowManager);
  ~XvfbDesktop();
  XvfbDesktop(const XvfbDesktop&) = delete;
  XvfbDesktop& operator=(const XvfbDesktop&) = delete;

  // Empty when the screen (or the window manager) did not start; else what went wrong.
  const std::string& problem() const { return m_problem; }
  // "env DISPLAY=:N" with SDL on X11 and silent sound, to start a command with.
  std::string env() const;
  // A shell command run on this display; its output and status.
  std::string run(const std::string& command, int* status = nullptr) const;

  // Starts the desktop game on the display with `args` (and the variables
  // `settings`, "NAME=value ..."), its standard error and output to `log`;
  // its process.
  pid_t startGame(const std::string& args, const std::string& log, const std::string& settings = "");
  // The game's window once it is on screen (and framed, with a window
  // manager), or 0 after 30 seconds.
  unsigned long gameWindow(pid_t game) const;
  // The first window whose title is `title`, or 0 after 30 seconds.
  unsigned long windowNamed(const std::string& title) const;
  WindowGeometry geometry(unsigned long window) const;
  // Waits (up to 10 s) until the window's geometry is as `wanted` says; the last one seen.
  WindowGeometry geometryWhen(unsigned long window, const std::function<bool(const WindowGeometry&)>& wanted) const;
  // Whether `done` holds within 10 seconds (asked every 50 ms).
  static bool eventually(const std::function<bool()>& done);
  // Keys through the X server's test extension, to the window made active first.
  void pressKeys(unsigned long window, const std::string& keys) const;
  // Asks the game to close as a desktop does (SIGTERM); its exit status.
  static int close(pid_t game);
  // Its exit status once it ends by itself (-1 if it has not after `seconds`).
  static int exitStatus(pid_t game, double seconds = 30);

 private:
  bool start(int width, int height, bool windowManager);
  int m_turn = -1;             // the lock that makes these desktops take turns
  std::vector<pid_t> m_games;  // ended with the desktop if still running
  testing_support::TempDir m_logs;
  std::string m_managerLog;
  std::string m_display;
  pid_t m_server = -1;
  pid_t m_manager = -1;
  std::string m_problem;
};
