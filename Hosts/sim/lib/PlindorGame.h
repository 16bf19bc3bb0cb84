#pragma once
// The game as the sim host runs it (its SimTarget): launched as the hosts
// launch it, its state read from the game's own objects.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Base/Registration.h"
#include "SimTarget.h"

namespace sim {

class PlindorGame : public SimTarget {
 public:
  PlindorGame(std::string edition, std::optional<uint32_t> seed);
  void launch() override;
  void enterBackground() override;
  void enterForeground() override;
  nlohmann::ordered_json state() override;
  std::optional<eng::Vec2> nodeCentre(const std::string& path) override;
  std::optional<eng::Vec2> cellCentre(int column, int row) override;

  // The board as rows of digits ('.' for an empty cell), row 0 first.
  static std::vector<std::string> boardRows();
  // What a headless host sets up before the launch: silent audio and, when
  // given, the seed of every random draw.
  static void prepareLaunch(std::optional<uint32_t> seed);

  // The web pages the game asked the host to open, in order (a headless
  // host opens none).
  const std::vector<std::string>& openedUrls() const { return m_openedUrls; }

 private:
  std::string m_edition;
  std::optional<uint32_t> m_seed;
  std::vector<std::string> m_openedUrls;
  Registration m_urlHandler;  // goes with the sim, before what it fills
};

}  // namespace sim
