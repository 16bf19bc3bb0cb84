/*
 * Drives a running game from script text. The run loop reads a line, has it parsed and executes it
 * before reading the next, so each command sees the state the previous one left. Input commands go
 * to the engine's event dispatcher at once, while game time passes only in frames(), which steps
 * the director by a fixed amount. A stop request is a flag that both the loop and the frame
 * stepping check, and the first bad line ends the run.
 */
#include "SimRunner.h"

#include <array>
#include <istream>
#include <ostream>

#include "eng/input/EventDispatcher.h"
#include "eng/input/WindowPoint.h"
#include "eng/scene/Director.h"

namespace sim {

using eng::Director;
using eng::TouchPhase;

SimRunner::SimRunner(SimTarget& game, std::ostream& out, std::ostream& err) : m_game(game), m_out(out), m_err(err) {}

void SimRunner::frames(long n) {
  // The flag is tested before each step, so a stop raised inside a frame cuts even an hour's wait
  // short.
  for (long i = 0; i < n && !m_stop; ++i) Director::instance().mainLoop(kFrameTime);
}

// A cell or a node can lie anywhere: its point is bounded like a script's.
void SimRunner::touch(int phase, eng::Vec2 at) {
  // Touches share finger 0, so a script has a single finger. A point that windowPoint refuses is
  // dropped without an error.
  if (const auto p = eng::windowPoint(at.x, at.y))
    Director::instance().getEventDispatcher().dispatchTouch(static_cast<TouchPhase>(phase), 0, *p);
}

void SimRunner::tapAt(eng::Vec2 at) {
  touch(static_cast<int>(TouchPhase::Began), at);
  // A frame runs between press and release, so the game gets an update with the finger down.
  frames(1);
  touch(static_cast<int>(TouchPhase::Ended), at);
}

bool SimRunner::tapIfThere(std::optional<eng::Vec2> at) {
  if (at) tapAt(*at);
  return at.has_value();
}

// Unlike a tap, both events go out with no frame between them.
void pressKey(eng::KeyCode key) {
  Director::instance().getEventDispatcher().dispatchKey(key, true);
  Director::instance().getEventDispatcher().dispatchKey(key, false);
}

void hoverAt(eng::Vec2 at) {
  if (const auto p = eng::windowPoint(at.x, at.y)) Director::instance().getEventDispatcher().dispatchMouseMove(*p);
}

void SimRunner::writeState() {
  m_out << stateLine(m_game) << '\n';
  // Flushed per line, so a driver waiting on the state gets it before the next command runs.
  m_out.flush();
}

std::string stateLine(SimTarget& game) {
  nlohmann::ordered_json line;
  line["frame"] = Director::instance().getTotalFrames();
  const nlohmann::ordered_json fields = game.state();
  // The ordered object keeps "frame" first; a game field of the same name would replace its value.
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  return line.dump();
}

std::optional<eng::Vec2> nodeTarget(SimTarget& game, const std::string& path, std::string& error) {
  auto at = game.nodeCentre(path);
  if (!at) error = "no node '" + path + "'";
  return at;
}

std::optional<eng::Vec2> cellTarget(SimTarget& game, int column, int row, std::string& error) {
  auto at = game.cellCentre(column, row);
  if (!at) error = "no board cell (" + std::to_string(column) + ", " + std::to_string(row) + ")";
  return at;
}

bool SimRunner::execute(const SimCommand& c, std::string& error) {
  using K = SimCommand::Kind;
  switch (c.kind) {
    case K::Wait: frames(framesForSeconds(c.seconds)); return true;
    case K::Frames: frames(c.count); return true;
    case K::Tap: tapAt({c.x, c.y}); return true;
    case K::Down: touch(static_cast<int>(TouchPhase::Began), {c.x, c.y}); return true;
    case K::Move: touch(static_cast<int>(TouchPhase::Moved), {c.x, c.y}); return true;
    case K::Up: touch(static_cast<int>(TouchPhase::Ended), {c.x, c.y}); return true;
    case K::TapNode: return tapIfThere(nodeTarget(m_game, c.text, error));
    case K::TapCell: return tapIfThere(cellTarget(m_game, c.column, c.row, error));
    case K::Key: pressKey(c.key); return true;
    case K::Hover: hoverAt({c.x, c.y}); return true;
    case K::Background: m_game.enterBackground(); return true;
    case K::Foreground: m_game.enterForeground(); return true;
    case K::State: writeState(); return true;
    case K::Screenshot:
      if (m_screenshot) return m_screenshot(c.text, error);
      error = "screenshots are not available";
      return false;
  }
  return false;
}

bool readScriptLine(std::istream& in, std::string& line, bool& tooLong) {
  std::array<char, SimRunner::kLongestLine + 1> buffer;
  in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  const auto got = static_cast<size_t>(in.gcount());
  if (in.bad()) return false;
  // A line of exactly 8192 bytes still fits, as its end is then found. With 8193, getline stops
  // after 8192 without an end and fails, and 8192 + 1 equals the buffer size.
  tooLong = in.fail() && !in.eof() && got + 1 == buffer.size();
  if (tooLong) return true;
  // An empty line is not the end: its line end was counted, so `got` is 1.
  if (got == 0 && in.fail()) return false;
  // The count takes in the line end; the buffer holds what came before it.
  const bool ended = !in.eof();
  // For "wait 1" with a line end `got` is 7 and 6 characters are kept; a last line without one
  // keeps all it counted.
  line.assign(buffer.data(), ended ? got - 1 : got);
  return true;
}

int SimRunner::run(std::istream& script) {
  std::string line, error;
  int number = 0;
  bool tooLong = false;
  while (!m_stop && readScriptLine(script, line, tooLong)) {
    // Blank and comment lines count too, so the number in a message matches the script file.
    ++number;
    if (tooLong) {
      m_err << "plindor-sim: line " << number << ": longer than " << kLongestLine << " bytes\n";
      return 2;
    }
    auto cmd = parseSimLine(line, number, error);
    if (!cmd) {
      if (error.empty()) continue;
      m_err << "plindor-sim: line " << number << ": " << error << '\n';
      return 2;
    }
    if (!execute(*cmd, error)) {
      m_err << "plindor-sim: line " << number << ": " << error << '\n';
      return 2;
    }
  }
  m_out.flush();
  return m_stop ? m_status : 0;
}

}  // namespace sim
