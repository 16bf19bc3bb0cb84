#include "SimCommand.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace sim {
namespace {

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
  return end && *end == '\0' && std::isfinite(out);
}

bool toInteger(const std::string& s, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtol(s.c_str(), &end, 10);
  return end && *end == '\0';
}

}  // namespace

long framesForSeconds(double seconds) {
  // A tolerance keeps 1.0 s at 60 frames despite binary rounding.
  return static_cast<long>(std::ceil(seconds * 60.0 - 1e-6));
}

std::optional<SimCommand> parseSimLine(const std::string& raw, int lineNumber, std::string& error) {
  error.clear();
  auto w = words(raw);
  if (w.empty() || w[0][0] == '#') return std::nullopt;
  SimCommand c;
  c.line = lineNumber;
  const std::string& name = w[0];
  auto expectArgs = [&](size_t n) {
    if (w.size() != n + 1) {
      error = "'" + name + "' takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
      return false;
    }
    return true;
  };
  auto point = [&]() {
    double x, y;
    if (!expectArgs(2)) return false;
    if (!toNumber(w[1], x) || !toNumber(w[2], y)) {
      error = "'" + name + "' needs two numbers";
      return false;
    }
    c.x = static_cast<float>(x);
    c.y = static_cast<float>(y);
    return true;
  };

  if (name == "wait") {
    if (!expectArgs(1)) return std::nullopt;
    if (!toNumber(w[1], c.seconds) || c.seconds < 0) {
      error = "'wait' needs a number of seconds >= 0";
      return std::nullopt;
    }
    c.kind = SimCommand::Kind::Wait;
  } else if (name == "frames") {
    if (!expectArgs(1)) return std::nullopt;
    if (!toInteger(w[1], c.count) || c.count < 0) {
      error = "'frames' needs a whole number >= 0";
      return std::nullopt;
    }
    c.kind = SimCommand::Kind::Frames;
  } else if (name == "tap" || name == "down" || name == "move" || name == "up") {
    if (!point()) return std::nullopt;
    c.kind = name == "tap"    ? SimCommand::Kind::Tap
             : name == "down" ? SimCommand::Kind::Down
             : name == "move" ? SimCommand::Kind::Move
                              : SimCommand::Kind::Up;
  } else if (name == "tap-node") {
    if (!expectArgs(1)) return std::nullopt;
    c.kind = SimCommand::Kind::TapNode;
    c.text = w[1];
  } else if (name == "tap-cell") {
    long col, row;
    if (!expectArgs(2)) return std::nullopt;
    if (!toInteger(w[1], col) || !toInteger(w[2], row)) {
      error = "'tap-cell' needs a column and a row (whole numbers)";
      return std::nullopt;
    }
    c.kind = SimCommand::Kind::TapCell;
    c.column = static_cast<int>(col);
    c.row = static_cast<int>(row);
  } else if (name == "key") {
    if (!expectArgs(1)) return std::nullopt;
    if (w[1] != "back") {
      error = "unknown key '" + w[1] + "' (only 'back')";
      return std::nullopt;
    }
    c.kind = SimCommand::Kind::KeyBack;
  } else if (name == "background" || name == "foreground" || name == "state") {
    if (!expectArgs(0)) return std::nullopt;
    c.kind = name == "background"   ? SimCommand::Kind::Background
             : name == "foreground" ? SimCommand::Kind::Foreground
                                    : SimCommand::Kind::State;
  } else if (name == "screenshot") {
    if (!expectArgs(1)) return std::nullopt;
    c.kind = SimCommand::Kind::Screenshot;
    c.text = w[1];
  } else {
    error = "unknown command '" + name + "'";
    return std::nullopt;
  }
  return c;
}

}  // namespace sim
