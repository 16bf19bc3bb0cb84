#pragma once
// An OpenGL ES 2 context drawing into an offscreen EGL pbuffer, current on
// the thread that made it: what a phone's GLSurfaceView makes on its render
// thread, made here without a display (Mesa's surfaceless platform, else
// the first EGL device, else the default display).
#include <memory>
#include <string>

namespace host {

class OffscreenGl {
 public:
  // Null, with `error` saying why, when EGL cannot make one.
  static std::unique_ptr<OffscreenGl> create(int width, int height, std::string& error);
  // The context is no longer current and is destroyed, every GL object in
  // it with it.
  ~OffscreenGl();
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  // What a phone's view does after each frame (nothing shows: a pbuffer
  // keeps its pixels).
  void swap();
  // A surface of another size for the same context, as a phone's window
  // surface takes the view's new size; false (the old one kept) when EGL
  // cannot make it.
  bool resize(int width, int height);
  int width() const { return m_width; }
  int height() const { return m_height; }

 private:
  OffscreenGl() = default;
  void* m_display = nullptr;
  void* m_config = nullptr;
  void* m_surface = nullptr;
  void* m_context = nullptr;
  int m_width = 0, m_height = 0;
};

}  // namespace host
