#pragma once
// What the sim host needs of whatever it runs (the game, or a demo scene).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "eng/base/Types.h"

namespace sim {

class SimTarget {
 public:
  virtual ~SimTarget() = default;
  // Starts the application (the engine is configured already).
  virtual void launch() = 0;
  virtual void enterBackground() = 0;
  virtual void enterForeground() = 0;
  // The fields of one `state` line besides "frame".
  virtual nlohmann::ordered_json state() = 0;
  // Window point of the centre of the node that `path` names, if it exists.
  virtual std::optional<eng::Vec2> nodeCentre(const std::string& path) = 0;
  // Window point of the centre of a board cell, if there is a board.
  virtual std::optional<eng::Vec2> cellCentre(int column, int row) = 0;
};

}  // namespace sim
