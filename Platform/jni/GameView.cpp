/*
 * Fits a fixed 9:16 window into a view of any shape and maps touches back through the same
 * rectangle. Starting, resizing and a new surface all lead to placePicture(), which works out that
 * rectangle and hands it to the renderer if there is one.
 */
#include "GameView.h"

#include <algorithm>
#include <cmath>

#include "eng/render/GlesRenderer.h"

namespace platform {

GameView::GameView() = default;
GameView::~GameView() = default;

eng::Size GameView::windowFor(int viewWidth, int viewHeight) {
  if (viewWidth <= 0 || viewHeight <= 0) return {};
  const double w = viewWidth, h = viewHeight;
  // Wider than 9:16: as high as the view; otherwise as wide.
  const double width = w * 16 > h * 9 ? std::floor(h * 9 / 16) : w;
  const double height = w * 16 > h * 9 ? h : std::floor(w * 16 / 9);
  if (width < 1 || height < 1) return {};
  return {static_cast<float>(width), static_cast<float>(height)};
}

eng::Rect GameView::pictureIn(eng::Size window, int viewWidth, int viewHeight) {
  if (window.width <= 0 || window.height <= 0) return {};
  const float vw = static_cast<float>(viewWidth), vh = static_cast<float>(viewHeight);
  // The smaller ratio keeps the whole picture in view: 1080 x 1920 in a 1080 x 2400 view has scale
  // 1 and bars of 240 above and below.
  const float scale = std::min(vw / window.width, vh / window.height);
  const float w = window.width * scale, h = window.height * scale;
  return {(vw - w) / 2, (vh - h) / 2, w, h};
}

void GameView::start(eng::Size window, int viewWidth, int viewHeight) {
  m_window = window;
  resize(viewWidth, viewHeight);
}

void GameView::resize(int viewWidth, int viewHeight) {
  m_viewWidth = viewWidth;
  m_viewHeight = viewHeight;
  placePicture();
}

void GameView::placePicture() {
  m_picture = pictureIn(m_window, m_viewWidth, m_viewHeight);
  if (!m_renderer) return;
  m_renderer->setTargetSize(m_viewWidth, m_viewHeight);
  m_renderer->setViewport(m_picture);
}

bool GameView::toWindow(float x, float y, eng::Vec2& out) const {
  const eng::Rect& p = m_picture;
  if (p.size.width <= 0 || p.size.height <= 0) return false;
  // A view the window's own size maps each pixel onto its point exactly.
  const float sx = m_window.width / p.size.width, sy = m_window.height / p.size.height;
  const float wx = (x - p.origin.x) * sx, wy = (y - p.origin.y) * sy;
  // Set for points on the bars too, so a drag that leaves the picture still has a position; left
  // untouched only when there is no picture.
  out = {wx, m_window.height - wy};
  return wx >= 0 && wx <= m_window.width && wy >= 0 && wy <= m_window.height;
}

bool GameView::surfaceCreated() {
  if (m_renderer) {
    if (!m_renderer->adoptCurrentContext()) {
      // With the old renderer dropped, the next surface starts with a new one.
      m_renderer.reset();
      return false;
    }
  } else {
    m_renderer = eng::GlesRenderer::create();
    if (!m_renderer) return false;
    m_renderer->setLetterbox(eng::GlesRenderer::Letterbox::PictureEdge);
  }
  // Sizes that came before the renderer existed reach it only here.
  placePicture();
  return true;
}

void GameView::end() { m_renderer.reset(); }

}  // namespace platform
