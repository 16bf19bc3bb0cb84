#pragma once
// The game's picture in a phone's view. The game lays itself out in a
// window of points of 9:16 (the largest that fits the view the game started
// with, in whole points); the view may have any shape and change it (a
// phone of 1080 x 2400, a tablet turned): the picture keeps its shape,
// letterboxed into the view's pixels with bars that continue its edges, and
// touches map from view pixels to window points through the same box. The
// OpenGL ES renderer that draws it lives in the surface's context.
#include <memory>

#include "eng/base/Types.h"

namespace eng {
class GlesRenderer;
}

namespace platform {

class GameView {
 public:
  GameView();
  ~GameView();

  // The 9:16 window of whole points that fits a view of width x height
  // pixels; 0 x 0 when none does.
  static eng::Size windowFor(int viewWidth, int viewHeight);
  // The picture of `window` fitted into a view, centred (view pixels, y down).
  static eng::Rect pictureIn(eng::Size window, int viewWidth, int viewHeight);

  void start(eng::Size window, int viewWidth, int viewHeight);
  // The view has a new size: the window stays as it is.
  void resize(int viewWidth, int viewHeight);
  eng::Size window() const { return m_window; }
  // View pixels (origin top-left, y down) to window points (origin
  // bottom-left, y up); false outside the picture.
  bool toWindow(float x, float y, eng::Vec2& out) const;

  // A surface and its context are current: the renderer is made, or takes
  // the new context (its objects made again). False when OpenGL ES 2 cannot
  // draw there.
  bool surfaceCreated();
  // Null until a surface was created.
  eng::GlesRenderer* renderer() const { return m_renderer.get(); }
  // Lets the renderer go (its objects deleted when their context is current).
  void end();

 private:
  void placePicture();
  eng::Size m_window;
  int m_viewWidth = 0, m_viewHeight = 0;
  eng::Rect m_picture;  // in view pixels
  std::unique_ptr<eng::GlesRenderer> m_renderer;
};

}  // namespace platform
