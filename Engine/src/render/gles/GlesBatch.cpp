/*
 * Gathers draws in memory and hands them to OpenGL ES as one indexed draw call for as long as
 * texture, blend mode and clip stay the same. make comes first, then begin for each frame; use
 * must precede add and addRectangle, which scale by the size of the texture it stored. A frame has
 * to end with flush, as begin drops whatever still waits. m_stateSet says whether GL holds the
 * stored texture, blend and clip, so that use can skip setting them again.
 */
#include "render/gles/GlesBatch.h"

#include <cstddef>

namespace eng::gles {

bool GlesBatch::make() {
  if (!m_program.make()) return false;
  glGenBuffers(1, &m_vertexBuffer);
  glGenBuffers(1, &m_indexBuffer);
  // A name GL could not give stays 0. A buffer that was made is held until destroy, even when this
  // returns false.
  return m_vertexBuffer && m_indexBuffer;
}

void GlesBatch::destroy() {
  if (m_program.program) glDeleteProgram(m_program.program);
  if (m_vertexBuffer) glDeleteBuffers(1, &m_vertexBuffer);
  if (m_indexBuffer) glDeleteBuffers(1, &m_indexBuffer);
  forget();
}

// Makes no GL calls: once the context is gone, the old names could belong to other objects in a
// new one.
void GlesBatch::forget() {
  m_program = DrawProgram{};
  m_vertexBuffer = m_indexBuffer = 0;
  m_geometry.clear();
  m_stateSet = false;
}

bool GlesBatch::owned() const {
  // A new context may hold an object of the same name, but not a program
  // with this renderer's own attribute at its place.
  return m_program.program && glIsProgram(m_program.program) == GL_TRUE &&
         glGetAttribLocation(m_program.program, kPositionName) == static_cast<GLint>(kPosition);
}

void GlesBatch::bindAttributes() {
  // glVertexAttribPointer records the array buffer bound at the time of the call, so the buffers
  // are bound before any pointer is set.
  glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
  constexpr auto stride = static_cast<GLsizei>(sizeof(GlVertex));
  auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
  for (GLuint a = kPosition; a <= kNearest; ++a) glEnableVertexAttribArray(a);
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GlVertex, x)));
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(GlVertex, r)));
  glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GlVertex, u)));
  glVertexAttribPointer(kPart, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GlVertex, uMin)));
  glVertexAttribPointer(kNearest, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(GlVertex, nearest)));
}

void GlesBatch::restore() {
  glUseProgram(m_program.program);
  glUniform2f(m_program.target, static_cast<float>(m_width), static_cast<float>(m_height));
  glUniform1i(m_program.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  bindAttributes();
  // The other program may have changed texture, blending and scissor, so the next use sets them
  // all. Draws must be flushed before that program runs, or they would be drawn with the state it
  // left.
  m_stateSet = false;
}

void GlesBatch::begin(int width, int height) {
  m_width = width;
  m_height = height;
  m_geometry.clear();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DITHER);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Comes last because it passes the new m_width and m_height to the shader.
  restore();
}

void GlesBatch::use(const GlesTextures::Copy& texture, BlendMode blend, const PixelBox& clip) {
  if (m_stateSet && texture.name == m_texture.name && blend == m_blend && clip == m_clip) return;
  // What waits was added under the old state and must be drawn before any of it changes.
  flush();
  m_texture = texture;
  m_blend = blend;
  m_clip = clip;
  m_stateSet = true;
  glBindTexture(GL_TEXTURE_2D, texture.name);
  glUniform2f(m_program.texels, static_cast<float>(texture.width), static_cast<float>(texture.height));
  glEnable(GL_BLEND);
  // SDL's blending of the premultiplied colour the shader gives: alpha lays
  // it over the target (and the target's alpha towards opaque); additive
  // adds it and leaves the target's alpha.
  if (blend == BlendMode::Additive) glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  else glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  // GL counts rows from the bottom: a clip of rows 10 to 39 on a target 100 high starts at 100 -
  // 40 = 60.
  glScissor(clip.x, m_height - clip.bottom(), clip.w, clip.h);
}

// The geometry refuses a draw, adding nothing, when its vertices would pass kMaxVertices. The
// flush empties it and leaves the state in place, so the second try starts a new batch under the
// same texture.
void GlesBatch::add(const SDL_Vertex* v, const int* indices, int count, QuadRule rule) {
  if (m_geometry.add(v, indices, count, m_texture.width, m_texture.height, rule)) return;
  flush();
  m_geometry.add(v, indices, count, m_texture.width, m_texture.height, rule);
}

void GlesBatch::addRectangle(const SDL_Rect& to, const SDL_Rect& from, uint8_t turn, bool nearest) {
  const SDL_Color white{255, 255, 255, 255};
  const auto add = [&] {
    return m_geometry.addRectangle(to, from, turn, white, nearest, m_texture.width, m_texture.height);
  };
  if (add()) return;
  flush();
  add();
}

void GlesBatch::flush() {
  if (m_geometry.empty()) return;
  // The uploads go to whichever buffers are bound, so those set by bindAttributes must still be in
  // place.
  const auto& vertices = m_geometry.vertices();
  const auto& indices = m_geometry.indices();
  // New storage each time: the GPU may still read the last batch's.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GlVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
               GL_STREAM_DRAW);
  // An upload since use() may have bound another texture.
  glBindTexture(GL_TEXTURE_2D, m_texture.name);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
  m_geometry.clear();
}

}  // namespace eng::gles
