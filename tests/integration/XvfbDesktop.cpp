#include "XvfbDesktop.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>

#include "HostRun.h"

namespace fs = std::filesystem;

namespace {

// Polls `done` every 50 ms for up to `seconds`: these wait on other processes, not on game time.
template <class Done>
bool within(double seconds, Done&& done) {
  for (int i = 0, n = static_cast<int>(seconds * 20); i < n; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

pid_t spawn(const std::string& command, int keepFd = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);  // its own group, so all of it can be ended
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != keepFd) ::close(fd);
    execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

void end(pid_t& pid) {
  if (pid <= 0) return;
  kill(-pid, SIGTERM);
  int status = 0;
  if (!within(5, [&] { return waitpid(pid, &status, WNOHANG) == pid; })) {
    kill(-pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  pid = -1;
}

int waitStatus(pid_t pid, double seconds) {
  int status = 0;
  if (!within(seconds, [&] { return waitpid(pid, &status, WNOHANG) == pid; })) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int number(const std::string& text, const std::string& label) {
  const auto at = text.find(label);
  return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + label.size());
}

}  // namespace

XvfbDesktop::XvfbDesktop(int width, int height, bool windowManager) {
  // One at a time, across the test processes ctest runs at once: several X
  // servers starting together on a loaded machine now and then left a test
  // talking to another's screen, or to none.
  m_turn = ::open((fs::temp_directory_path() / "plindor-xvfb-tests.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (m_turn >= 0) flock(m_turn, LOCK_EX);
  // A loaded machine shared with other X servers now and then gives a screen
  // no client can reach at once: such a start is tried again, twice at most.
  for (int attempt = 0; attempt < 3; ++attempt) {
    m_problem.clear();
    if (start(width, height, windowManager)) return;
    end(m_manager);
    end(m_server);
  }
}

bool XvfbDesktop::start(int width, int height, bool windowManager) {
  int fds[2];
  if (pipe(fds) != 0) {
    m_problem = "no pipe";
    return false;
  }
  // Xvfb writes its display number to the descriptor once it listens.
  m_server = spawn("Xvfb -displayfd " + std::to_string(fds[1]) + " -screen 0 " + std::to_string(width) + "x" +
                       std::to_string(height) + "x24 -nolisten tcp -noreset 2>/dev/null",
                   fds[1]);
  ::close(fds[1]);
  char buf[16] = {};
  const ssize_t n = read(fds[0], buf, sizeof buf - 1);
  ::close(fds[0]);
  if (m_server < 0 || n <= 0) {
    m_problem = "Xvfb did not start";
    return false;
  }
  m_display = ":" + std::to_string(std::atoi(buf));
  // The server that answers must be this one: its screen is the size asked for.
  const std::string dimensions = "dimensions:    " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
  if (!within(20, [&] { return run("xdpyinfo").find(dimensions) != std::string::npos; })) {
    m_problem = "Xvfb " + m_display + " takes no clients, or is not the one started";
    return false;
  }
  if (!windowManager) return true;
  m_managerLog = m_logs.file("openbox.log");
  m_manager = spawn("env DISPLAY=" + m_display + " openbox --sm-disable >" + m_managerLog + " 2>&1");
  if (within(10, [&] { return run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; }))
    return true;
  m_problem = "openbox did not start: " + shell("cat " + m_managerLog).out;
  return false;
}

XvfbDesktop::~XvfbDesktop() {
  // A game a failed test left running goes with its screen, and whatever it forked with it.
  for (pid_t& game : m_games)
    if (waitpid(game, nullptr, WNOHANG) == 0) end(game);
  end(m_manager);
  end(m_server);
  if (m_turn >= 0) ::close(m_turn);
}

std::string XvfbDesktop::env() const {
  // A session bus that is not there, found so at once: with none named,
  // libdbus starts one for the X display through dbus-launch, and a second
  // game on the same display now and then waited on that for good. Under the
  // sanitizers the game lets libdbus's known leak pass (LeakSuppressions.cpp);
  // the count of what was let pass stays unsaid, so the game's own output is
  // all there is on its standard error.
  const char* lsan = std::getenv("LSAN_OPTIONS");
  return "env -u WAYLAND_DISPLAY DISPLAY=" + m_display +
         " DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/plindor-test-bus SDL_VIDEODRIVER=x11 "
         "SDL_AUDIODRIVER=dummy LSAN_OPTIONS=" +
         (lsan && *lsan ? std::string(lsan) + ":" : "") + "print_suppressions=0";
}

std::string XvfbDesktop::run(const std::string& command, int* status) const {
  const HostRun r = shell("env DISPLAY=" + m_display + " " + command + " 2>/dev/null");
  if (status) *status = r.status;
  return r.out;
}

pid_t XvfbDesktop::startGame(const std::string& args, const std::string& log, const std::string& settings) {
  const pid_t game = spawn(env() + " " + settings + " " + PLINDOR_DESKTOP_BINARY + " " + args + " >" + log + " 2>&1");
  if (game > 0) m_games.push_back(game);
  return game;
}

unsigned long XvfbDesktop::gameWindow(pid_t game) const {
  // Asked again and again: a search that meets a window going away (SDL may
  // make its window anew while it starts) ends with an error, and the window
  // found first may be one that goes.
  unsigned long found = 0;
  within(30, [&] {
    std::istringstream ids(run("xdotool search --onlyvisible --pid " + std::to_string(game)));
    for (unsigned long w; ids >> w;) {
      // With a window manager: framed, the window told its borders.
      if (m_manager >= 0 &&
          run("xprop -id " + std::to_string(w) + " _NET_FRAME_EXTENTS").find(" = ") == std::string::npos)
        continue;
      found = w;
      return true;
    }
    return false;
  });
  return found;
}

unsigned long XvfbDesktop::windowNamed(const std::string& title) const {
  // From the window tree: xdotool's search misses a title set as SDL's message box sets it.
  unsigned long found = 0;
  within(30, [&] {
    const std::string tree = run("xwininfo -root -tree");
    const auto at = tree.find(" \"" + title + "\"");
    if (at == std::string::npos) return false;
    const auto start = tree.rfind("0x", at);
    found = std::strtoul(tree.c_str() + start, nullptr, 16);
    return found != 0;
  });
  return found;
}

WindowGeometry XvfbDesktop::geometry(unsigned long window) const {
  const std::string id = std::to_string(window);
  const std::string info = run("xwininfo -id " + id);
  WindowGeometry g;
  g.x = number(info, "Absolute upper-left X:");
  g.y = number(info, "Absolute upper-left Y:");
  g.width = number(info, "Width:");
  g.height = number(info, "Height:");
  const std::string extents = run("xprop -id " + id + " _NET_FRAME_EXTENTS");
  const auto at = extents.find(" = ");
  if (at != std::string::npos) {
    std::istringstream in(extents.substr(at + 3));
    char comma;
    in >> g.left >> comma >> g.right >> comma >> g.top >> comma >> g.bottom;
  }
  return g;
}

WindowGeometry XvfbDesktop::geometryWhen(unsigned long window,
                                         const std::function<bool(const WindowGeometry&)>& wanted) const {
  WindowGeometry now;
  within(10, [&] {
    now = geometry(window);
    return wanted(now);
  });
  return now;
}

void XvfbDesktop::pressKeys(unsigned long window, const std::string& keys) const {
  const std::string id = std::to_string(window);
  run("xdotool windowactivate --sync " + id + " key --clearmodifiers " + keys);
}

bool XvfbDesktop::eventually(const std::function<bool()>& done) { return within(10, done); }

int XvfbDesktop::close(pid_t game) {
  kill(game, SIGTERM);
  return waitStatus(game, 30);
}

int XvfbDesktop::exitStatus(pid_t game, double seconds) { return waitStatus(game, seconds); }
