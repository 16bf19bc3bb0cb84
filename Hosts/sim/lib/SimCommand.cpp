/*
 * Turns one line of script text into a checked SimCommand. The line is split at white space and
 * its first word looked up in a table that gives the kind and the shape of the arguments. The word
 * count is compared with that shape, and only then are the arguments read and range-checked into
 * the command. A bad line gives no command and an error text; the same table supplies the command
 * names and the list for the help, so these follow the parser.
 */
#include "SimCommand.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "eng/input/WindowPoint.h"

namespace sim {
namespace {

using Kind = SimCommand::Kind;

// What follows a command's name.
enum class Args { None, Seconds, Count, Point, Cell, Text, Key };

// The shape in `args` alone decides how many words must follow the name and how they are read, so
// a command with an existing shape needs no new parsing code.
struct CommandForm {
  const char* name;
  Kind kind;
  Args args;
  const char* synopsis;
};

// A kind without a row here cannot be written in a script, and simCommandName gives an empty
// string for it.
constexpr CommandForm kCommands[] = {
    {"wait", Kind::Wait, Args::Seconds, "wait S"},
    {"frames", Kind::Frames, Args::Count, "frames N"},
    {"tap", Kind::Tap, Args::Point, "tap X Y"},
    {"down", Kind::Down, Args::Point, "down X Y"},
    {"move", Kind::Move, Args::Point, "move X Y"},
    {"up", Kind::Up, Args::Point, "up X Y"},
    {"tap-node", Kind::TapNode, Args::Text, "tap-node PATH"},
    {"tap-cell", Kind::TapCell, Args::Cell, "tap-cell C R"},
    {"key", Kind::Key, Args::Key, "key NAME"},
    {"background", Kind::Background, Args::None, "background"},
    {"foreground", Kind::Foreground, Args::None, "foreground"},
    {"state", Kind::State, Args::None, "state"},
    {"screenshot", Kind::Screenshot, Args::Text, "screenshot FILE"},
    {"hover", Kind::Hover, Args::Point, "hover X Y"},
};

// The keys a script may press, by the names it writes.
struct KeyName {
  const char* name;
  eng::KeyCode code;
};
constexpr KeyName kKeys[] = {
    {"back", eng::KeyCode::Back},   {"left", eng::KeyCode::Left}, {"right", eng::KeyCode::Right},
    {"up", eng::KeyCode::Up},       {"down", eng::KeyCode::Down}, {"enter", eng::KeyCode::Enter},
    {"space", eng::KeyCode::Space}, {"tab", eng::KeyCode::Tab},   {"b", eng::KeyCode::B},
    {"c", eng::KeyCode::C},         {"s", eng::KeyCode::S},       {"p", eng::KeyCode::P},
    {"1", eng::KeyCode::Digit1},    {"2", eng::KeyCode::Digit2},  {"3", eng::KeyCode::Digit3},
    {"4", eng::KeyCode::Digit4},
};

std::string keyNames() {
  std::string out;
  for (const KeyName& k : kKeys) out += (out.empty() ? "" : ", ") + std::string(k.name);
  return out;
}

// readArguments indexes its words without checking, so this count is what keeps it in bounds. A
// new shape that takes two words has to be listed here, since the default is one.
size_t argumentCount(Args a) {
  switch (a) {
    case Args::None: return 0;
    case Args::Point:
    case Args::Cell: return 2;
    default: return 1;
  }
}

// There is no quoting: a path or file name with a space in it becomes two words and fails the
// argument count.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

bool toNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // strtod stops at the first character it cannot use, so "1.5s" is refused because the end is not
  // reached. The finite test refuses "inf", "nan" and overflows such as "1e999".
  return end && *end == '\0' && std::isfinite(out);
}

// A decimal whole number from `least` to `most`.
bool toInteger(const std::string& s, long least, long most, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an old ERANGE would refuse a good
  // number. Where long is as wide as int, ERANGE is also the only sign that the value was clamped.
  errno = 0;
  out = std::strtol(s.c_str(), &end, 10);
  return end && *end == '\0' && errno != ERANGE && out >= least && out <= most;
}

// Reads the arguments `w` (name first) into `c` as `args` says; the error
// when they do not fit.
std::string readArguments(Args args, const std::vector<std::string>& w, SimCommand& c) {
  const std::string& name = w[0];
  switch (args) {
    case Args::None: return "";
    case Args::Seconds:
      if (toNumber(w[1], c.seconds) && c.seconds >= 0 && c.seconds <= kLongestWaitSeconds) return "";
      return "'wait' needs a number of seconds from 0 to " + std::to_string(static_cast<int>(kLongestWaitSeconds));
    case Args::Count:
      if (toInteger(w[1], 0, kMostFrames, c.count)) return "";
      return "'frames' needs a whole number from 0 to " + std::to_string(kMostFrames);
    case Args::Point: {
      double x, y;
      std::optional<eng::Vec2> at;
      // A point that windowPoint refuses gets the same message as text that is not a number.
      if (!toNumber(w[1], x) || !toNumber(w[2], y) || !(at = eng::windowPoint(x, y)))
        return "'" + name + "' needs two numbers";
      c.x = at->x;
      c.y = at->y;
      return "";
    }
    case Args::Cell: {
      long col, row;
      // The int limits make the casts below lossless. Negative cells pass here; whether a cell
      // exists is left to the target when the command runs.
      if (!toInteger(w[1], INT_MIN, INT_MAX, col) || !toInteger(w[2], INT_MIN, INT_MAX, row))
        return "'tap-cell' needs a column and a row (whole numbers)";
      c.column = static_cast<int>(col);
      c.row = static_cast<int>(row);
      return "";
    }
    case Args::Text: c.text = w[1]; return "";
    case Args::Key:
      if (const auto code = keyCodeNamed(w[1])) {
        c.key = *code;
        c.text = w[1];
        return "";
      }
      return "unknown key '" + w[1] + "' (one of " + keyNames() + ")";
  }
  return "";
}

}  // namespace

std::optional<eng::KeyCode> keyCodeNamed(const std::string& name) {
  for (const KeyName& k : kKeys)
    if (name == k.name) return k.code;
  return std::nullopt;
}

// For example 0.02 s is 1.2 frames and runs 2, while 0.5 s runs 30. Zero or less gives 0, and a
// NaN fails the comparison below and so gives LONG_MAX.
long framesForSeconds(double seconds) {
  // A tolerance keeps 1.0 s at 60 frames despite binary rounding.
  const double frames = std::ceil(seconds * 60.0 - 1e-6);
  // A wait longer than any count of frames runs as many as there can be.
  if (!(frames < static_cast<double>(LONG_MAX))) return LONG_MAX;
  return frames > 0 ? static_cast<long>(frames) : 0;
}

std::optional<SimCommand> parseSimLine(const std::string& raw, int lineNumber, std::string& error) {
  // The caller tells a skipped line from a bad one by `error` alone, so a message left from an
  // earlier line must not survive.
  error.clear();
  auto w = words(raw);
  // Only a '#' that opens the first word makes a comment; "wait 1 # pause" has four words and is
  // refused.
  if (w.empty() || w[0][0] == '#') return std::nullopt;
  const std::string& name = w[0];
  const CommandForm* form = nullptr;
  for (const CommandForm& s : kCommands)
    if (name == s.name) form = &s;
  if (!form) {
    error = "unknown command '" + name + "'";
    return std::nullopt;
  }
  const size_t n = argumentCount(form->args);
  // The name counts as a word too: "tap 10" has two where three are needed.
  if (w.size() != n + 1) {
    error = "'" + name + "' takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
    return std::nullopt;
  }
  SimCommand c;
  c.line = lineNumber;
  c.kind = form->kind;
  error = readArguments(form->args, w, c);
  if (!error.empty()) return std::nullopt;
  return c;
}

const char* simCommandName(SimCommand::Kind kind) {
  for (const CommandForm& s : kCommands)
    if (s.kind == kind) return s.name;
  return "";
}

std::string simCommandList() {
  std::string out;
  for (const CommandForm& s : kCommands) out += (out.empty() ? "" : ", ") + std::string(s.synopsis);
  return out;
}

}  // namespace sim
