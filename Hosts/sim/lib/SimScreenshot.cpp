#include "SimScreenshot.h"

#include <vector>

#include "eng/render/ImageWriter.h"
#include "eng/render/SdlRenderer.h"
#include "eng/scene/Director.h"

namespace sim {

SimScreenshot::SimScreenshot(eng::Size window) : m_window(window) {}
SimScreenshot::~SimScreenshot() = default;

bool SimScreenshot::take(const std::string& file, std::string& error) {
  if (!m_renderer) {
    m_renderer = eng::SdlRenderer::createOffscreen(static_cast<int>(m_window.width),
                                                   static_cast<int>(m_window.height));
    if (!m_renderer) {
      error = "cannot make an offscreen renderer";
      return false;
    }
  }
  eng::Director::instance().drawScene(*m_renderer);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!m_renderer->readPixels(rgba, w, h) || !eng::savePng(file, rgba, w, h)) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace sim
