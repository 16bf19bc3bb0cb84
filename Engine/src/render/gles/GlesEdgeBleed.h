#pragma once
// Letterbox bars that continue the picture's edge, made on the GPU: the
// picture's outermost column (or row) on each side is copied into a line
// texture and softened along the edge into another (a box average over a
// fortieth of its length, ends held, in the software renderer's
// arithmetic), which the renderer then stretches across the bar, each
// texel on its own row (or column) as in software. Nothing is read back
// to the CPU, so a phone's GPU never waits for it.
#include <GLES2/gl2.h>

#include "eng/render/Renderer.h"
#include "render/gles/GlesProgram.h"

namespace eng::gles {

class GlesEdgeBleed {
 public:
  struct Bar {
    PixelBox box;  // target pixels, y down
    GLuint texture = 0;
    int texelsWide = 0, texelsHigh = 0;
    // A column's first texel is its bottom pixel: it shows upside down.
    bool upsideDown = false;
  };

  // The picture covers `picture` (target pixels, y down) of a target of
  // width x height: the bars around it (none, or two), with their softened
  // lines made from the frame drawn so far. Changes the program in use, the
  // bound framebuffer's viewport and texture, and leaves the scissor test
  // off and the default framebuffer bound.
  int prepare(const PixelBox& picture, int width, int height, Bar bars[2]);

  // Destroys its textures, framebuffers and program in the current context.
  void destroy();
  // The context went, and they with it.
  void forget();

 private:
  struct Line {
    GLuint edge = 0, soft = 0, framebuffer = 0;
    int length = 0;
    bool vertical = false;
    bool copied = false;    // the edge texture holds this frame's edge
    bool softened = false;  // the soft texture holds it softened
  };
  // Copies the line of `length` pixels starting at GL's (x, y) and softens it.
  void take(Line& line, int x, int y, int length, bool vertical, int width, int height);
  bool ready(Line& line, int length, bool vertical);
  void release(Line& line, bool destroy);

  Line m_lines[2];
  SoftenProgram m_soften;
  bool m_softenFailed = false;
  GLuint m_square = 0;  // vertex buffer of the unit square the softening pass draws
};

}  // namespace eng::gles
