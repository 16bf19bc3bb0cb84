#pragma once
// The game behind the sim interface: state read from the game's own objects.
#include <cstdint>
#include <optional>
#include <string>

#include "SimGame.h"

namespace sim {

class GameSim : public SimGame {
 public:
  GameSim(std::string edition, std::optional<uint32_t> seed);
  void launch() override;
  void enterBackground() override;
  void enterForeground() override;
  nlohmann::ordered_json state() override;
  std::optional<eng::Vec2> nodeCentre(const std::string& path) override;
  std::optional<eng::Vec2> cellCentre(int column, int row) override;

  // The board as rows of digits ('.' for an empty cell), row 0 first.
  static std::vector<std::string> boardRows();

 private:
  std::string m_edition;
  std::optional<uint32_t> m_seed;
};

}  // namespace sim
