#pragma once
// Renders the current frame offscreen (software, no display) into a PNG.
#include <memory>
#include <string>

#include "eng/base/Types.h"

namespace eng {
class SdlRenderer;
}

namespace sim {

class SimScreenshot {
 public:
  explicit SimScreenshot(eng::Size window);
  ~SimScreenshot();
  bool take(const std::string& file, std::string& error);

 private:
  eng::Size m_window;
  std::unique_ptr<eng::SdlRenderer> m_renderer;  // made on first use
};

}  // namespace sim
