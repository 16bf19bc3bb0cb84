#pragma once
// What the OpenGL ES renderer has waiting for the GPU: the draws since the
// picture, the blend mode or the clip last changed, handed on as one draw
// call. Owns the draw program and the vertex and index buffers.
#include <GLES2/gl2.h>

#include "eng/render/Renderer.h"
#include "render/gles/GlesGeometry.h"
#include "render/gles/GlesProgram.h"
#include "render/gles/GlesTextures.h"

namespace eng::gles {

class GlesBatch {
 public:
  // The program and buffers, in the current context; false (logged) when
  // the shaders cannot be made.
  bool make();
  void destroy();
  void forget();
  // Whether its program is in the current context.
  bool owned() const;

  // Sets every piece of GL state the draws rely on, for a frame on a target
  // of width x height pixels.
  void begin(int width, int height);
  // Draws from now on take this picture, blend mode and clip (target
  // pixels, y down); a change hands on what waits.
  void use(const GlesTextures::Copy& texture, BlendMode blend, const PixelBox& clip);
  // One pair of triangles (6 indices) or one triangle (3), vertices in
  // target pixels.
  void add(const SDL_Vertex* v, const int* indices, int count, QuadRule rule);
  // A rectangle of target pixels showing `from` of the picture in use,
  // turned by `turn` (QuadTurn bits), each pixel the nearest texel or
  // filtered; white, unmodulated.
  void addRectangle(const SDL_Rect& to, const SDL_Rect& from, uint8_t turn, bool nearest);
  // Hands on what waits.
  void flush();
  // After another program ran: the draw program and its buffers again.
  void restore();

 private:
  void bindAttributes();

  DrawProgram m_program;
  GLuint m_vertexBuffer = 0, m_indexBuffer = 0;
  GlesGeometry m_geometry;
  GlesTextures::Copy m_texture;
  BlendMode m_blend = BlendMode::Alpha;
  PixelBox m_clip;
  int m_width = 0, m_height = 0;
  bool m_stateSet = false;  // the texture, blend and clip above are GL's
};

}  // namespace eng::gles
