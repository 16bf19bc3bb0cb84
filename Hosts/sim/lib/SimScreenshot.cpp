/*
 * Draws the director's scene with a renderer made for this one shot, at the window size cut to
 * whole pixels, then saves the pixels as a PNG.
 */
#include "SimScreenshot.h"

#include <memory>
#include <vector>

#include "eng/render/ImageWriter.h"
#include "eng/render/SdlRenderer.h"
#include "eng/scene/Director.h"

namespace sim {

SimScreenshot::SimScreenshot(eng::Size window) : m_window(window) {}
SimScreenshot::~SimScreenshot() = default;

bool SimScreenshot::take(const std::string& file, std::string& error) {
  std::unique_ptr<eng::SdlRenderer> renderer =
      eng::SdlRenderer::createOffscreen(static_cast<int>(m_window.width), static_cast<int>(m_window.height));
  if (!renderer) {
    error = "cannot make an offscreen renderer";
    return false;
  }
  eng::Director::instance().drawScene(*renderer);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  // The picture is saved only if the pixels could be read; either failure gives the same message.
  const bool written = renderer->readPixels(rgba, w, h) && eng::savePng(file, rgba, w, h);
  if (!written) error = "cannot write " + file;
  return written;
}

}  // namespace sim
