#pragma once
// Carries out a sim script line by line against a running game, stepping the
// engine with a fixed frame time of 1/60 second.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "SimCommand.h"
#include "SimGame.h"

namespace sim {

class SimRunner {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;
  using Screenshotter = std::function<bool(const std::string& file, std::string& error)>;

  SimRunner(SimGame& game, std::ostream& out, std::ostream& err);
  void setScreenshotter(Screenshotter s) { m_screenshot = std::move(s); }

  // Reads and runs commands until the input ends. Returns the exit status:
  // 0, or 2 after a bad line (reported with its line number on `err`).
  int run(std::istream& script);
  // Runs one parsed command; false (with `error`) when it cannot be done.
  bool execute(const SimCommand& c, std::string& error);
  void frames(long n);
  // Ends the run after the current command (the application asked to close).
  void requestStop() { m_stop = true; }

 private:
  void touch(int phase, eng::Vec2 at);
  void tapAt(eng::Vec2 at);
  // Taps `at`; without a point, `missing` is the error.
  bool tapIfThere(std::optional<eng::Vec2> at, const std::string& missing, std::string& error);
  void pressBack();
  void writeState();
  SimGame& m_game;
  std::ostream& m_out;
  std::ostream& m_err;
  Screenshotter m_screenshot;
  bool m_stop = false;
};

}  // namespace sim
