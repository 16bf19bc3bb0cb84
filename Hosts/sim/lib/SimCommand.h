#pragma once
// One line of a sim script, parsed and checked.
#include <optional>
#include <string>

#include "eng/input/EventListener.h"

namespace sim {

struct SimCommand {
  enum class Kind {
    Wait,
    Frames,
    Tap,
    Down,
    Move,
    Up,
    TapNode,
    TapCell,
    Key,
    Background,
    Foreground,
    State,
    Screenshot,
    Hover
  };
  Kind kind = Kind::State;
  int line = 0;
  double seconds = 0;                     // wait
  long count = 0;                         // frames
  float x = 0, y = 0;                     // tap, down, move, up, hover: finite, within eng::kFarthestWindowPoint
  int column = 0, row = 0;                // tap-cell
  std::string text;                       // tap-node path, screenshot file, key name
  eng::KeyCode key = eng::KeyCode::None;  // key
};

// Parses one script line. Blank lines and lines starting with '#' give no
// command and no error. On a bad line `error` says what is wrong.
std::optional<SimCommand> parseSimLine(const std::string& line, int lineNumber, std::string& error);

// The name a script writes for the command ("tap-node", "key").
const char* simCommandName(SimCommand::Kind kind);

// Every command as a script writes it ("wait S, frames N, ..."), for --help.
std::string simCommandList();

// The key a script names ("enter", "1"), if it is one `key` takes.
std::optional<eng::KeyCode> keyCodeNamed(const std::string& name);

// The longest a `wait` or a `frames` line runs: an hour of game time. A
// longer one is a bad line.
inline constexpr double kLongestWaitSeconds = 3600;
inline constexpr long kMostFrames = 3600 * 60;

// Frames that `seconds` take at 60 per second, rounded up (1.0 s is 60);
// a wait too long to count runs LONG_MAX frames.
long framesForSeconds(double seconds);

}  // namespace sim
