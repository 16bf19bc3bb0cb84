/*
 * Builds an OpenGL ES 2 context over a pbuffer, with no window needed. create() finds a display,
 * then a configuration, a surface and a context, and makes them current on the calling thread.
 * Each handle is stored in the object as soon as it exists, so a failure part way lets the
 * destructor undo what was made so far. resize() replaces only the surface and keeps the context
 * with its GL objects.
 */
#include "OffscreenGl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace host {
namespace {

// One extension name can be the beginning of another, so a hit counts only when a space or an end
// of the list stands on both sides. Looking for "EGL_EXT_platform" in a list that holds only
// "EGL_EXT_platform_device" finds the text but returns false.
bool hasClientExtension(const char* name) {
  const char* all = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  // An EGL without client extensions answers this query with null, which counts as having none.
  if (!all) return false;
  const size_t n = std::strlen(name);
  for (const char* p = std::strstr(all, name); p; p = std::strstr(p + n, name))
    if ((p == all || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

// A display that needs no window system.
EGLDisplay headlessDisplay() {
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  // eglGetProcAddress may return an address for a function the driver does not support, so a
  // non-null pointer is not enough and the extension list is asked too.
  if (getPlatformDisplay && hasClientExtension("EGL_MESA_platform_surfaceless")) {
    EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d != EGL_NO_DISPLAY) return d;
  }
  auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
  if (getPlatformDisplay && queryDevices && hasClientExtension("EGL_EXT_platform_device")) {
    EGLDeviceEXT device = nullptr;
    EGLint count = 0;
    if (queryDevices(1, &device, &count) && count > 0) {
      EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
      if (d != EGL_NO_DISPLAY) return d;
    }
  }
  return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

// eglGetError() reports on the latest EGL call of this thread and resets the code, so this has to
// run right after the call that failed.
std::string eglFailure(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

}  // namespace

std::unique_ptr<OffscreenGl> OffscreenGl::create(int width, int height, std::string& error) {
  std::unique_ptr<OffscreenGl> gl(new OffscreenGl());
  EGLDisplay display = headlessDisplay();
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    error = eglFailure("eglInitialize");
    return nullptr;
  }
  // Stored only once the display is initialised: the destructor does nothing while m_display is
  // null.
  gl->m_display = display;
  const EGLint wanted[] = {EGL_SURFACE_TYPE,
                           EGL_PBUFFER_BIT,
                           EGL_RENDERABLE_TYPE,
                           EGL_OPENGL_ES2_BIT,
                           EGL_RED_SIZE,
                           8,
                           EGL_GREEN_SIZE,
                           8,
                           EGL_BLUE_SIZE,
                           8,
                           EGL_ALPHA_SIZE,
                           8,
                           EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  // eglChooseConfig also succeeds when nothing matches, so the count is tested as well.
  if (!eglChooseConfig(display, wanted, &config, 1, &configs) || configs < 1) {
    error = "no EGL configuration draws OpenGL ES 2 into a pbuffer";
    return nullptr;
  }
  gl->m_config = config;
  const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  gl->m_surface = eglCreatePbufferSurface(display, config, size);
  if (gl->m_surface == EGL_NO_SURFACE) {
    error = eglFailure("eglCreatePbufferSurface");
    return nullptr;
  }
  // eglCreateContext makes a context for the API bound on this thread, so the binding comes first.
  eglBindAPI(EGL_OPENGL_ES_API);
  const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  gl->m_context = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
  if (gl->m_context == EGL_NO_CONTEXT) {
    error = eglFailure("eglCreateContext");
    return nullptr;
  }
  if (!eglMakeCurrent(display, gl->m_surface, gl->m_surface, gl->m_context)) {
    error = eglFailure("eglMakeCurrent");
    return nullptr;
  }
  gl->m_width = width;
  gl->m_height = height;
  return gl;
}

OffscreenGl::~OffscreenGl() {
  if (!m_display) return;
  // EGL puts off destroying a context or surface that is still current, so both are unbound before
  // they are destroyed.
  eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (m_context) eglDestroyContext(m_display, m_context);
  if (m_surface) eglDestroySurface(m_display, m_surface);
  // The display stays initialised, as a phone's does: terminating it
  // unloads the driver, and the driver's few leftovers with it.
  eglReleaseThread();
}

void OffscreenGl::swap() {
  if (m_display && m_surface) eglSwapBuffers(m_display, m_surface);
}

bool OffscreenGl::resize(int width, int height) {
  const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  // The new surface is made and bound before the old one goes. A failure at either step therefore
  // leaves the old surface and the recorded size as they were.
  EGLSurface surface = eglCreatePbufferSurface(m_display, m_config, size);
  if (surface == EGL_NO_SURFACE) return false;
  if (!eglMakeCurrent(m_display, surface, surface, m_context)) {
    eglDestroySurface(m_display, surface);
    return false;
  }
  eglDestroySurface(m_display, m_surface);
  m_surface = surface;
  m_width = width;
  m_height = height;
  return true;
}

}  // namespace host
