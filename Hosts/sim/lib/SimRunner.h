#pragma once
// Carries out a sim script line by line against a running game, stepping the
// engine with a fixed frame time of 1/60 second.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "SimCommand.h"
#include "SimTarget.h"

namespace sim {

class SimRunner {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;
  // A script line is read up to this many bytes; a longer one is a bad line
  // (and is never held whole).
  static constexpr size_t kLongestLine = 8192;
  using Screenshotter = std::function<bool(const std::string& file, std::string& error)>;

  SimRunner(SimTarget& game, std::ostream& out, std::ostream& err);
  void setScreenshotter(Screenshotter s) { m_screenshot = std::move(s); }

  // Reads and runs commands until the input ends or the game ends the run.
  // Returns the exit status: 0, the game's status, or 2 after a bad or too
  // long line (reported with its line number on `err`).
  int run(std::istream& script);
  // Runs one parsed command; false (with `error`) when it cannot be done.
  bool execute(const SimCommand& c, std::string& error);
  void frames(long n);
  // Ends the run after the current command with `status` (the application
  // asked to close, or the game ended the process).
  void requestStop(int status = 0) {
    m_stop = true;
    m_status = status;
  }

 private:
  void touch(int phase, eng::Vec2 at);
  void tapAt(eng::Vec2 at);
  // Taps `at`, if there is a point; false otherwise.
  bool tapIfThere(std::optional<eng::Vec2> at);
  void writeState();
  SimTarget& m_game;
  std::ostream& m_out;
  std::ostream& m_err;
  Screenshotter m_screenshot;
  bool m_stop = false;
  int m_status = 0;
};

// Shared with every host that runs sim scripts.
// The next line of `in` (without its end) into `line`; false at the end of
// the input. A line longer than SimRunner::kLongestLine sets `tooLong`
// instead, and what is left of it stays unread.
bool readScriptLine(std::istream& in, std::string& line, bool& tooLong);
// A key pressed and released at once (`key NAME`).
void pressKey(eng::KeyCode key);
// The mouse at a window point with no button held (`hover X Y`).
void hoverAt(eng::Vec2 at);
// One `state` line (without its line end): the frame, then the game's fields.
std::string stateLine(SimTarget& game);
// The window point a `tap-node` or `tap-cell` taps, or the error that ends
// the script when there is none.
std::optional<eng::Vec2> nodeTarget(SimTarget& game, const std::string& path, std::string& error);
std::optional<eng::Vec2> cellTarget(SimTarget& game, int column, int row, std::string& error);

}  // namespace sim
