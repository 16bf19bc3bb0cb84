#pragma once
// Renders the current frame offscreen (software, no display) into a PNG.
// Nothing is kept from one shot to the next: the renderer and its copies of
// every picture it drew go when the shot is written, so a long headless run
// that takes a shot now and then does not grow by every picture it has shown.
#include <string>

#include "eng/base/Types.h"

namespace sim {

class SimScreenshot {
 public:
  explicit SimScreenshot(eng::Size window);
  ~SimScreenshot();
  bool take(const std::string& file, std::string& error);

 private:
  eng::Size m_window;
};

}  // namespace sim
