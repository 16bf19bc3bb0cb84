#pragma once
// The engine demo scene behind the sim interface (no board, no game state).
#include "SimTarget.h"

namespace sim {

class DemoGame : public SimTarget {
 public:
  void launch() override;
  void enterBackground() override;
  void enterForeground() override;
  nlohmann::ordered_json state() override { return nlohmann::ordered_json::object(); }
  std::optional<eng::Vec2> nodeCentre(const std::string& path) override;
  std::optional<eng::Vec2> cellCentre(int, int) override { return std::nullopt; }
};

}  // namespace sim
