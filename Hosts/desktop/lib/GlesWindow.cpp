/*
 * Makes an OpenGL ES 2 context for a window it does not own and sets up the engine's renderer in
 * it. prepareWindow() has to run before the window is created, and create() after. When create()
 * fails, the half-built object's destructor frees the context, and the window stays the caller's.
 */
#include "GlesWindow.h"

#include <GLES2/gl2.h>

namespace host {

void GlesWindow::prepareWindow() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

std::unique_ptr<GlesWindow> GlesWindow::create(SDL_Window* window, std::string& error) {
  std::unique_ptr<GlesWindow> w(new GlesWindow());
  w->m_window = window;
  w->m_context = SDL_GL_CreateContext(window);
  if (!w->m_context) {
    error = std::string("no OpenGL ES 2 context: ") + SDL_GetError();
    return nullptr;
  }
  // OpenGL calls act on the current context, so this comes before the renderer is created and the
  // driver is asked for its name.
  if (SDL_GL_MakeCurrent(window, w->m_context) != 0) {
    error = std::string("the OpenGL ES 2 context cannot be made current: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetSwapInterval(1);  // vsync where the driver has it; nothing lost where not
  w->m_renderer = eng::GlesRenderer::create();
  if (!w->m_renderer) {
    error = "OpenGL ES 2 cannot run the renderer's shaders here";
    return nullptr;
  }
  const auto* gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString can return null, from which a std::string must not be built.
  w->m_gpu = gpu ? gpu : "";
  int width = 0, height = 0;
  w->outputSize(width, height);
  w->m_renderer->setTargetSize(width, height);
  // The callback holds the bare window pointer, so the renderer must not present after the window
  // is destroyed.
  w->m_renderer->setPresent([window] { SDL_GL_SwapWindow(window); });
  return w;
}

GlesWindow::~GlesWindow() {
  m_renderer.reset();  // its objects go while their context is current
  if (m_context) SDL_GL_DeleteContext(m_context);
}

void GlesWindow::outputSize(int& width, int& height) const {
  width = height = 0;
  SDL_GL_GetDrawableSize(m_window, &width, &height);
}

}  // namespace host
