/*
 * Opens the SDL window, picks what draws into it, and keeps the letterbox that both drawing and
 * mouse mapping depend on. open() tries the OpenGL ES renderer when asked and falls back to an SDL
 * renderer, so a window it returns has exactly one of m_gles and m_renderer. updateViewport()
 * stores the picture's place in window coordinates, and toLogical() reads it, so a resize must
 * reach updateViewport() before mouse positions map correctly again.
 */
#include "DesktopWindow.h"

#include <algorithm>
#include <cstdio>

#include "eng/base/Log.h"
#include "eng/input/WindowPoint.h"

namespace host {

std::unique_ptr<DesktopWindow> DesktopWindow::open(const char* title, eng::Size logical, RendererPreference renderer,
                                                   const WindowPlacement& place) {
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  w->m_logical = logical;
  w->m_placement = place;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  if (place.state == KeptWindow::State::Maximized) flags |= SDL_WINDOW_MAXIMIZED;
  if (place.state == KeptWindow::State::Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Takes the extra flags as an argument so that the same window can be tried with OpenGL and then
  // without.
  auto make = [&](Uint32 more) {
    return SDL_CreateWindow(title, place.rect.x, place.rect.y, place.rect.w, place.rect.h, flags | more);
  };
  std::string error;
  if (renderer == RendererPreference::Gles) {
    // SDL reads the OpenGL attributes when it creates the window, so they must be set first.
    GlesWindow::prepareWindow();
    w->m_window = make(SDL_WINDOW_OPENGL);
    // On failure m_gles stays null, the window is kept, and the SDL renderer chosen below logs the
    // error as part of its reason.
    if (w->m_window) w->m_gles = GlesWindow::create(w->m_window, error);
    else error = std::string("no OpenGL window: ") + SDL_GetError();  // a window without OpenGL may still open
  }
  if (!w->m_window) w->m_window = make(0);
  if (!w->m_window) {
    std::fprintf(stderr, "plindor: cannot open a window: %s\n", SDL_GetError());
    return nullptr;
  }
  if (w->m_gles) {
    ENG_LOGI("plindor: OpenGL ES renderer (%s): --renderer gles", w->m_gles->gpu().c_str());
    w->m_gles->renderer().setLetterbox(eng::GlesRenderer::Letterbox::PictureEdge);
  } else if (!w->chooseSdlRenderer(renderer, error)) {
    return nullptr;
  }
  // Set once the renderer exists: making one may make the window anew.
  SDL_SetWindowMinimumSize(w->m_window, place.minimumWidth, place.minimumHeight);
  ENG_LOGI("plindor: window %dx%d at %d,%d, no smaller than %dx%d", place.rect.w, place.rect.h, place.rect.x,
           place.rect.y, place.minimumWidth, place.minimumHeight);
  w->updateViewport();
  return w;
}

bool DesktopWindow::chooseSdlRenderer(RendererPreference preference, std::string why) {
  ChosenRenderer chosen = chooseRenderer(m_window, preference);
  m_renderer = std::move(chosen.renderer);
  if (!m_renderer) {
    std::fprintf(stderr, "plindor: cannot draw into the window: %s\n", SDL_GetError());
    return false;
  }
  if (!why.empty()) chosen.why += " (" + why + ")";
  ENG_LOGI("plindor: %s renderer (%s): %s", m_renderer->isSoftware() ? "software" : "accelerated",
           m_renderer->name().c_str(), chosen.why.c_str());
  // The bars of a window wider or taller than 9:16 continue the picture's edge.
  m_renderer->setLetterbox(eng::SdlRenderer::Letterbox::PictureEdge);
  return true;
}

eng::Renderer& DesktopWindow::renderer() {
  // m_gles decides which renderer is in use here and in updateViewport().
  if (m_gles) return m_gles->renderer();
  return *m_renderer;
}

DesktopWindow::~DesktopWindow() {
  // Both renderers draw into the window, so they must go before it is destroyed.
  m_renderer.reset();
  m_gles.reset();
  if (m_window) SDL_DestroyWindow(m_window);
}

void DesktopWindow::setTitle(const std::string& title) { SDL_SetWindowTitle(m_window, title.c_str()); }

void DesktopWindow::updateViewport() {
  int winW = 0, winH = 0, pixW = 0, pixH = 0;
  SDL_GetWindowSize(m_window, &winW, &winH);
  if (m_gles) {
    m_gles->outputSize(pixW, pixH);
    m_gles->renderer().setTargetSize(pixW, pixH);
  } else {
    m_renderer->outputSize(pixW, pixH);
  }
  // With no area there is nothing to fit, and the scales below would divide by zero; the last
  // letterbox stays in force.
  if (winW <= 0 || winH <= 0 || pixW <= 0 || pixH <= 0) return;
  // The largest picture of the logical aspect that fits, centred.
  const float aspect = m_logical.width / m_logical.height;
  // Full width is tried first, then full height if that is too tall. For a 450x800 logical size in
  // a 1000x800 window, h would be about 1778, so h becomes 800 and w 450, with the picture's left
  // edge at 275.
  const float windowW = static_cast<float>(winW), windowH = static_cast<float>(winH);
  float w = windowW, h = w / aspect;
  if (h > windowH) {
    h = windowH;
    w = h * aspect;
  }
  m_pictureInWindow = eng::Rect((windowW - w) / 2, (windowH - h) / 2, w, h);
  // The renderer works in pixels but the mouse in window units, so only the viewport is scaled. If
  // that window has 2000x1600 pixels, the viewport starts at x 550 and is 900 wide.
  const float sx = static_cast<float>(pixW) / windowW, sy = static_cast<float>(pixH) / windowH;
  const eng::Rect picture(m_pictureInWindow.origin.x * sx, m_pictureInWindow.origin.y * sy, w * sx, h * sy);
  if (m_gles) m_gles->renderer().setViewport(picture);
  else m_renderer->setViewport(picture);
}

bool DesktopWindow::toLogical(int mouseX, int mouseY, eng::Vec2& out) const {
  const eng::Rect& p = m_pictureInWindow;
  // An empty picture has no positions to map and would divide by zero below.
  if (p.size.width <= 0 || p.size.height <= 0) return false;
  // Fractions across the picture, measured from its top left; y is flipped afterwards. With the
  // picture at 275,0 and 450x800 in size, the mouse at 500,200 gives 0.5 and 0.25, hence the
  // logical point 225,600.
  float fx = (static_cast<float>(mouseX) - p.origin.x) / p.size.width;
  float fy = (static_cast<float>(mouseY) - p.origin.y) / p.size.height;
  // A drag held far past the window still gives a point the game can work with.
  const auto point = eng::windowPoint(double(fx) * m_logical.width, (1.0 - fy) * m_logical.height);
  if (!point) return false;
  out = *point;
  // out is already written when this is false, which DesktopInput::drag() relies on. The picture's
  // edges count as inside.
  return fx >= 0 && fx <= 1 && fy >= 0 && fy <= 1;
}

}  // namespace host
